/*
 * Wraps the device store with typed reads and writes and records which type each key was last
 * written with. A setter stores the value first and then hands key and type to OnSetKey, which
 * updates the index in memory and only marks it as changed; WriteKeyData later turns the index
 * into the text under "ppkd". All of this shares one State, which GetState builds on first use
 * from that text. The dump walks the index and calls the getter of each key's type; the restore
 * loads the dump's index first and then calls the matching setters.
 */
#include "savedata/prefs/PlayerPrefsFacade.h"

#include "savedata/group/SaveDataGroup.h"
#include "savedata/serialization/LoggedSize.h"

#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/text/InvariantText.h"
#include "framework/startup/JobCounter.h"
#include "framework/startup/RunStatics.h"
#include "utilities/collections/EnumUtils.h"
#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonTypedReads.h"
#include "utilities/json/JsonWriting.h"
#include "utilities/prefs/PlayerPrefsUtils.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <ostream>
#include <unordered_map>
#include <utility>
#include <vector>

namespace BraskEngine {

using EValueType = PlayerPrefsFacade::EValueType;
using engine::DeviceStore;

namespace {

// The hook is installed while the statics are initialised, not by GetState, since a save can also
// start outside the facade. The comma expression only lets the call run as an initialiser; its
// value is true whatever the call does.
[[maybe_unused]] const bool beforeSaveInstalled =
    (DeviceStore::AddBeforeSaveHook(&PlayerPrefsFacade::BeforeDeviceStoreSave), true);

std::string Tagged(std::string_view message) { return std::string(PlayerPrefsFacade::LOG_TAG) + std::string(message); }

// The key index: keys with their value types, in insertion order, found by key in constant time.
class KeyIndex {
public:
    using Entry = std::pair<std::string, EValueType>;

    // Nothing means the key is not indexed, which differs from NULL_TYPE: a key that is indexed,
    // but with an unknown type.
    std::optional<EValueType> Find(std::string_view key) const {
        const auto found = _positions.find(key);
        return found != _positions.end() ? std::optional<EValueType>(_entries[found->second].second) : std::nullopt;
    }
    // A known key keeps its place.
    void Set(std::string_view key, EValueType type) {
        const auto found = _positions.find(key);
        if (found != _positions.end()) {
            _entries[found->second].second = type;
            return;
        }
        // The position is taken before the entry is appended, so size() is the place the new entry
        // will get: with two entries it is 2. After the append it would be 3, one too far.
        _positions.emplace(std::string(key), _entries.size());
        _entries.emplace_back(std::string(key), type);
    }
    // Later entries move up one place.
    void Remove(std::string_view key) {
        const auto found = _positions.find(key);
        if (found == _positions.end()) return;
        // Copied out first, because erasing the map element invalidates the iterator.
        const size_t position = found->second;
        _positions.erase(found);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        // Each key behind the gap gets its new place: removing A from A, B, C (0, 1, 2) leaves B
        // at 0 and C at 1. Without this, Find would read a neighbour's type or past the end. These
        // keys are all in the map already, so operator[] adds none.
        for (size_t i = position; i < _entries.size(); ++i) _positions[_entries[i].first] = i;
    }
    void Clear() {
        _entries.clear();
        _positions.clear();
    }
    bool Empty() const { return _entries.empty(); }
    // The reference follows later changes, and Set can move the entries in memory, so a loop whose
    // body can reach a setter works on a copy instead.
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    // The transparent hash, with equal_to<>, lets find take a string_view without building a
    // std::string for each lookup.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::vector<Entry> _entries;
    // Maps a key to its place in _entries: _positions[_entries[i].first] == i holds whenever a
    // method returns. Set, Remove and Clear must therefore change both containers together.
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> _positions;
};

// Reads the value back through the getter of its indexed type, so values kept as text, such as
// LONG or DOUBLE, enter the dump as numbers. A date-time goes in as text, which RestoreKey parses
// again. A NULL_TYPE key gets no member, and RestoreKey matches that by answering true for it
// without looking.
void WriteDumpValue(JsonTextWriter& writer, const std::string& key, EValueType type) {
    switch (type) {
        case EValueType::STRING: Extensions::WriteValue(writer, key, PlayerPrefsFacade::GetString(key)); break;
        case EValueType::FLOAT:
            Extensions::WriteValue(writer, key, static_cast<double>(PlayerPrefsFacade::GetFloat(key)));
            break;
        case EValueType::INT: Extensions::WriteValue(writer, key, PlayerPrefsFacade::GetInt(key)); break;
        case EValueType::BOOL: Extensions::WriteValue(writer, key, PlayerPrefsFacade::GetBool(key)); break;
        case EValueType::LONG: Extensions::WriteValue(writer, key, PlayerPrefsFacade::GetLong(key)); break;
        case EValueType::DOUBLE: Extensions::WriteValue(writer, key, PlayerPrefsFacade::GetDouble(key)); break;
        case EValueType::DATE_TIME:
            Extensions::WriteValue(writer, key, PlayerPrefsFacade::GetDateTime(key).ToString());
            break;
        case EValueType::ULONG: Extensions::WriteValue(writer, key, PlayerPrefsFacade::GetULong(key)); break;
        case EValueType::NULL_TYPE: break;
    }
}

// Stores the dump's member `key` through the setter of its type; false when the member is missing or of
// another kind.
bool RestoreKey(const JsonNodePtr& dump, const std::string& key, EValueType type) {
    switch (type) {
        case EValueType::STRING: {
            std::string value;
            if (!Extensions::TryGetStringChildValue(dump, key, value)) return false;
            // ReadKeyData has already indexed the key with this type, so OnSetKey finds nothing
            // new and the restore does not mark the index as changed. The same goes for the other
            // cases.
            PlayerPrefsFacade::SetString(key, value);
            return true;
        }
        case EValueType::FLOAT: {
            float value = 0;
            if (!Extensions::TryGetFloatChildValue(dump, key, value)) return false;
            PlayerPrefsFacade::SetFloat(key, value);
            return true;
        }
        case EValueType::INT: {
            int32_t value = 0;
            if (!Extensions::TryGetIntChildValue(dump, key, value)) return false;
            PlayerPrefsFacade::SetInt(key, value);
            return true;
        }
        case EValueType::BOOL: {
            bool value = false;
            if (!Extensions::TryGetBoolChildValue(dump, key, value)) return false;
            PlayerPrefsFacade::SetBool(key, value);
            return true;
        }
        case EValueType::LONG: {
            int64_t value = 0;
            if (!Extensions::TryGetLongChildValue(dump, key, value)) return false;
            PlayerPrefsFacade::SetLong(key, value);
            return true;
        }
        case EValueType::DOUBLE: {
            double value = 0;
            if (!Extensions::TryGetDoubleChildValue(dump, key, value)) return false;
            PlayerPrefsFacade::SetDouble(key, value);
            return true;
        }
        case EValueType::ULONG: {
            uint64_t value = 0;
            if (!Extensions::TryGetULongChildValue(dump, key, value)) return false;
            PlayerPrefsFacade::SetULong(key, value);
            return true;
        }
        case EValueType::DATE_TIME: {
            std::string text;
            if (!Extensions::TryGetStringChildValue(dump, key, text)) return false;
            if (const std::optional<engine::DateTime> value = engine::DateTime::Parse(text)) {
                PlayerPrefsFacade::SetDateTime(key, *value);
            } else {
                // The failure is logged here with its own reason, and true is answered so that
                // DeserializePlayerPrefs does not log the key a second time. What the store held
                // under the key stays.
                engine::Log::Error(Tagged("DeserializePlayerPrefs: Failed to read string as DateTime: " + key));
            }
            return true;
        }
        case EValueType::NULL_TYPE: return true;
    }
    return true;
}

}  // namespace

// Everything the facade remembers between calls, kept in one object so that ResetStatics can drop
// it as a whole.
struct PlayerPrefsFacade::State {
    KeyIndex keyData;
    // The index has changed since "ppkd" was last written.
    bool isKeyDataChanged = false;
    // Counts the open batches, which may be nested; while it has jobs, WriteKeyData leaves the
    // index unwritten.
    JobCounter keyDataChanges{&PlayerPrefsFacade::OnKeyDataBatchClosed};
    EnumUtils::FromStringMap<EValueType> valueTypeFromStringMap{EValueType::NULL_TYPE, true};
};

// A function-local static is constructed on the first call, so it works whatever the order in
// which other statics are initialised. It stays empty until GetState fills it.
std::optional<PlayerPrefsFacade::State>& PlayerPrefsFacade::StateSlot() {
    static std::optional<State> state;
    return state;
}

// Made on first use, from the index stored under "ppkd"; a new run reads it again.
PlayerPrefsFacade::State& PlayerPrefsFacade::GetState() {
    std::optional<State>& slot = StateSlot();
    if (!slot) {
        RunStatics::Register(&PlayerPrefsFacade::ResetStatics);
        // The slot is filled before ReadKeyData, which dereferences it without a check, and before
        // AddDebugMenu, whose page text comes back into GetState. With the slot filled, such a
        // call returns at once instead of starting the set-up again.
        slot.emplace();
        const std::string stored = DeviceStore::GetString(KEY_DATA_KEY);
        if (!stored.empty()) ReadKeyData(stored);
        AddDebugMenu();
    }
    return *slot;
}

// Drops the index together with the count of open batches; the next GetState builds both anew.
void PlayerPrefsFacade::ResetStatics() { StateSlot().reset(); }

// Returns a copy, so the caller can loop over it while the index changes.
std::vector<std::pair<std::string, EValueType>> PlayerPrefsFacade::_pKeyData() { return GetState().keyData.Entries(); }

// ---- Typed access: every use of the facade makes its state ----------------------------------------

std::string PlayerPrefsFacade::GetString(std::string_view key, std::string_view defaultValue) {
    GetState();
    // Pending changes are written first, so that a reader of "ppkd" sees the current index. Inside
    // a batch WriteKeyData does nothing, and the text from before the batch is returned.
    if (key == KEY_DATA_KEY) WriteKeyData();
    return DeviceStore::GetString(key, defaultValue);
}
float PlayerPrefsFacade::GetFloat(std::string_view key, float defaultValue) {
    GetState();
    return DeviceStore::GetFloat(key, defaultValue);
}
int32_t PlayerPrefsFacade::GetInt(std::string_view key, int32_t defaultValue) {
    GetState();
    return DeviceStore::GetInt(key, defaultValue);
}
bool PlayerPrefsFacade::GetBool(std::string_view key, bool defaultValue) {
    GetState();
    return PlayerPrefsUtils::GetBool(key, defaultValue);
}
int64_t PlayerPrefsFacade::GetLong(std::string_view key, int64_t defaultValue) {
    GetState();
    return PlayerPrefsUtils::GetLong(key, defaultValue);
}
uint64_t PlayerPrefsFacade::GetULong(std::string_view key, uint64_t defaultValue) {
    GetState();
    return PlayerPrefsUtils::GetULong(key, defaultValue);
}
double PlayerPrefsFacade::GetDouble(std::string_view key, double defaultValue) {
    GetState();
    return PlayerPrefsUtils::GetDouble(key, defaultValue);
}
engine::DateTime PlayerPrefsFacade::GetDateTime(std::string_view key, engine::DateTime defaultValue) {
    GetState();
    return PlayerPrefsUtils::GetDateTime(key, defaultValue);
}

// WriteKeyDataText also stores the index text through here. OnSetKey therefore only marks changes
// and must not write the index itself, or the two would call each other.
void PlayerPrefsFacade::SetString(std::string_view key, std::string_view value) {
    DeviceStore::SetString(key, value);
    OnSetKey(key, EValueType::STRING);
}
void PlayerPrefsFacade::SetFloat(std::string_view key, float value) {
    DeviceStore::SetFloat(key, value);
    OnSetKey(key, EValueType::FLOAT);
}
void PlayerPrefsFacade::SetInt(std::string_view key, int32_t value) {
    DeviceStore::SetInt(key, value);
    OnSetKey(key, EValueType::INT);
}
void PlayerPrefsFacade::SetBool(std::string_view key, bool value) {
    PlayerPrefsUtils::SetBool(key, value);
    OnSetKey(key, EValueType::BOOL);
}
void PlayerPrefsFacade::SetLong(std::string_view key, int64_t value) {
    PlayerPrefsUtils::SetLong(key, value);
    OnSetKey(key, EValueType::LONG);
}
void PlayerPrefsFacade::SetULong(std::string_view key, uint64_t value) {
    PlayerPrefsUtils::SetULong(key, value);
    OnSetKey(key, EValueType::ULONG);
}
void PlayerPrefsFacade::SetDouble(std::string_view key, double value) {
    PlayerPrefsUtils::SetDouble(key, value);
    OnSetKey(key, EValueType::DOUBLE);
}
void PlayerPrefsFacade::SetDateTime(std::string_view key, engine::DateTime value) {
    PlayerPrefsUtils::SetDateTime(key, value);
    OnSetKey(key, EValueType::DATE_TIME);
}
// The index has no separate tag for a short date, so the key is read, dumped and restored as a
// date-time; a restore stores it through SetDateTime.
void PlayerPrefsFacade::SetDate(std::string_view key, engine::DateTime value) {
    PlayerPrefsUtils::SetDate(key, value);
    OnSetKey(key, EValueType::DATE_TIME);
}

void PlayerPrefsFacade::DeleteKey(std::string_view key) {
    GetState();
    DeviceStore::DeleteKey(key);
    OnDeleteKey(key);
}

void PlayerPrefsFacade::DeleteAll() {
    // The index has to be loaded before the store is emptied. Loaded afterwards it would be empty,
    // OnDeleteAll would return early, and "ppkd" would not be marked for writing.
    GetState();
    DeviceStore::DeleteAll();
    OnDeleteAll();
}

bool PlayerPrefsFacade::HasKey(std::string_view key) {
    GetState();
    // After a first SetInt("A", 3) the index exists only in memory; writing it here makes "ppkd"
    // present in the store before it is asked for.
    if (key == KEY_DATA_KEY) WriteKeyData();
    return DeviceStore::HasKey(key);
}
bool PlayerPrefsFacade::Save() {
    GetState();
    // The index needs no write here: the before-save hook does it, for this save as for the
    // engine's own.
    return DeviceStore::Save();
}

// ---- The index -----------------------------------------------------------------------------------

// A batch starts from a written index and closes with one write.
void PlayerPrefsFacade::BeginKeyDataChange() {
    State& state = GetState();
    // Only the outermost batch writes, and it must do so before BeginJob, because WriteKeyData
    // returns at once while a batch is open.
    if (!state.keyDataChanges._pHasJobs()) WriteKeyData();
    state.keyDataChanges.BeginJob();
}
void PlayerPrefsFacade::EndKeyDataChange() { GetState().keyDataChanges.EndJob(); }

void PlayerPrefsFacade::OnKeyDataBatchClosed() {
    // Set without looking for real changes, so closing a batch always asks for a write.
    // WriteKeyData checks the counter again, so the counter must no longer report jobs when it
    // calls this.
    GetState().isKeyDataChanged = true;
    WriteKeyData();
}

// Index changes are written at the end of the outermost batch, or else before the store saves (or
// anything reads "ppkd"): n new keys cost one write of the index, not n.
void PlayerPrefsFacade::OnSetKey(std::string_view key, EValueType type) {
    State& state = GetState();
    // An unindexed key gives an empty optional, which equals no type and so passes on. Setting "A"
    // as INT twice stops here the second time; setting it as FLOAT afterwards changes its type in
    // place.
    if (state.keyData.Find(key) == type) return;
    state.keyData.Set(key, type);
    OnKeyDataChanged(state);
}

void PlayerPrefsFacade::OnDeleteKey(std::string_view key) {
    State& state = GetState();
    if (!state.keyData.Find(key)) return;
    state.keyData.Remove(key);
    OnKeyDataChanged(state);
}

void PlayerPrefsFacade::OnDeleteAll() {
    State& state = GetState();
    if (state.keyData.Empty()) return;
    state.keyData.Clear();
    OnKeyDataChanged(state);
}

// The index names itself from its first change on, as the write of its text will.
void PlayerPrefsFacade::OnKeyDataChanged(State& state) {
    // This also puts "ppkd" back after DeleteAll cleared the index, or after DeleteKey was called
    // with "ppkd" itself, which then moves to the end.
    if (!state.keyData.Find(KEY_DATA_KEY)) state.keyData.Set(KEY_DATA_KEY, EValueType::STRING);
    state.isKeyDataChanged = true;
}

void PlayerPrefsFacade::BeforeDeviceStoreSave() {
    // The key lists come first, so that keys indexed while they are written are still part of the
    // index text below.
    SaveData::SaveDataGroup::WritePendingKeyLists();
    // Without a state no index change can be pending, and WriteKeyData would build one just for
    // this save.
    if (StateSlot()) WriteKeyData();
}

// Stores the index under "ppkd" through SetString, when it changed and no batch is open: the first time
// that indexes "ppkd" itself, which writes the index once more, now listing it.
void PlayerPrefsFacade::WriteKeyData() {
    State& state = GetState();
    if (state.keyDataChanges._pHasJobs()) return;
    // The flag is cleared before the write, because SetString inside it can raise the flag again.
    // Example: a batch opens and closes on an empty index. Pass 0 writes a text that lists
    // nothing, and storing it indexes "ppkd" and raises the flag; pass 1 writes the text with
    // "ppkd" in it, finds it indexed, and the loop ends. When "ppkd" is already indexed as STRING,
    // one pass is enough.
    for (int pass = 0; pass < 2 && std::exchange(state.isKeyDataChanged, false); ++pass) {
        if (WriteKeyDataText()) continue;
        state.isKeyDataChanged = true;  // written at the next chance
        return;
    }
}

bool PlayerPrefsFacade::WriteKeyDataText() {
    std::string text;
    {
        // The inner scope ends the JSON session before SetString runs, and the text is complete by
        // then: SetString may add "ppkd" to the very entries the loop reads.
        Extensions::JsonSession session = Extensions::BeginJson();
        if (!session) {
            engine::Log::Error(Tagged("Can not serialize key data: failed to begin json writing"));
            return false;
        }
        for (const auto& [key, type] : GetState().keyData.Entries()) {
            Extensions::WriteValue(*session, key, type);
        }
        text = Extensions::EndJson().value_or(std::string());
    }
    // Goes through the facade's own setter, not straight to the store, so that "ppkd" gets indexed
    // like other keys.
    SetString(KEY_DATA_KEY, text);
    return true;
}

void PlayerPrefsFacade::ReadKeyData(std::string_view text) {
    const JsonNodePtr root = Extensions::LoadJson(text);
    if (!root) {
        engine::Log::Error(Tagged("Can not deserialize key data: failed to load json string " + LoggedSize(text)));
        return;
    }
    if (!root->IsObject()) {
        engine::Log::Error(Tagged("Can not deserialize key data: unexpected json type: type=" +
                                  std::string(engine::EnumName(root->Kind())) + " " + LoggedSize(text)));
        return;
    }
    State& state = *StateSlot();
    // Filled on the side and moved in at the end, so the early returns above leave the current
    // index as it was. Members that are not strings are left out.
    KeyIndex index;
    for (const auto& [key, value] : root->Members()) {
        if (value != nullptr && value->IsString())
            index.Set(key, state.valueTypeFromStringMap.Lookup(value->StringValue()));
    }
    state.keyData = std::move(index);
    // The index now matches the text it was read from, so there is nothing to write.
    state.isKeyDataChanged = false;
}

// ---- Dump and restore ------------------------------------------------------------------------------

std::optional<std::string> PlayerPrefsFacade::SerializePlayerPrefs(bool pretty) {
    // This must come before BeginJson: writing the index needs the JSON writer too, and would fail
    // while the dump's session holds it.
    WriteKeyData();  // the dump carries the index
    const std::vector<KeyIndex::Entry> entries = GetState().keyData.Entries();
    Extensions::JsonSession session = Extensions::BeginJson(false);
    if (!session) {
        engine::Log::Error(Tagged("Can not get player prefs string: failed to begin json writing"));
        return std::nullopt;
    }
    // Set before the root object is opened, so that the whole dump follows it. With A = 3 the
    // compact dump is {"A":3,"ppkd":"{\"A\":\"INT\",\"ppkd\":\"STRING\"}"}: the index is a text
    // inside the dump.
    session->SetPrettyPrint(pretty);
    session->WriteObjectStart();
    for (const auto& [key, type] : entries) WriteDumpValue(*session, key, type);
    session->WriteObjectEnd();
    return Extensions::EndJson();
}

void PlayerPrefsFacade::DeserializePlayerPrefs(std::string_view text) {
    const JsonNodePtr dump = Extensions::LoadJson(text);
    if (!dump) {
        engine::Log::Error(Tagged("DeserializePlayerPrefs: Failed to load json string " + LoggedSize(text)));
        return;
    }
    if (!dump->IsObject()) {
        engine::Log::Error(Tagged("DeserializePlayerPrefs: Unexpected json structure " + LoggedSize(text)));
        return;
    }
    std::string keyData;
    // Without the index the types are unknown: a plain 3 could be INT, LONG, ULONG or FLOAT. The
    // restore stops here, before it has changed a value or the index.
    if (!Extensions::TryGetStringChildValue(dump, KEY_DATA_KEY, keyData) || keyData.empty()) {
        engine::Log::Error(Tagged("DeserializePlayerPrefs: Missing key data " + LoggedSize(text)));
        return;
    }
    // Makes sure the slot is filled, since ReadKeyData dereferences it directly.
    GetState();
    ReadKeyData(keyData);
    // A copy, because the setters called by RestoreKey reach OnSetKey, which may change the index.
    const std::vector<KeyIndex::Entry> entries = GetState().keyData.Entries();
    for (const auto& [key, type] : entries) {
        // A key that fails is logged and the loop goes on, so one bad member does not stop the
        // others from being restored.
        if (!RestoreKey(dump, key, type)) {
            engine::Log::Error(Tagged("DeserializePlayerPrefs: Failed to read key as: " + key + ", " +
                                      std::string(engine::EnumName(type))));
        }
    }
}

void PlayerPrefsFacade::SerializeToStream(std::ostream& stream) {
    // When no dump can be made the stream gets nothing at all; SerializePlayerPrefs has logged a
    // failed start.
    if (const std::optional<std::string> dump = SerializePlayerPrefs(false)) stream << *dump;
}

void PlayerPrefsFacade::DeserializeFromStream(std::istream& stream) {
    // Stream-buffer iterators take each character up to the end of the stream, white space
    // included, which formatted reads with >> would skip.
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    DeserializePlayerPrefs(text);
}

}  // namespace BraskEngine
