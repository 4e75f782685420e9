#pragma once

#include "savedata/backend/ISaveDataBackend.h"
#include "savedata/group/SaveDataGroup.h"

#include "framework/core/RequestSource.h"

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/time/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class BraskDebugMenu;

namespace BraskEngine::SaveData {

// The program-wide entry to saved data: the group "global" (plain keys on the default backend), the named
// groups (keys prefixed with the group id on the default backend unless made with other parameters) and
// the default backend, the device store's PlayerPrefsFacade::SaveDataHandler unless replaced. Every typed
// read and write takes an optional group, none meaning "global".
//
// Its start-up hook loads every group when the application first opens and saves every group each time
// it closes. A load of all groups that fails is tried again at the next app open, and so is a group's
// backend change that failed (SaveDataGroup::RetryFailedBackendChange), so that one failure never locks the
// player out for the rest of the run.
//
// A logical exclusive-access lock lets one owner refuse every other writer: while it is held, writes,
// deletes, saves, loads and group creation are refused with the error "[SaveDataFacade] <operation>: Save
// data is locked!" (callbacks answer false, creation answers none); reads are never refused.
//   SaveDataFacade::SetFloat("SSFC_MV", 0.5f);
//   SaveDataGroupPtr events = SaveDataFacade::FindOrCreateSaveDataGroup("TEC");
//   events->SetString("TIMERS", text);
class SaveDataFacade {
public:
    static constexpr std::string_view LOG_TAG = "[SaveDataFacade] ";
    static constexpr const char* GLOBAL_GROUP_ID = "global";

    using BackendParams = SaveDataGroup::BackendParams;
    using DOnCreate = engine::Delegate<void(const SaveDataGroupPtr& group)>;

    SaveDataFacade() = delete;

    // ---- Typed access: none for the group is "global" ----------------------------------------------

    static bool GetBool(std::string_view key, bool defaultValue, const SaveDataGroupPtr& group = nullptr);
    static int32_t GetInt(std::string_view key, int32_t defaultValue, const SaveDataGroupPtr& group = nullptr);
    static int64_t GetLong(std::string_view key, int64_t defaultValue, const SaveDataGroupPtr& group = nullptr);
    static uint64_t GetULong(std::string_view key, uint64_t defaultValue, const SaveDataGroupPtr& group = nullptr);
    static float GetFloat(std::string_view key, float defaultValue, const SaveDataGroupPtr& group = nullptr);
    static double GetDouble(std::string_view key, double defaultValue, const SaveDataGroupPtr& group = nullptr);
    static std::optional<std::string> GetString(std::string_view key, const std::optional<std::string>& defaultValue,
                                                const SaveDataGroupPtr& group = nullptr);
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue,
                                        const SaveDataGroupPtr& group = nullptr);

    // Refused while locked.
    static void SetBool(std::string_view key, bool value, const SaveDataGroupPtr& group = nullptr);
    static void SetInt(std::string_view key, int32_t value, const SaveDataGroupPtr& group = nullptr);
    static void SetLong(std::string_view key, int64_t value, const SaveDataGroupPtr& group = nullptr);
    static void SetULong(std::string_view key, uint64_t value, const SaveDataGroupPtr& group = nullptr);
    static void SetFloat(std::string_view key, float value, const SaveDataGroupPtr& group = nullptr);
    static void SetDouble(std::string_view key, double value, const SaveDataGroupPtr& group = nullptr);
    static void SetString(std::string_view key, const std::optional<std::string>& value,
                          const SaveDataGroupPtr& group = nullptr);
    static void SetDateTime(std::string_view key, engine::DateTime value, const SaveDataGroupPtr& group = nullptr);

    static bool HasKey(std::string_view key, const SaveDataGroupPtr& group = nullptr);
    // Refused while locked.
    static void DeleteKey(std::string_view key, const SaveDataGroupPtr& group = nullptr);

    // ---- Every group ---------------------------------------------------------------------------------

    // Fires _pOnSave, then saves "global" and every named group; answers once, when every group has
    // answered, with whether all succeeded. Refused while locked.
    static void Save(DOnLoadSaveResult onResult);
    // Loads "global" and every named group; when all succeed, sets _pHasLoaded and fires _pOnLoaded before
    // answering. Refused while locked.
    static void Load(DOnLoadSaveResult onResult);
    // The lock holder's load.
    static void Load(const RequestSource& exclusiveAccessor, DOnLoadSaveResult onResult);
    // Deletes every listed key of the group, or of "global" and every named group for none; the groups
    // stay registered. Refused while locked.
    static void DeleteAll(const SaveDataGroupPtr& group = nullptr);
    // The lock holder's delete.
    static void DeleteAll(const RequestSource& exclusiveAccessor, const SaveDataGroupPtr& group = nullptr);
    // The group's key count (the key list's own key not counted), or the sum over every group for none.
    static int CountKeys(const SaveDataGroupPtr& group = nullptr);
    // The group's CopyTo, or that of "global" and then every named group for none.
    static void CopyTo(const std::shared_ptr<ISaveDataBackend>& copyToBackend, bool isPrefixKeysInCopyToBackend,
                       const SaveDataGroupPtr& group = nullptr);
    static void TriggerOnLoadedEvent();

    // ---- Groups --------------------------------------------------------------------------------------

    // The named group with that id, or none ("global" is not a named group).
    static SaveDataGroupPtr FindSaveDataGroup(std::string_view groupID);
    // On the default backend, keys prefixed.
    static SaveDataGroupPtr CreateSaveDataGroup(std::string_view groupID);
    // Refused while locked (none); an existing id is logged and its group answered; else the group is
    // constructed (and loads) and registered.
    static SaveDataGroupPtr CreateSaveDataGroup(std::string_view groupID, const BackendParams& backendParams,
                                                std::span<const BackendParams> backendHistory = {});
    static SaveDataGroupPtr FindOrCreateSaveDataGroup(std::string_view groupID, const DOnCreate& onCreate = {});
    // An existing group whose parameters differ moves to these; a missing one is created and handed to
    // onCreate. None when the creation was refused.
    static SaveDataGroupPtr FindOrCreateSaveDataGroup(std::string_view groupID, const BackendParams& backendParams,
                                                      std::span<const BackendParams> backendHistory,
                                                      const DOnCreate& onCreate = {});
    // Deletes every listed key of the group and forgets it. Refused while locked.
    static void DeleteSaveDataGroup(std::string_view groupID);

    // ---- Backends ------------------------------------------------------------------------------------

    static std::shared_ptr<ISaveDataBackend> _pDefaultBackend();
    // A backend other than the current default becomes the default; every group on the default backend
    // moves to it, migrating its data when the new one holds none.
    static void SetDefaultBackend(std::shared_ptr<ISaveDataBackend> backend);
    static void SetGlobalBackend(const BackendParams& backendParams);

    // ---- The exclusive-access lock ---------------------------------------------------------------------

    // True when the accessor holds the lock now (it was free, or it held it already).
    static bool RequestExclusiveAccess(const RequestSource& accessor);
    // True when the holder gave it back, or when it was free.
    static bool ReleaseExclusiveAccess(const RequestSource& accessor);
    static bool _pIsLocked();

    // ---- Events and state ------------------------------------------------------------------------------

    // Fired at the start of every save that is not refused, before any group saves: subscribers write their
    // pending values into it.
    static engine::Event<>& _pOnSave();
    // Fired after every successful load of all groups, before the caller's callback.
    static engine::Event<>& _pOnLoaded();
    // True after the first successful load of all groups; never reset.
    static bool _pHasLoaded();
    static std::shared_ptr<BraskDebugMenu> _pDebugMenu();
    static void _pDebugMenu(std::shared_ptr<BraskDebugMenu> debugMenu);

    // The start-up hook, before the first scene's objects are created: load at the first app open (and at
    // every later one until a load succeeds), retry failed backend changes at every app open, save at every
    // app close.
    static void InitOnLoad();

    // The group "global" of the running engine (made with the facade's state).
    static const SaveDataGroupPtr& GlobalData();

private:
    struct State;
    static std::optional<State>& StateSlot();
    static State& GetState();
    static void ResetStatics();
    static const SaveDataGroupPtr& GroupOrGlobal(const SaveDataGroupPtr& group);
    // Logs the refusal of a locked operation.
    static bool IsRefused(std::string_view operation);
    // Whether the holder's operation may run; logs why not.
    static bool IsHeldBy(const RequestSource& exclusiveAccessor, std::string_view operation);
    static void LoadAll(DOnLoadSaveResult onResult);
    static void DeleteAllUnlocked(const SaveDataGroupPtr& group);
    static void OnAppOpen();
    static void OnAppClose();

    static const bool _resetRegistered;
};

}  // namespace BraskEngine::SaveData
