/*
 * Answers the backend calls straight from the device store and keeps no state of its own. Types
 * the store handles itself go to DeviceStore, the others through PlayerPrefsUtils. Sets change the
 * store's values, and Save then writes them out, so a group has to call Save after its last set.
 */
#include "savedata/backend/SaveDataBackend_PlayerPrefs.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "utilities/prefs/PlayerPrefsUtils.h"

namespace BraskEngine::SaveData {

// A caller should ask _pIsAccessible first, which is always true here, and subscribe only when it
// is false; subscribing regardless ends in this exception.
void SaveDataBackend_PlayerPrefs::Add_pOnAccessibleStateChanged(Action /*handler*/) {
    throw engine::NotImplementedError("PlayerPrefs is always accessible");
}

void SaveDataBackend_PlayerPrefs::Remove_pOnAccessibleStateChanged(const Action& /*handler*/) {
    throw engine::NotImplementedError("PlayerPrefs is always accessible");
}

bool SaveDataBackend_PlayerPrefs::HasKey(std::string_view key) { return engine::DeviceStore::HasKey(key); }

bool SaveDataBackend_PlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    // Reading and writing a type must go through the same helper, since the stored form is the
    // helper's choice and not the store's own.
    return PlayerPrefsUtils::GetBool(key, defaultValue);
}
int32_t SaveDataBackend_PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return engine::DeviceStore::GetInt(key, defaultValue);
}
int64_t SaveDataBackend_PlayerPrefs::GetLong(std::string_view key, int64_t defaultValue) {
    return PlayerPrefsUtils::GetLong(key, defaultValue);
}
uint64_t SaveDataBackend_PlayerPrefs::GetULong(std::string_view key, uint64_t defaultValue) {
    return PlayerPrefsUtils::GetULong(key, defaultValue);
}
float SaveDataBackend_PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return engine::DeviceStore::GetFloat(key, defaultValue);
}
double SaveDataBackend_PlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    return PlayerPrefsUtils::GetDouble(key, defaultValue);
}

std::optional<std::string> SaveDataBackend_PlayerPrefs::GetString(std::string_view key,
                                                                  const std::optional<std::string>& defaultValue) {
    // The check up front lets a null default come back as null, and keeps a stored empty string
    // apart from a missing key.
    if (!engine::DeviceStore::HasKey(key)) return defaultValue;
    return engine::DeviceStore::GetString(key);
}

void SaveDataBackend_PlayerPrefs::SetBool(std::string_view key, bool value) { PlayerPrefsUtils::SetBool(key, value); }
void SaveDataBackend_PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    engine::DeviceStore::SetInt(key, value);
}
void SaveDataBackend_PlayerPrefs::SetLong(std::string_view key, int64_t value) {
    PlayerPrefsUtils::SetLong(key, value);
}
void SaveDataBackend_PlayerPrefs::SetULong(std::string_view key, uint64_t value) {
    PlayerPrefsUtils::SetULong(key, value);
}
void SaveDataBackend_PlayerPrefs::SetFloat(std::string_view key, float value) {
    engine::DeviceStore::SetFloat(key, value);
}
void SaveDataBackend_PlayerPrefs::SetDouble(std::string_view key, double value) {
    PlayerPrefsUtils::SetDouble(key, value);
}

void SaveDataBackend_PlayerPrefs::SetString(std::string_view key, const std::optional<std::string>& value) {
    if (value) {
        engine::DeviceStore::SetString(key, *value);
    } else {
        // After this HasKey is false and GetString answers whatever default it is given: a null
        // written here and read with the default "x" gives "x".
        engine::DeviceStore::DeleteKey(key);
    }
}

void SaveDataBackend_PlayerPrefs::DeleteKey(std::string_view key) { engine::DeviceStore::DeleteKey(key); }

// The callback runs before Load returns, so the caller must be ready for the answer when it calls.
void SaveDataBackend_PlayerPrefs::Load(DOnLoadSaveResult onResult) {
    if (onResult) onResult(true);
}

// Writes and answers within the call. A failure is logged even when the callback is empty, so it
// does not pass unnoticed.
void SaveDataBackend_PlayerPrefs::Save(DOnLoadSaveResult onResult) {
    const bool saved = engine::DeviceStore::Save();
    if (!saved) engine::Log::Error(std::string(LOG_TAG) + "Save: Failed to write the device store");
    if (onResult) onResult(saved);
}

}  // namespace BraskEngine::SaveData
