#pragma once

#include "savedata/backend/ISaveDataBackend.h"

#include <string>
#include <string_view>

namespace BraskEngine::SaveData {

// Every key straight in the device store, one store entry per key, not listed in the device-store index:
// integers, floats and strings as the store keeps them, the other types by PlayerPrefsUtils (a bool as
// 1 or 0, the wide numbers as invariant text). Writes reach the disk at Save; Load has nothing to read.
//   group->SetBackend(BackendParams::NonDefaultBackend(std::make_shared<SaveDataBackend_PlayerPrefs>(), true));
class SaveDataBackend_PlayerPrefs final : public ISaveDataBackend {
public:
    static constexpr std::string_view LOG_TAG = "[SaveDataBackend_PlayerPrefs] ";
    static constexpr const char* SAVE_DATA_BACKEND_ID = "PlayerPrefs";

    std::string _pSaveDataBackendId() const override { return SAVE_DATA_BACKEND_ID; }
    bool _pIsAccessible() const override { return true; }
    // Throws engine::NotImplementedError: the device store is always accessible.
    void Add_pOnAccessibleStateChanged(Action handler) override;
    void Remove_pOnAccessibleStateChanged(const Action& handler) override;

    bool HasKey(std::string_view key) override;
    bool GetBool(std::string_view key, bool defaultValue) override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) override;
    int64_t GetLong(std::string_view key, int64_t defaultValue) override;
    uint64_t GetULong(std::string_view key, uint64_t defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    double GetDouble(std::string_view key, double defaultValue) override;
    // A key that is missing gives the default; the store holds no null string.
    std::optional<std::string> GetString(std::string_view key, const std::optional<std::string>& defaultValue) override;
    void SetBool(std::string_view key, bool value) override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetLong(std::string_view key, int64_t value) override;
    void SetULong(std::string_view key, uint64_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetDouble(std::string_view key, double value) override;
    // A null string deletes the key.
    void SetString(std::string_view key, const std::optional<std::string>& value) override;
    void DeleteKey(std::string_view key) override;

    // True at once.
    void Load(DOnLoadSaveResult onResult) override;
    // Writes the store to disk, then answers whether that worked.
    void Save(DOnLoadSaveResult onResult) override;
};

}  // namespace BraskEngine::SaveData
