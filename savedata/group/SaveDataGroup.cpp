/*
 * Saved values are read and written here by key through a backend, while a key list records which
 * keys the group owns and their types. A typed read finds the key's entry and then asks the
 * backend; a typed write makes sure the entry exists before storing the value. While copy
 * parameters are set, reads and writes can go to different backends and lists. Changes to the list
 * are not stored at once: they put the group in a shared queue, which is emptied by WriteKeyList
 * before a re-read, by WritePendingKeyLists or by the destructor.
 */
#include "savedata/group/SaveDataGroup.h"

#include "savedata/backend/SaveDataBackendExtensions.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/text/InvariantText.h"

#include <exception>
#include <utility>

namespace BraskEngine::SaveData {

// ---- Value types and the key-list serializer ------------------------------------------------------

SaveDataGroup::ValueTypeData::ValueTypeData(EValueType valueType)
    : ValueTypeData(valueType, std::string(engine::EnumName(valueType))) {}

// The shorter constructor passes the enumerator's name as the id, so renaming an enumerator also
// changes the text by which its type is looked up.
SaveDataGroup::ValueTypeData::ValueTypeData(EValueType valueType, std::string serializedTypeId)
    : _valueType(valueType), _serializedTypeId(std::move(serializedTypeId)) {}

const std::vector<SaveDataGroup::ValueTypeData>& SaveDataGroup::s_valueTypeData() {
    // Built on first use and never changed afterwards, so the pointers GetValueTypeData hands out
    // into it stay valid. Both lookups scan it from the front, so the order of the entries carries
    // no meaning.
    static const std::vector<ValueTypeData> table{
        ValueTypeData(EValueType::UNKNOWN), ValueTypeData(EValueType::INT),    ValueTypeData(EValueType::FLOAT),
        ValueTypeData(EValueType::STRING),  ValueTypeData(EValueType::BOOL),   ValueTypeData(EValueType::LONG),
        ValueTypeData(EValueType::ULONG),   ValueTypeData(EValueType::DOUBLE), ValueTypeData(EValueType::DATE_TIME)};
    return table;
}

SimpleDataSerializer& SaveDataGroup::s_keyListSerializer() {
    static SimpleDataSerializer serializer(KEY_LIST_KEY_SEPARATOR, KEY_LIST_TYPE_SEPARATOR, "null");
    return serializer;
}

const SaveDataGroup::ValueTypeData* SaveDataGroup::GetValueTypeData(EValueType valueType) {
    for (const ValueTypeData& data : s_valueTypeData()) {
        if (data._valueType == valueType) return &data;
    }
    return nullptr;
}

// The id must match exactly; a text that fits no entry gives a null pointer, not the UNKNOWN
// entry, so the caller has to check.
const SaveDataGroup::ValueTypeData* SaveDataGroup::GetValueTypeData(std::string_view serializedValueTypeid) {
    for (const ValueTypeData& data : s_valueTypeData()) {
        if (data._serializedTypeId == serializedValueTypeid) return &data;
    }
    return nullptr;
}

// A value for which EnumName has no name still gives readable text: its number in decimal, so an
// unnamed value 42 becomes "42".
std::string SaveDataGroup::ValueTypeName(EValueType valueType) {
    const std::string_view name = engine::EnumName(valueType);
    return name.empty() ? engine::text::FormatInt(engine::ToUnderlying(valueType)) : std::string(name);
}

// ---- The group ----------------------------------------------------------------------------------

SaveDataGroup::SaveDataGroup(std::string groupId)
    : _groupId(std::move(groupId)),
      _logTag("[SaveDataGroup(" + _groupId + ")] "),
      _loadJobs(JobCounter::Action(this, &SaveDataGroup::OnBeginLoadJobs),
                JobCounter::Action(this, &SaveDataGroup::OnEndLoadJobs)) {}

std::string SaveDataGroup::ToString() const { return "SaveDataGroup:" + _groupId; }

// Reads follow the copy-from parameters while these hold a backend, and otherwise the group's own.
// The test is on the backend, so parameters left without one count as not set.
const SaveDataGroup::BackendParams& SaveDataGroup::_pBackendParamsForGetting() const {
    return _copyFromBackendParams._pBackend() ? _copyFromBackendParams : _backendParams;
}

const SaveDataGroup::BackendParams& SaveDataGroup::_pBackendParamsForSetting() const {
    return _copyToBackendParams._pBackend() ? _copyToBackendParams : _backendParams;
}

// The list is chosen by its own pointer, separately from the backend parameters above. Both are
// used together in one lookup, so whoever sets or clears the copy-from list must keep it in step
// with the copy-from parameters; the same holds for the copy-to pair.
SaveDataGroup::KeyList* SaveDataGroup::_pKeyListForGetting() const {
    return _copyFromKeyList ? _copyFromKeyList.get() : _keyList.get();
}

SaveDataGroup::KeyList* SaveDataGroup::_pKeyListForSetting() const {
    return _copyToKeyList ? _copyToKeyList.get() : _keyList.get();
}

// ---- Key naming ---------------------------------------------------------------------------------

std::string SaveDataGroup::GetFullKey(std::string_view key, bool isPrefixKeys) const {
    // With prefixing, group "TEC" and key "TIMERS" give "TEC_TIMERS", 3 + 1 + 6 = 10 characters,
    // reserved in one go. Without it the key goes to the backend as "TIMERS", and groups sharing
    // that backend would then share the value.
    if (!isPrefixKeys) return std::string(key);
    std::string fullKey;
    fullKey.reserve(_groupId.size() + 1 + key.size());
    fullKey.append(_groupId).append("_").append(key);
    return fullKey;
}

std::string SaveDataGroup::GetFullKey(std::string_view key, const BackendParams& backendParams) const {
    return GetFullKey(key, backendParams._pIsPrefixKeys());
}

std::string SaveDataGroup::GetFullKey(std::string_view key) const { return GetFullKey(key, _isPrefixKeys()); }

std::string SaveDataGroup::GetFullKeyForGetting(std::string_view key) const {
    return GetFullKey(key, _pBackendParamsForGetting());
}

std::string SaveDataGroup::GetFullKeyForSetting(std::string_view key) const {
    return GetFullKey(key, _pBackendParamsForSetting());
}

// Throws on a key holding ':' or ';', so "a:b" is rejected. An empty key passes.
void SaveDataGroup::ValidateKey(std::string_view key) {
    if (key.find_first_of(":;") != std::string_view::npos) {
        throw engine::ArgumentError("Invalid save data key: " + std::string(key));
    }
}

// ---- Typed access -------------------------------------------------------------------------------

template <class T, class Read>
T SaveDataGroup::ReadTyped(std::string_view key, T defaultValue, const Read& read) {
    // The backend is held by a shared pointer for the whole call, so it outlives the read even if
    // the group's parameters are replaced meanwhile.
    const std::shared_ptr<ISaveDataBackend> backend = _pBackendForGetting();
    if (!backend) return defaultValue;
    const KeyDataPtr keyData = FindKeyDataForGetting(key);
    // A key without an entry gives the default even if the backend holds a value under that name.
    // The type recorded in the entry is not compared with the type asked for; the backend's getter
    // decides what comes of a mismatch.
    if (!keyData) return defaultValue;
    return read(*backend, GetFullKeyForGetting(keyData->_key), defaultValue);
}

template <class Write>
void SaveDataGroup::WriteTyped(std::string_view operation, std::string_view key, EValueType valueType,
                               const Write& write) {
    const std::shared_ptr<ISaveDataBackend> backend = _pBackendForSetting();
    if (!backend) {
        // A write without a backend is logged and dropped before the key list is touched, so the
        // list does not gain a key that has no value.
        engine::Log::Error(_logTag + std::string(operation) + "( " + std::string(key) + " ): No backend");
        return;
    }
    // The entry comes before the value: a value stored without one would be missed by later reads
    // through the list and by DeleteAll.
    const KeyDataPtr keyData = EnsureKeyDataForSetting(key, valueType);
    write(*backend, GetFullKeyForSetting(keyData->_key));
    // While a backend change is still loading and no copy-to backend is set, this write went to
    // the group's own backend. It is noted with its type so that the pending change can take
    // account of it.
    if (_isChangeLoadPending && !_copyToBackendParams._pBackend()) NoteWrittenDuringChangeLoad(key, valueType);
}

bool SaveDataGroup::GetBool(std::string_view key, bool defaultValue) {
    return ReadTyped(key, defaultValue,
                     [](ISaveDataBackend& b, const std::string& k, bool d) { return b.GetBool(k, d); });
}
int32_t SaveDataGroup::GetInt(std::string_view key, int32_t defaultValue) {
    return ReadTyped(key, defaultValue,
                     [](ISaveDataBackend& b, const std::string& k, int32_t d) { return b.GetInt(k, d); });
}
int64_t SaveDataGroup::GetLong(std::string_view key, int64_t defaultValue) {
    return ReadTyped(key, defaultValue,
                     [](ISaveDataBackend& b, const std::string& k, int64_t d) { return b.GetLong(k, d); });
}
uint64_t SaveDataGroup::GetULong(std::string_view key, uint64_t defaultValue) {
    return ReadTyped(key, defaultValue,
                     [](ISaveDataBackend& b, const std::string& k, uint64_t d) { return b.GetULong(k, d); });
}
float SaveDataGroup::GetFloat(std::string_view key, float defaultValue) {
    return ReadTyped(key, defaultValue,
                     [](ISaveDataBackend& b, const std::string& k, float d) { return b.GetFloat(k, d); });
}
double SaveDataGroup::GetDouble(std::string_view key, double defaultValue) {
    return ReadTyped(key, defaultValue,
                     [](ISaveDataBackend& b, const std::string& k, double d) { return b.GetDouble(k, d); });
}
std::optional<std::string> SaveDataGroup::GetString(std::string_view key,
                                                    const std::optional<std::string>& defaultValue) {
    // List changes are written late, so the stored text may be behind the list in memory. Writing
    // first makes a read of this key return the current list.
    if (key == KEY_LIST_KEY) WriteKeyList();
    return ReadTyped(key, defaultValue,
                     [](ISaveDataBackend& b, const std::string& k, const std::optional<std::string>& d) {
                         return b.GetString(k, d);
                     });
}
engine::DateTime SaveDataGroup::GetDateTime(std::string_view key, engine::DateTime defaultValue) {
    return ReadTyped(key, defaultValue, [](ISaveDataBackend& b, const std::string& k, engine::DateTime d) {
        return SaveDataBackendExtensions::GetDateTime(b, k, d);
    });
}

void SaveDataGroup::SetBool(std::string_view key, bool value) {
    WriteTyped("SetBool", key, EValueType::BOOL,
               [value](ISaveDataBackend& b, const std::string& k) { b.SetBool(k, value); });
}
void SaveDataGroup::SetInt(std::string_view key, int32_t value) {
    WriteTyped("SetInt", key, EValueType::INT,
               [value](ISaveDataBackend& b, const std::string& k) { b.SetInt(k, value); });
}
void SaveDataGroup::SetLong(std::string_view key, int64_t value) {
    WriteTyped("SetLong", key, EValueType::LONG,
               [value](ISaveDataBackend& b, const std::string& k) { b.SetLong(k, value); });
}
void SaveDataGroup::SetULong(std::string_view key, uint64_t value) {
    WriteTyped("SetULong", key, EValueType::ULONG,
               [value](ISaveDataBackend& b, const std::string& k) { b.SetULong(k, value); });
}
void SaveDataGroup::SetFloat(std::string_view key, float value) {
    WriteTyped("SetFloat", key, EValueType::FLOAT,
               [value](ISaveDataBackend& b, const std::string& k) { b.SetFloat(k, value); });
}
void SaveDataGroup::SetDouble(std::string_view key, double value) {
    WriteTyped("SetDouble", key, EValueType::DOUBLE,
               [value](ISaveDataBackend& b, const std::string& k) { b.SetDouble(k, value); });
}
void SaveDataGroup::SetString(std::string_view key, const std::optional<std::string>& value) {
    // Capturing the value by reference is sound because WriteTyped runs the lambda before it
    // returns; a lambda kept for later would need a copy.
    WriteTyped("SetString", key, EValueType::STRING,
               [&value](ISaveDataBackend& b, const std::string& k) { b.SetString(k, value); });
}
void SaveDataGroup::SetDateTime(std::string_view key, engine::DateTime value) {
    WriteTyped("SetDateTime", key, EValueType::DATE_TIME, [value](ISaveDataBackend& b, const std::string& k) {
        SaveDataBackendExtensions::SetDateTime(b, k, value);
    });
}

// ---- Keys ---------------------------------------------------------------------------------------

bool SaveDataGroup::HasKey(std::string_view key) {
    // Looks in the group's own list and parameters even during a copy, unlike the typed reads,
    // which follow the copy-from side.
    return FindKeyDataOn(_keyList.get(), key, _backendParams) != nullptr;
}

void SaveDataGroup::DeleteKey(std::string_view key) {
    const std::shared_ptr<ISaveDataBackend> backend = _pBackend();
    if (!backend) return;
    const KeyDataPtr keyData = FindKeyDataOn(_keyList.get(), key, _backendParams);
    if (!keyData) return;
    // The value goes first, then its entry. If the backend throws, the key is still listed and can
    // be deleted again.
    backend->DeleteKey(keyData->_fullKey);
    RemoveKeyData(key);
}

void SaveDataGroup::DeleteAll() {
    // Without a list the group's keys are unknown, so nothing is deleted.
    if (!_keyList) return;
    if (const std::shared_ptr<ISaveDataBackend> backend = _pBackend()) {
        // Iterates over a copy of the entries, so a change to the list while the backend deletes
        // cannot disturb the loop. The list's own key is among them once OnKeyListChanged has
        // entered it, so the stored list text goes too.
        const std::vector<KeyDataPtr> entries(_keyList->begin(), _keyList->end());
        for (const KeyDataPtr& keyData : entries) backend->DeleteKey(GetFullKey(keyData->_key));
    }
    // Runs without a backend as well: the list is then emptied though no stored value was deleted.
    RemoveAllKeyData();
}

int SaveDataGroup::CountKeys() { return _keyList ? _keyList->GetKeyCount(_backendParams) : 0; }

// ---- The key list -------------------------------------------------------------------------------

SaveDataGroup::KeyDataPtr SaveDataGroup::FindKeyDataOn(KeyList* keyList, std::string_view key,
                                                       const BackendParams& backendParams) {
    // A list, when there is one, has the last word; the backend is not asked about a key the list
    // lacks.
    if (keyList != nullptr) return keyList->FindKeyData(key, backendParams);
    const std::shared_ptr<ISaveDataBackend>& backend = backendParams._pBackend();
    if (!backend) return nullptr;
    std::string fullKey = GetFullKey(key, backendParams);
    if (!backend->HasKey(fullKey)) return nullptr;
    // With no list, a key found in the backend gets a temporary entry that is stored nowhere. Its
    // type is UNKNOWN because the backend was asked only whether the key exists.
    return std::make_shared<KeyData>(std::string(key), std::move(fullKey), EValueType::UNKNOWN);
}

SaveDataGroup::KeyDataPtr SaveDataGroup::FindKeyDataForGetting(std::string_view key) {
    return FindKeyDataOn(_pKeyListForGetting(), key, _pBackendParamsForGetting());
}

SaveDataGroup::KeyDataPtr SaveDataGroup::FindKeyDataForSetting(std::string_view key) {
    return FindKeyDataOn(_pKeyListForSetting(), key, _pBackendParamsForSetting());
}

SaveDataGroup::KeyDataPtr SaveDataGroup::EnsureKeyDataForSetting(std::string_view key, EValueType valueType) {
    const BackendParams& backendParams = _pBackendParamsForSetting();
    if (KeyList* keyList = _pKeyListForSetting()) return keyList->EnsureKeyData(key, valueType, backendParams);
    // Without a list the write still needs a full key, so it gets a temporary entry; the key is
    // not recorded for later.
    return std::make_shared<KeyData>(std::string(key), GetFullKey(key, backendParams), valueType);
}

void SaveDataGroup::RemoveKeyData(std::string_view key) {
    if (_keyList) _keyList->RemoveKeyData(key);
}

void SaveDataGroup::RemoveKeyData(int keyIdx) {
    if (_keyList) _keyList->RemoveKeyData(keyIdx);
}

void SaveDataGroup::RemoveAllKeyData() {
    if (_keyList) _keyList->RemoveAllKeyData();
}

void SaveDataGroup::InitKeyData() {
    WriteKeyList();  // what the list holds reaches the backend before it is read again
    // The new list must be in place before it is read: the end of the change in TryReadKeyList can
    // call OnKeyListChanged, which works on _keyList and would otherwise act on the old list.
    _keyList = std::make_shared<KeyList>(*this, KeyList::DOnChanged(this, &SaveDataGroup::OnKeyListChanged));
    if (_backendParams._pBackend()) TryReadKeyList(*_keyList, _backendParams);
}

bool SaveDataGroup::TryReadKeyList(KeyList& keyList, const BackendParams& backendParams) {
    const std::shared_ptr<ISaveDataBackend>& backend = backendParams._pBackend();
    if (!backend) return false;
    const std::optional<std::string> text = backend->GetString(GetFullKey(KEY_LIST_KEY, backendParams), std::nullopt);
    // A missing text and an empty one both answer false and leave the given list as it was.
    if (!text || text->empty()) return false;
    // Reading and validating form one change, so the owner is notified after both and not in
    // between, when the list may still hold entries that validation alters.
    keyList.BeginChange();
    keyList.Deserialize(*text, backendParams);
    keyList.Validate(backendParams);
    keyList.EndChange();
    return true;
}

// Runs when an outermost change of the group's own key list ends: the list is written back through
// SetString, which may itself enter "SDGKLK" in the list (a nested change that writes a list naming it,
// before this one writes the text it serialized first).
void SaveDataGroup::OnKeyListChanged() {
    // An empty list is not queued, as after DeleteAll. Deleting the last ordinary key is
    // different: the list still names itself, so its count is 1 and the shorter list gets written.
    if (!_keyList || _keyList->Count() == 0) return;
    // The list names itself from its first change on, as the write of its text will.
    _keyList->EnsureKeyData(KEY_LIST_KEY, EValueType::STRING, _backendParams);
    // The flag keeps a group from being queued twice. Should EnsureKeyData above call back into
    // this method, the inner call queues the group and the outer one returns here.
    if (std::exchange(_isKeyListChanged, true)) return;
    PendingKeyLists().push_back(this);
}

// Never destroyed: groups held by statics may go after it at the program's end.
std::vector<SaveDataGroup*>& SaveDataGroup::PendingKeyLists() {
    static auto* const groups = new std::vector<SaveDataGroup*>();
    return *groups;
}

// Straight into the backend the group used last: writing never resolves the default backend again (a
// device-store save may come while the default changes), and a copy running meanwhile does not take it.
void SaveDataGroup::WriteKeyList() {
    // Clearing the flag first makes a repeated call do nothing until the list changes again, so
    // callers may call this freely.
    if (!std::exchange(_isKeyListChanged, false)) return;
    std::erase(PendingKeyLists(), this);
    BackendParams route = _backendParams.ToNonDefaultBackend();
    if (!route._pBackend()) route = _backendParams;
    const std::shared_ptr<ISaveDataBackend> backend = route._pBackend();
    const std::string text = SerializeKeyList(_keyList.get());
    // A null or empty list serializes to nothing here, and then the text already stored is left
    // alone instead of being overwritten.
    if (text.empty() || !backend) return;
    // Goes to the backend directly: the group's own SetString would enter the key in the list
    // again and might send the write to a copy-to backend.
    backend->SetString(GetFullKey(KEY_LIST_KEY, route), text);
}

void SaveDataGroup::WritePendingKeyLists() {
    // Works on a copy because WriteKeyList erases the group from the shared queue, which would
    // invalidate the iterators of a loop over the queue itself.
    const std::vector<SaveDataGroup*> groups = PendingKeyLists();
    for (SaveDataGroup* group : groups) group->WriteKeyList();
}

// A group that goes during a run leaves its list in its backend, which may be saved later; at the
// program's end (no engine runs) the backends may be gone already.
SaveDataGroup::~SaveDataGroup() {
    if (engine::Engine::TryCurrent() != nullptr) {
        // An exception leaving a destructor would end the program, so a failed write is logged
        // instead.
        try {
            WriteKeyList();
        } catch (const std::exception& error) {
            engine::Log::Error(_logTag + "The key list could not be written: " + error.what());
        }
    }
    // Needed even when nothing was written, as when no engine runs: the queue holds raw pointers,
    // and one left behind would point to a destroyed group.
    std::erase(PendingKeyLists(), this);
}

// Differs from FindKeyDataOn in that a null list simply finds nothing; the backend is not
// consulted.
SaveDataGroup::KeyDataPtr SaveDataGroup::FindKeyData(KeyList* keyList, std::string_view key,
                                                     const BackendParams& backendParams) {
    return keyList != nullptr ? keyList->FindKeyData(key, backendParams) : nullptr;
}

// A null list gives a null entry here, whereas EnsureKeyDataForSetting makes a temporary one, so
// the result must be checked.
SaveDataGroup::KeyDataPtr SaveDataGroup::EnsureKeyData(KeyList* keyList, std::string_view key, EValueType valueType,
                                                       const BackendParams& backendParams) {
    return keyList != nullptr ? keyList->EnsureKeyData(key, valueType, backendParams) : nullptr;
}

// Calls must be paired with EndKeyListChange on the same list, since the owner hears of the change
// when the outermost one ends. Both ignore a null list, so a pair around an absent list stays
// balanced.
void SaveDataGroup::BeginKeyListChange(KeyList* keyList) {
    if (keyList != nullptr) keyList->BeginChange();
}

void SaveDataGroup::EndKeyListChange(KeyList* keyList) {
    if (keyList != nullptr) keyList->EndChange();
}

std::string SaveDataGroup::SerializeKeyList(const KeyList* keyList) {
    return keyList != nullptr ? keyList->Serialize() : std::string();
}

void SaveDataGroup::DeserializeKeyList(KeyList* keyList, std::string_view serialized,
                                       const BackendParams& backendParams) {
    if (keyList != nullptr) keyList->Deserialize(serialized, backendParams);
}

void SaveDataGroup::ValidateKeyList(KeyList* keyList, const BackendParams& backendParams) {
    if (keyList != nullptr) keyList->Validate(backendParams);
}

}  // namespace BraskEngine::SaveData
