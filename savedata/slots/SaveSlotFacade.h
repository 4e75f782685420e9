#pragma once

#include "savedata/backend/ISaveDataBackend.h"
#include "savedata/group/SaveDataGroup.h"

#include "engine/core/Event.h"
#include "engine/time/DateTime.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine::SaveData {

// One save slot per player profile: slot N is the save-data group "slot" + N of the save-data facade.
// Only the current slot's group has a backend (the slot backend parameters, the device store with
// prefixed keys until the platform moves the slots to its cloud save); every other slot group that
// exists has none, so its data stays untouched in its backend while another profile plays. The current
// slot number ("SDF_CSI", -1 for none) and the numbers ever used ("SDF_SIL", "0|1") live in the device
// store.
//
// A load or a move of the current slot that fails leaves the slot not loaded until it is tried again:
// at the next slot change or forced refresh (SetCurrentSlot), at the platform's next login check
// (RetryFailedSlotLoad) and at the next app open (the save-data facade), rather than for the whole run.
//   SaveSlotFacade::SetCurrentSlot(0, true);
//   if (SaveSlotFacade::_pHasCurrentSlotLoaded()) coins = SaveSlotFacade::GetInt("CC_COINS", 0);
class SaveSlotFacade {
public:
    using BackendParams = SaveDataGroup::BackendParams;

    static constexpr std::string_view LOG_TAG = "[SaveSlotFacade] ";
    static constexpr const char* CURRENT_SLOT_KEY = "SDF_CSI";
    static constexpr const char* SLOT_LIST_KEY = "SDF_SIL";
    static constexpr char SLOT_LIST_SEPARATOR = '|';

    SaveSlotFacade() = delete;

    // ---- The current slot ------------------------------------------------------------------------

    static int32_t _pCurrentSlot();
    static int32_t _pCurrSlotIdx();
    static void _pCurrSlotIdx(int32_t slotIdx);
    // The current slot's group, created when missing; none without a current slot.
    static SaveDataGroupPtr _pCurrSlotData();
    // A current slot group exists, has loaded, and has no failed load waiting to be tried again.
    static bool _pHasCurrentSlotLoaded();
    static std::string _pSlotIdxListAsStr();
    static void _pSlotIdxListAsStr(const std::string& slotIdxListAsStr);
    static const std::vector<int32_t>& _pSlotIdxList();

    // Selects a slot (-1: none); the same slot again only when forced.
    static void SetCurrentSlot(int32_t newSlotIdx, bool forceChanged);
    // The current slot's group moves to these parameters, migrating its data when they hold none.
    static void SetBackend(const BackendParams& backendParams);
    // The backends a slot group created later passes through first (none: no history).
    static void SetBackendHistory(std::span<const BackendParams> backendHistory);
    // The current slot's failed load or move is tried again; answers whether there was one.
    static bool RetryFailedSlotLoad();

    static bool HasSlotData(int32_t slotIdx);
    // Deletes the slot's group with its listed keys, and forgets the number.
    static void DeleteSlotData(int32_t slotIdx);
    // The current slot's group's save; false without one.
    static void SaveCurrentSlot(DOnLoadSaveResult onResult);

    // ---- Typed access on the current slot: defaults and nothing without one ------------------------

    static bool HasKey(std::string_view key);
    static bool GetBool(std::string_view key, bool defaultValue);
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static int64_t GetLong(std::string_view key, int64_t defaultValue);
    static uint64_t GetULong(std::string_view key, uint64_t defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static double GetDouble(std::string_view key, double defaultValue);
    static std::optional<std::string> GetString(std::string_view key, const std::optional<std::string>& defaultValue);
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue);
    static void SetBool(std::string_view key, bool value);
    static void SetInt(std::string_view key, int32_t value);
    static void SetLong(std::string_view key, int64_t value);
    static void SetULong(std::string_view key, uint64_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetDouble(std::string_view key, double value);
    static void SetString(std::string_view key, const std::optional<std::string>& value);
    static void SetDateTime(std::string_view key, engine::DateTime value);
    static void DeleteAll();
    static void DeleteKey(std::string_view key);

    // ---- Events ------------------------------------------------------------------------------------

    // The current slot's group starts a save.
    static engine::Event<>& OnSaveCurrentSlot();
    // The result of every save of the current slot's group.
    static engine::Event<bool>& OnSaveCurrentSlotResult();
    // The current slot's group has loaded (after a slot change, and after each move to another backend).
    static engine::Event<>& OnCurrentSlotLoaded();

    // ---- Internal steps ----------------------------------------------------------------------------

    // "slot" and the number.
    static std::string SlotGroupId(int32_t slotIdx);
    // NULL and false below 0; the slot parameters for the current slot; NO_BACKEND for any other.
    static bool GetBackendParamsForSlot(int32_t slotIdx, BackendParams& backendParams);
    static SaveDataGroupPtr FindSlotData(int32_t slotIdx);
    static SaveDataGroupPtr CreateSlotData(int32_t slotIdx);
    static SaveDataGroupPtr FindOrCreateSlotData(int32_t slotIdx);
    static void EnsureSlotData(int32_t slotIdx);
    static void RefreshSlotBackend(int32_t slotIdx);
    static void OnBackendChanged();
    static void OnCurrentSlotChanged(int32_t oldSlotIdx);
    static void AttachLoadSaveEvents(const SaveDataGroupPtr& slotData);
    static void DetachLoadSaveEvents(const SaveDataGroupPtr& slotData);
    static void RememberSlotIdx(int32_t slotIdx);
    static void ForgetSlotIdx(int32_t slotIdx);
    static void SaveSlotIdxList();
    static void InitSlotIdxList();
    // The relays from the current group's events to the slot events (the events hold the relays' names).
    static void RaiseOnSaveCurrentSlot();
    static void RaiseOnSaveCurrentSlotResult(bool success);
    static void RaiseOnCurrentSlotLoaded();

private:
    struct State;
    static std::optional<State>& StateSlot();
    static State& GetState();
    static void ResetStatics();
    // The group made by `make` (groupId, parameters) with the slot's parameters; none (logged under
    // `operation`) for a slot below 0.
    template <class Make>
    static SaveDataGroupPtr MakeSlotData(int32_t slotIdx, std::string_view operation, const Make& make);

    static const bool _resetRegistered;
};

}  // namespace BraskEngine::SaveData
