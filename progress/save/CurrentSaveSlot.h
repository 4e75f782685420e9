#pragma once

#include "savedata/group/SaveDataGroup.h"

#include "engine/core/Event.h"
#include "engine/time/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The save slot that the player's progress lives in: typed access to the slot's save-data group and the
// event raised each time that group has finished loading (after it moved to another backend), on which the
// progress reads itself again. The current slot is the save slots' current one (SaveSlotFacade: the
// logged-in profile's, on the backend the slots give it); while none is current it is the save-data
// facade's group "slot0" as it is, made at the first access on the default backend with prefixed keys
// (device key "slot0_CC_COINS").
// Without a group (the facade refuses to make one while it is locked) reads answer their defaults and
// writes do nothing. The operations call the group directly, as every reader of a slot does.
//   CurrentSaveSlot::SetULong("CC_COINS", coins);
//   CurrentSaveSlot::OnCurrentSlotLoaded().Subscribe({this, &ControllerCollections::SessionStart});
class CurrentSaveSlot {
public:
    static constexpr const char* SLOT_GROUP_ID = "slot0";

    CurrentSaveSlot() = delete;

    // The current slot's group, made when missing; none when the facade refused it.
    static BraskEngine::SaveData::SaveDataGroupPtr _pCurrSlotData();

    static bool HasKey(std::string_view key);
    static bool GetBool(std::string_view key, bool defaultValue);
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static int64_t GetLong(std::string_view key, int64_t defaultValue);
    static uint64_t GetULong(std::string_view key, uint64_t defaultValue);
    static std::optional<std::string> GetString(std::string_view key, const std::optional<std::string>& defaultValue);
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue);

    static void SetBool(std::string_view key, bool value);
    static void SetInt(std::string_view key, int32_t value);
    static void SetLong(std::string_view key, int64_t value);
    static void SetULong(std::string_view key, uint64_t value);
    static void SetString(std::string_view key, const std::optional<std::string>& value);
    static void SetDateTime(std::string_view key, engine::DateTime value);

    // The current slot's group has loaded.
    static engine::Event<>& OnCurrentSlotLoaded();

private:
    static void OnGroupLoaded();
    static void ResetStatics();

    static const bool _resetRegistered;
};
