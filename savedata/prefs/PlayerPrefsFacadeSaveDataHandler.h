#pragma once

#include "savedata/backend/ISaveDataBackend.h"
#include "savedata/prefs/PlayerPrefsFacade.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace BraskEngine {

// The save data's default backend: the device store through PlayerPrefsFacade, so that every key a
// save-data group keeps on the device is indexed. Stateless and always accessible; Load answers true at
// once, Save writes the store to disk and then answers whether it could. Subscribing to the accessible-state event
// is a programming error (engine::NotImplementedError).
class PlayerPrefsFacade::SaveDataHandler final : public ISaveDataBackend {
public:
    static constexpr const char* SAVE_DATA_BACKEND_ID = "PlayerPrefsFacade";

    std::string _pSaveDataBackendId() const override { return SAVE_DATA_BACKEND_ID; }
    bool _pIsAccessible() const override { return true; }
    void Add_pOnAccessibleStateChanged(Action handler) override;
    void Remove_pOnAccessibleStateChanged(const Action& handler) override;

    bool HasKey(std::string_view key) override { return PlayerPrefsFacade::HasKey(key); }
    bool GetBool(std::string_view key, bool defaultValue) override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) override;
    int64_t GetLong(std::string_view key, int64_t defaultValue) override;
    uint64_t GetULong(std::string_view key, uint64_t defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    double GetDouble(std::string_view key, double defaultValue) override;
    // A null default answers null when the store holds no text under the key.
    std::optional<std::string> GetString(std::string_view key, const std::optional<std::string>& defaultValue) override;

    void SetBool(std::string_view key, bool value) override { PlayerPrefsFacade::SetBool(key, value); }
    void SetInt(std::string_view key, int32_t value) override { PlayerPrefsFacade::SetInt(key, value); }
    void SetLong(std::string_view key, int64_t value) override { PlayerPrefsFacade::SetLong(key, value); }
    void SetULong(std::string_view key, uint64_t value) override { PlayerPrefsFacade::SetULong(key, value); }
    void SetFloat(std::string_view key, float value) override { PlayerPrefsFacade::SetFloat(key, value); }
    void SetDouble(std::string_view key, double value) override { PlayerPrefsFacade::SetDouble(key, value); }
    // The device store keeps no null text: null is stored as the empty text.
    void SetString(std::string_view key, const std::optional<std::string>& value) override;

    void DeleteKey(std::string_view key) override { PlayerPrefsFacade::DeleteKey(key); }

    void Load(DOnLoadSaveResult onResult) override;
    void Save(DOnLoadSaveResult onResult) override;
};

}  // namespace BraskEngine
