/*
 * Holds typed values in memory and leaves loading and saving of the whole set to a handler.
 * _entries keeps the pairs in the order they were first stored, and _keyValuePairs maps each key
 * to its index there, so the two must change together. The typed setters go through Store and the
 * getters look entries up with Find. Load and Save hand the buffer and the callback on to the
 * handler.
 */
#include "savedata/buffer/SaveDataBuffer.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace BraskEngine::SaveData {

const SaveDataBuffer::TypeAndValue SaveDataBuffer::TypeAndValue::NULL_VALUE{};

// The handler may be null: the values can still be read and set, but Load and Save then fail.
SaveDataBuffer::SaveDataBuffer(std::string bufferId, ILoadSaveHandler* loadSaveHandler)
    : _loadSaveHandler(loadSaveHandler),
      _simpleSerializer(u'&', u'=', std::string(SERIALIZED_NULL)),
      _bufferId(std::move(bufferId)) {
    // Every value text carries its own escaping (SerializeValue), which leaves no "&" in it.
    _simpleSerializer._pIsEscapingValues(false);
}

std::string SaveDataBuffer::_pSaveDataBackendId() const {
    return std::string(SERIALIZED_DATA_HEADER_PREFIX) + _bufferId;
}

// Values in memory can be reached at any time, so there is no state change to report.
void SaveDataBuffer::Add_pOnAccessibleStateChanged(Action /*handler*/) {
    throw engine::NotImplementedError("SaveDataBuffer is always accessible");
}

void SaveDataBuffer::Remove_pOnAccessibleStateChanged(const Action& /*handler*/) {
    throw engine::NotImplementedError("SaveDataBuffer is always accessible");
}

// ---- The table ------------------------------------------------------------------------------------

const SaveDataBuffer::TypeAndValue* SaveDataBuffer::Find(std::string_view key) const {
    const auto found = _keyValuePairs.find(key);
    // The pointer leads into _entries, so it must not be kept across a Store, DeleteKey or Clear,
    // which can move or remove the entry.
    return found == _keyValuePairs.end() ? nullptr : &_entries[found->second].second;
}

// A key that is already present keeps its place in the order, and its new value may be of another
// type.
void SaveDataBuffer::Store(std::string_view key, TypeAndValue typeAndValue) {
    if (const auto found = _keyValuePairs.find(key); found != _keyValuePairs.end()) {
        _entries[found->second].second = std::move(typeAndValue);
        return;
    }
    // The index is the size before the append: with three entries stored, the new one gets index
    // 3.
    _keyValuePairs.emplace(std::string(key), _entries.size());
    _entries.emplace_back(std::string(key), std::move(typeAndValue));
}

// The type must match exactly, with no conversion: a 5 stored by SetInt and read by GetLong gives
// the default. The value itself is checked too, so an entry whose tag and content disagree also
// gives the default.
template <class T>
T SaveDataBuffer::Get(std::string_view key, EValueTypeID type, T defaultValue) const {
    const TypeAndValue* entry = Find(key);
    if (entry == nullptr || entry->_type != type) return defaultValue;
    const T* value = std::get_if<T>(&entry->_value);
    return value != nullptr ? *value : defaultValue;
}

bool SaveDataBuffer::HasKey(std::string_view key) { return Find(key) != nullptr; }

bool SaveDataBuffer::GetBool(std::string_view key, bool defaultValue) {
    return Get(key, EValueTypeID::BOOL, defaultValue);
}
int32_t SaveDataBuffer::GetInt(std::string_view key, int32_t defaultValue) {
    return Get(key, EValueTypeID::INT, defaultValue);
}
int64_t SaveDataBuffer::GetLong(std::string_view key, int64_t defaultValue) {
    return Get(key, EValueTypeID::LONG, defaultValue);
}
uint64_t SaveDataBuffer::GetULong(std::string_view key, uint64_t defaultValue) {
    return Get(key, EValueTypeID::ULONG, defaultValue);
}
float SaveDataBuffer::GetFloat(std::string_view key, float defaultValue) {
    return Get(key, EValueTypeID::FLOAT, defaultValue);
}
double SaveDataBuffer::GetDouble(std::string_view key, double defaultValue) {
    return Get(key, EValueTypeID::DOUBLE, defaultValue);
}

std::optional<std::string> SaveDataBuffer::GetString(std::string_view key,
                                                     const std::optional<std::string>& defaultValue) {
    const TypeAndValue* entry = Find(key);
    if (entry == nullptr || entry->_type != EValueTypeID::STRING) return defaultValue;
    // A stored null holds no string, so it answers the default just as a missing key does.
    const auto* value = std::get_if<std::string>(&entry->_value);
    return value != nullptr ? std::optional<std::string>(*value) : defaultValue;
}

void SaveDataBuffer::SetBool(std::string_view key, bool value) { Store(key, {EValueTypeID::BOOL, value}); }
void SaveDataBuffer::SetInt(std::string_view key, int32_t value) { Store(key, {EValueTypeID::INT, value}); }
void SaveDataBuffer::SetLong(std::string_view key, int64_t value) { Store(key, {EValueTypeID::LONG, value}); }
void SaveDataBuffer::SetULong(std::string_view key, uint64_t value) { Store(key, {EValueTypeID::ULONG, value}); }
void SaveDataBuffer::SetFloat(std::string_view key, float value) { Store(key, {EValueTypeID::FLOAT, value}); }
void SaveDataBuffer::SetDouble(std::string_view key, double value) { Store(key, {EValueTypeID::DOUBLE, value}); }

void SaveDataBuffer::SetString(std::string_view key, const std::optional<std::string>& value) {
    // A null string still makes an entry, so HasKey stays true for it. Both arms are turned into
    // Value because the conditional needs one common type.
    Store(key, {EValueTypeID::STRING, value ? TypeAndValue::Value(*value) : TypeAndValue::Value(std::monostate())});
}

void SaveDataBuffer::DeleteKey(std::string_view key) {
    const auto found = _keyValuePairs.find(key);
    if (found == _keyValuePairs.end()) return;
    // Copied out first, because erasing the map entry invalidates the iterator.
    const size_t index = found->second;
    _keyValuePairs.erase(found);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(index));
    // Every entry behind the gap has moved down by one: after deleting the middle of A, B, C, the
    // index of C goes from 2 to 1. Without this, later lookups would find the wrong value.
    for (auto& [entryKey, entryIndex] : _keyValuePairs) {
        if (entryIndex > index) --entryIndex;
    }
}

void SaveDataBuffer::Clear() {
    // Both containers are emptied together, or the map would point at entries that are gone.
    _entries.clear();
    _keyValuePairs.clear();
}

// ---- Loading and saving -------------------------------------------------------------------------

void SaveDataBuffer::Load(DOnLoadSaveResult onResult) {
    if (_loadSaveHandler != nullptr) {
        // The handler takes over the callback and with it the duty to answer.
        _loadSaveHandler->Load(*this, std::move(onResult));
        return;
    }
    engine::Log::Error(std::string(LOG_TAG) + "Load: No load/save handler");
    // Answers false so that the caller is not left waiting.
    if (onResult) onResult(false);
}

// Works as Load does: with no handler the failure is logged and answered at once, and the values
// in memory stay as they are.
void SaveDataBuffer::Save(DOnLoadSaveResult onResult) {
    if (_loadSaveHandler != nullptr) {
        _loadSaveHandler->Save(*this, std::move(onResult));
        return;
    }
    engine::Log::Error(std::string(LOG_TAG) + "Save: No load/save handler");
    if (onResult) onResult(false);
}

}  // namespace BraskEngine::SaveData
