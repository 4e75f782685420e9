/*
 * Gives the program one static entry to its save data: keyed reads and writes go to the group
 * passed in, or to "global" when there is none. Saving and loading run over a copy of the group
 * list and join the groups' answers into one. The mutable state sits in a single lazily built
 * State, which ResetStatics drops as a whole. An exclusive accessor can lock the data; setters,
 * Save and the plain Load and DeleteAll are then refused while typed reads go on. The start-up
 * hook ties loading to app open and saving to app close.
 */
#include "savedata/facade/SaveDataFacade.h"

#include "savedata/prefs/PlayerPrefsFacadeSaveDataHandler.h"

#include "engine/core/Log.h"
#include "engine/runtime/StartupHooks.h"
#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/lifecycle/AppOpenCloseEvents.h"
#include "framework/startup/JobCounter.h"
#include "framework/startup/RunStatics.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace BraskEngine::SaveData {

// Held as one object so that a reset drops the groups, the lock, the event subscribers and the
// flags together, with no field left over from the previous run.
struct SaveDataFacade::State {
    std::shared_ptr<ISaveDataBackend> defaultBackend;
    SaveDataGroupPtr globalData;
    // The named groups, in the order they were made.
    std::vector<SaveDataGroupPtr> extGroups;
    // The ID and group of the last successful FindSaveDataGroup; the two must change together.
    std::string cachedGroupID;
    SaveDataGroupPtr cachedGroup;
    engine::Event<> onSave;
    engine::Event<> onLoaded;
    // Null means unlocked, which is why a null accessor can never be granted the lock.
    RequestSource exclusiveAccessor;
    // Set by a load in which every group succeeded; a later failed load does not clear it.
    bool hasLoaded = false;
    bool isHookedToAppEvents = false;
    std::shared_ptr<BraskDebugMenu> debugMenu;
};

// The initializer registers the reset during static initialization; the comma expression only
// turns the call into a bool.
const bool SaveDataFacade::_resetRegistered = (RunStatics::Register(&SaveDataFacade::ResetStatics), true);

namespace {

// One save or load of every group: the groups' answers joined into one result, answered once the pass
// itself and every group have ended their jobs.
class Pass {
public:
    // The counter's action captures this, so a Pass must stay at one address; Run keeps it in a
    // shared_ptr for that reason.
    explicit Pass(DOnLoadSaveResult onAllAnswered)
        : _onAllAnswered(std::move(onAllAnswered)), _jobs(JobCounter::Action([this] {
              if (_onAllAnswered) _onAllAnswered(_result);
          })) {}

    static void Run(const std::vector<SaveDataGroupPtr>& groups, void (SaveDataGroup::*operation)(DOnLoadSaveResult),
                    DOnLoadSaveResult onAllAnswered) {
        const auto pass = std::make_shared<Pass>(std::move(onAllAnswered));
        // The pass holds a job of its own while it starts the groups. Without it, a group
        // answering at once would bring the count to zero and report the result before the next
        // group had begun. With two such groups the count runs 1, 2, 1, 2, 1 and reaches 0 only at
        // the closing EndJob.
        pass->_jobs.BeginJob();
        for (const SaveDataGroupPtr& group : groups) {
            pass->_jobs.BeginJob();
            ((*group).*operation)(DOnLoadSaveResult([pass](bool success) {
                // The answer is merged before the job ends, because the last EndJob is what
                // reports the result. One false makes the whole pass false. The captured pointer
                // keeps the pass alive until its groups have answered, and each group must answer
                // exactly once or the count goes wrong.
                pass->_result = pass->_result && success;
                pass->_jobs.EndJob();
            }));
        }
        pass->_jobs.EndJob();
    }

private:
    DOnLoadSaveResult _onAllAnswered;
    // Starts as true so that the first answer decides; a pass over no groups would succeed.
    bool _result = true;
    JobCounter _jobs;
};

}  // namespace

// A function-local static is built on first use, so other files may reach the facade during their
// own static initialization. The optional lets the state be destroyed and built anew.
std::optional<SaveDataFacade::State>& SaveDataFacade::StateSlot() {
    static std::optional<State> state;
    return state;
}

// The state exists before "global" is made: the group resolves the default backend while it is constructed.
SaveDataFacade::State& SaveDataFacade::GetState() {
    std::optional<State>& slot = StateSlot();
    if (!slot) {
        // Filling the slot first means that a nested GetState call, made while "global" is
        // constructed, finds it and does not build a second state.
        slot.emplace();
        slot->defaultBackend = std::make_shared<PlayerPrefsFacade::SaveDataHandler>();
        slot->globalData = std::make_shared<SaveDataGroup>(GLOBAL_GROUP_ID, BackendParams::DEFAULT_GLOBAL);
    }
    return *slot;
}

// References obtained from GetState, GlobalData or the event accessors dangle after this; the next
// access builds a fresh state.
void SaveDataFacade::ResetStatics() { StateSlot().reset(); }

const SaveDataGroupPtr& SaveDataFacade::GlobalData() { return GetState().globalData; }

// The result refers to the argument or to the state's own pointer, so it is meant for immediate
// use and not for keeping.
const SaveDataGroupPtr& SaveDataFacade::GroupOrGlobal(const SaveDataGroupPtr& group) {
    return group ? group : GlobalData();
}

namespace {

// "global" first, then every named group; a copy, so that the groups may be made and deleted meanwhile.
std::vector<SaveDataGroupPtr> AllGroups(const SaveDataGroupPtr& globalData,
                                        const std::vector<SaveDataGroupPtr>& extGroups) {
    std::vector<SaveDataGroupPtr> groups{globalData};
    groups.insert(groups.end(), extGroups.begin(), extGroups.end());
    return groups;
}

}  // namespace

// ---- The lock -----------------------------------------------------------------------------------

bool SaveDataFacade::_pIsLocked() { return !GetState().exclusiveAccessor.IsNull(); }

// True means the caller must stop. The lock holder is refused here too, since these calls carry no
// accessor; it has to use the overloads that take one, or release the lock first.
bool SaveDataFacade::IsRefused(std::string_view operation) {
    if (!_pIsLocked()) return false;
    engine::Log::Error(std::string(LOG_TAG) + std::string(operation) + ": Save data is locked!");
    return true;
}

// Stricter than a check for somebody else's lock: the call also fails when nobody holds the lock,
// so an accessor must request access before it uses these overloads.
bool SaveDataFacade::IsHeldBy(const RequestSource& exclusiveAccessor, std::string_view operation) {
    const State& state = GetState();
    if (state.exclusiveAccessor.IsNull()) {
        engine::Log::Error(std::string(LOG_TAG) + std::string(operation) + ": Save data is not locked!");
        return false;
    }
    if (!(state.exclusiveAccessor == exclusiveAccessor)) {
        engine::Log::Error(std::string(LOG_TAG) + std::string(operation) + ": Save data is locked to another accessor");
        return false;
    }
    return true;
}

bool SaveDataFacade::RequestExclusiveAccess(const RequestSource& accessor) {
    if (accessor.IsNull()) {
        engine::Log::Error(std::string(LOG_TAG) + "RequestExclusiveAccess: Null accessor");
        return false;
    }
    State& state = GetState();
    // Asking again succeeds for the holder but is not counted, so one release frees the lock
    // however often it was requested.
    if (!state.exclusiveAccessor.IsNull()) return state.exclusiveAccessor == accessor;
    state.exclusiveAccessor = accessor;
    return true;
}

bool SaveDataFacade::ReleaseExclusiveAccess(const RequestSource& accessor) {
    if (accessor.IsNull()) {
        engine::Log::Error(std::string(LOG_TAG) + "ReleaseExclusiveAccess: Null accessor");
        return false;
    }
    State& state = GetState();
    // Releasing an unlocked store counts as success; only a lock held by another accessor gives
    // false and stays in place.
    if (state.exclusiveAccessor.IsNull()) return true;
    if (!(state.exclusiveAccessor == accessor)) return false;
    state.exclusiveAccessor = RequestSource();
    return true;
}

// ---- Typed access -------------------------------------------------------------------------------

bool SaveDataFacade::GetBool(std::string_view key, bool defaultValue, const SaveDataGroupPtr& group) {
    // Typed reads do not look at the lock, so they work while another accessor holds it.
    return GroupOrGlobal(group)->GetBool(key, defaultValue);
}
int32_t SaveDataFacade::GetInt(std::string_view key, int32_t defaultValue, const SaveDataGroupPtr& group) {
    return GroupOrGlobal(group)->GetInt(key, defaultValue);
}
int64_t SaveDataFacade::GetLong(std::string_view key, int64_t defaultValue, const SaveDataGroupPtr& group) {
    return GroupOrGlobal(group)->GetLong(key, defaultValue);
}
uint64_t SaveDataFacade::GetULong(std::string_view key, uint64_t defaultValue, const SaveDataGroupPtr& group) {
    return GroupOrGlobal(group)->GetULong(key, defaultValue);
}
float SaveDataFacade::GetFloat(std::string_view key, float defaultValue, const SaveDataGroupPtr& group) {
    return GroupOrGlobal(group)->GetFloat(key, defaultValue);
}
double SaveDataFacade::GetDouble(std::string_view key, double defaultValue, const SaveDataGroupPtr& group) {
    return GroupOrGlobal(group)->GetDouble(key, defaultValue);
}
std::optional<std::string> SaveDataFacade::GetString(std::string_view key,
                                                     const std::optional<std::string>& defaultValue,
                                                     const SaveDataGroupPtr& group) {
    return GroupOrGlobal(group)->GetString(key, defaultValue);
}
engine::DateTime SaveDataFacade::GetDateTime(std::string_view key, engine::DateTime defaultValue,
                                             const SaveDataGroupPtr& group) {
    return GroupOrGlobal(group)->GetDateTime(key, defaultValue);
}

void SaveDataFacade::SetBool(std::string_view key, bool value, const SaveDataGroupPtr& group) {
    // The lock is checked before the group is resolved. A refused write is dropped and shows only
    // in the log, as setters return nothing.
    if (!IsRefused("SetBool")) GroupOrGlobal(group)->SetBool(key, value);
}
void SaveDataFacade::SetInt(std::string_view key, int32_t value, const SaveDataGroupPtr& group) {
    if (!IsRefused("SetInt")) GroupOrGlobal(group)->SetInt(key, value);
}
void SaveDataFacade::SetLong(std::string_view key, int64_t value, const SaveDataGroupPtr& group) {
    if (!IsRefused("SetLong")) GroupOrGlobal(group)->SetLong(key, value);
}
void SaveDataFacade::SetULong(std::string_view key, uint64_t value, const SaveDataGroupPtr& group) {
    if (!IsRefused("SetULong")) GroupOrGlobal(group)->SetULong(key, value);
}
void SaveDataFacade::SetFloat(std::string_view key, float value, const SaveDataGroupPtr& group) {
    if (!IsRefused("SetFloat")) GroupOrGlobal(group)->SetFloat(key, value);
}
void SaveDataFacade::SetDouble(std::string_view key, double value, const SaveDataGroupPtr& group) {
    if (!IsRefused("SetDouble")) GroupOrGlobal(group)->SetDouble(key, value);
}
void SaveDataFacade::SetString(std::string_view key, const std::optional<std::string>& value,
                               const SaveDataGroupPtr& group) {
    if (!IsRefused("SetString")) GroupOrGlobal(group)->SetString(key, value);
}
void SaveDataFacade::SetDateTime(std::string_view key, engine::DateTime value, const SaveDataGroupPtr& group) {
    if (!IsRefused("SetDateTime")) GroupOrGlobal(group)->SetDateTime(key, value);
}

bool SaveDataFacade::HasKey(std::string_view key, const SaveDataGroupPtr& group) {
    return GroupOrGlobal(group)->HasKey(key);
}

void SaveDataFacade::DeleteKey(std::string_view key, const SaveDataGroupPtr& group) {
    if (!IsRefused("DeleteKey")) GroupOrGlobal(group)->DeleteKey(key);
}

// ---- Every group --------------------------------------------------------------------------------

void SaveDataFacade::Save(DOnLoadSaveResult onResult) {
    // A refusal still answers the callback, so a caller waiting for the result is not left
    // hanging.
    if (IsRefused("Save")) {
        if (onResult) onResult(false);
        return;
    }
    // Raised before the groups are saved, so that values written by subscribers go into this save.
    // The group list is read afterwards and therefore includes groups they create.
    _pOnSave().Raise();
    const State& state = GetState();
    Pass::Run(AllGroups(state.globalData, state.extGroups), &SaveDataGroup::Save, std::move(onResult));
}

void SaveDataFacade::Load(DOnLoadSaveResult onResult) {
    if (IsRefused("Load")) {
        if (onResult) onResult(false);
        return;
    }
    LoadAll(std::move(onResult));
}

void SaveDataFacade::Load(const RequestSource& exclusiveAccessor, DOnLoadSaveResult onResult) {
    // Lets the holder load while the plain overload is refused to everyone.
    if (!IsHeldBy(exclusiveAccessor, "Load")) {
        if (onResult) onResult(false);
        return;
    }
    LoadAll(std::move(onResult));
}

void SaveDataFacade::LoadAll(DOnLoadSaveResult onResult) {
    const State& state = GetState();
    Pass::Run(AllGroups(state.globalData, state.extGroups), &SaveDataGroup::Load,
              DOnLoadSaveResult([onResult = std::move(onResult)](bool success) {
                  // The flag is set before the event and the event is raised before the caller's
                  // answer, so subscribers already see the data as loaded. State is fetched anew
                  // because the answer may come after a reset, when an earlier reference would
                  // dangle. If one group fails, neither the flag nor the event is touched.
                  if (success) {
                      GetState().hasLoaded = true;
                      _pOnLoaded().Raise();
                  }
                  if (onResult) onResult(success);
              }));
}

void SaveDataFacade::DeleteAll(const SaveDataGroupPtr& group) {
    if (!IsRefused("DeleteAll")) DeleteAllUnlocked(group);
}

void SaveDataFacade::DeleteAll(const RequestSource& exclusiveAccessor, const SaveDataGroupPtr& group) {
    if (IsHeldBy(exclusiveAccessor, "DeleteAll")) DeleteAllUnlocked(group);
}

// Makes no lock check itself; callers must have done it. Unlike in typed access, a null group here
// means "global" and all named groups, not just "global".
void SaveDataFacade::DeleteAllUnlocked(const SaveDataGroupPtr& group) {
    if (group) {
        group->DeleteAll();
        return;
    }
    const State& state = GetState();
    for (const SaveDataGroupPtr& each : AllGroups(state.globalData, state.extGroups)) each->DeleteAll();
}

// A null group gives the sum over "global" and the named groups.
int SaveDataFacade::CountKeys(const SaveDataGroupPtr& group) {
    if (group) return group->CountKeys();
    const State& state = GetState();
    int count = 0;
    for (const SaveDataGroupPtr& each : AllGroups(state.globalData, state.extGroups)) count += each->CountKeys();
    return count;
}

void SaveDataFacade::CopyTo(const std::shared_ptr<ISaveDataBackend>& copyToBackend, bool isPrefixKeysInCopyToBackend,
                            const SaveDataGroupPtr& group) {
    if (group) {
        group->CopyTo(copyToBackend, isPrefixKeysInCopyToBackend);
        return;
    }
    // The same target and prefix setting are handed to each group in turn, "global" first and then
    // the named ones in order of creation.
    const State& state = GetState();
    for (const SaveDataGroupPtr& each : AllGroups(state.globalData, state.extGroups)) {
        each->CopyTo(copyToBackend, isPrefixKeysInCopyToBackend);
    }
}

// Raises the event without loading and leaves the loaded flag alone, so OnAppOpen would still
// load.
void SaveDataFacade::TriggerOnLoadedEvent() { _pOnLoaded().Raise(); }

// ---- Groups -------------------------------------------------------------------------------------

SaveDataGroupPtr SaveDataFacade::FindSaveDataGroup(std::string_view groupID) {
    State& state = GetState();
    // The pointer is tested as well as the ID, because an empty groupID would otherwise match the
    // empty cache and return null before the list is searched.
    if (state.cachedGroup && state.cachedGroupID == groupID) return state.cachedGroup;
    const auto found = std::find_if(state.extGroups.begin(), state.extGroups.end(),
                                    [groupID](const SaveDataGroupPtr& group) { return group->_pGroupId() == groupID; });
    // A miss leaves the cached group in place. Only named groups are searched, so "global" is not
    // found through this method.
    if (found == state.extGroups.end()) return nullptr;
    state.cachedGroupID = std::string(groupID);
    state.cachedGroup = *found;
    return *found;
}

SaveDataGroupPtr SaveDataFacade::CreateSaveDataGroup(std::string_view groupID) {
    return CreateSaveDataGroup(groupID, BackendParams::DEFAULT_GROUP);
}

SaveDataGroupPtr SaveDataFacade::CreateSaveDataGroup(std::string_view groupID, const BackendParams& backendParams,
                                                     std::span<const BackendParams> backendHistory) {
    // While locked the result is null, so callers must test it.
    if (IsRefused("CreateSaveDataGroup")) return nullptr;
    // An existing group is returned with the backend it has; the parameters passed in are ignored,
    // unlike in FindOrCreateSaveDataGroup.
    if (SaveDataGroupPtr existing = FindSaveDataGroup(groupID)) {
        engine::Log::Error(std::string(LOG_TAG) + "CreateSaveDataGroup: Group already exists:" + std::string(groupID));
        return existing;
    }
    auto group = std::make_shared<SaveDataGroup>(std::string(groupID), backendParams, backendHistory);
    GetState().extGroups.push_back(group);
    return group;
}

SaveDataGroupPtr SaveDataFacade::FindOrCreateSaveDataGroup(std::string_view groupID, const DOnCreate& onCreate) {
    return FindOrCreateSaveDataGroup(groupID, BackendParams::DEFAULT_GROUP, {}, onCreate);
}

SaveDataGroupPtr SaveDataFacade::FindOrCreateSaveDataGroup(std::string_view groupID, const BackendParams& backendParams,
                                                           std::span<const BackendParams> backendHistory,
                                                           const DOnCreate& onCreate) {
    if (SaveDataGroupPtr existing = FindSaveDataGroup(groupID)) {
        // The existing group is moved to the requested backend only if the parameters differ. The
        // backend history and onCreate apply to a new group alone.
        if (!BackendParams::Equals(existing->_pBackendParams(), backendParams)) existing->SetBackend(backendParams);
        return existing;
    }
    SaveDataGroupPtr created = CreateSaveDataGroup(groupID, backendParams, backendHistory);
    // Creation yields null while save data is locked, and onCreate must not be handed that.
    if (created && onCreate) onCreate(created);
    return created;
}

void SaveDataFacade::DeleteSaveDataGroup(std::string_view groupID) {
    if (_pIsLocked()) {
        engine::Log::Error(std::string(LOG_TAG) + "Save data is locked!");
        return;
    }
    // A shared pointer of its own, so the group stays alive while the list and the cache let go of
    // it below.
    const SaveDataGroupPtr group = FindSaveDataGroup(groupID);
    if (!group) return;
    group->DeleteAll();
    State& state = GetState();
    std::erase(state.extGroups, group);
    // The lookup above has just cached this group; left there, a later find for the same ID would
    // return the deleted group.
    if (state.cachedGroup == group) {
        state.cachedGroup.reset();
        state.cachedGroupID.clear();
    }
}

// ---- Backends -----------------------------------------------------------------------------------

std::shared_ptr<ISaveDataBackend> SaveDataFacade::_pDefaultBackend() { return GetState().defaultBackend; }

void SaveDataFacade::SetDefaultBackend(std::shared_ptr<ISaveDataBackend> backend) {
    State& state = GetState();
    // Setting the same backend again is ignored, so the groups are not told of a change that did
    // not happen.
    if (backend == state.defaultBackend) return;
    // Stored before the groups are told, so that a group asking for the default backend gets the
    // new one.
    state.defaultBackend = std::move(backend);
    for (const SaveDataGroupPtr& group : AllGroups(state.globalData, state.extGroups)) {
        group->OnDefaultBackendChanged();
    }
}

void SaveDataFacade::SetGlobalBackend(const BackendParams& backendParams) { GlobalData()->SetBackend(backendParams); }

// ---- Events and state ---------------------------------------------------------------------------

engine::Event<>& SaveDataFacade::_pOnSave() { return GetState().onSave; }
engine::Event<>& SaveDataFacade::_pOnLoaded() { return GetState().onLoaded; }
bool SaveDataFacade::_pHasLoaded() { return GetState().hasLoaded; }
std::shared_ptr<BraskDebugMenu> SaveDataFacade::_pDebugMenu() { return GetState().debugMenu; }
void SaveDataFacade::_pDebugMenu(std::shared_ptr<BraskDebugMenu> debugMenu) {
    GetState().debugMenu = std::move(debugMenu);
}

// ---- The start-up hook --------------------------------------------------------------------------

void SaveDataFacade::InitOnLoad() {
    State& state = GetState();
    // Prevents a second subscription, which would make one app close save twice. The flag lives in
    // State, so after a reset this method subscribes again.
    if (state.isHookedToAppEvents) return;
    state.isHookedToAppEvents = true;
    // If the app open was handled before the subscription below, loading starts here and does not
    // wait for the next one.
    if (AppOpenCloseEvents::_pHasHandledAppOpen()) {
        engine::Log::Error(std::string(LOG_TAG) + "InitOnLoad: Unexpected already handled app open");
        Load({});
    }
    AppOpenCloseEvents::_pOnAppOpen().Subscribe(&SaveDataFacade::OnAppOpen);
    AppOpenCloseEvents::_pOnAppClose().Subscribe(&SaveDataFacade::OnAppClose);
}

// Every group existing at the first app open loads there; a failed load, and a group's failed backend
// change, are tried again at the next app open rather than never in this run.
void SaveDataFacade::OnAppOpen() {
    // Skipped once a load has succeeded, so reopening the app does not load again. The load may
    // still be running when the loop below starts, as nothing here waits for its answer.
    if (!_pHasLoaded()) Load({});
    const State& state = GetState();
    for (const SaveDataGroupPtr& group : AllGroups(state.globalData, state.extGroups)) {
        group->RetryFailedBackendChange();
    }
}

// No callback is passed, so a failure is not handled here; under a lock the save is refused and
// logged.
void SaveDataFacade::OnAppClose() { Save({}); }

ENGINE_STARTUP_HOOK(BeforeSceneLoad, SaveDataFacade::InitOnLoad)

}  // namespace BraskEngine::SaveData
