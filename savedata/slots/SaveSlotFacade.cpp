/*
 * Maps slot numbers to save data groups, and keeps the current slot's number and the list of known
 * numbers in stored values. The configured backend is meant for the current slot; a slot that
 * stops being current is switched to NO_BACKEND. Typed reads and writes go to the current slot's
 * group, whose save and load events are raised again here, so subscribers need not follow slot
 * changes. All state is built on first use and dropped by ResetStatics().
 */
#include "savedata/slots/SaveSlotFacade.h"

#include "savedata/facade/SaveDataFacade.h"
#include "savedata/slots/StoredList.h"

#include "framework/startup/RunStatics.h"

#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/text/InvariantText.h"
#include "utilities/prefs/PlayerPrefsValue.h"

#include <algorithm>
#include <utility>

namespace BraskEngine::SaveData {

namespace {

int32_t ReadInt(std::string_view key, int32_t defaultValue) { return engine::DeviceStore::GetInt(key, defaultValue); }
void WriteInt(std::string_view key, int32_t value) { engine::DeviceStore::SetInt(key, value); }

}  // namespace

// Everything that changes at run time sits in this one object, so that a single reset also drops
// the cached values and the event subscribers.
struct SaveSlotFacade::State {
    BackendParams backendParams = BackendParams::DEFAULT_GROUP;
    std::vector<BackendParams> backendHistory;
    // The -1 lies in the negative range, which the methods below treat as no slot.
    PlayerPrefsValue<int32_t> currSlotIdx{CURRENT_SLOT_KEY, &ReadInt, &WriteInt, -1, true};
    PlayerPrefsValue<std::string> slotIdxListAsStr = StoredList::MakeCachedText(SLOT_LIST_KEY);
    // Unset means the stored text has not been parsed yet; set but empty means that no slot is
    // known.
    std::optional<std::vector<int32_t>> slotIdxList;
    engine::Event<> onSaveCurrentSlot;
    engine::Event<bool> onSaveCurrentSlotResult;
    engine::Event<> onCurrentSlotLoaded;
};

const bool SaveSlotFacade::_resetRegistered = (RunStatics::Register(&SaveSlotFacade::ResetStatics), true);

std::optional<SaveSlotFacade::State>& SaveSlotFacade::StateSlot() {
    static std::optional<State> state;
    return state;
}

SaveSlotFacade::State& SaveSlotFacade::GetState() {
    std::optional<State>& state = StateSlot();
    // The state is built again on the first access after a reset, so a reference taken from it
    // must not be kept across ResetStatics().
    if (!state) state.emplace();
    return *state;
}

void SaveSlotFacade::ResetStatics() { StateSlot().reset(); }

// ---- The current slot ---------------------------------------------------------------------------

int32_t SaveSlotFacade::_pCurrentSlot() { return _pCurrSlotIdx(); }
int32_t SaveSlotFacade::_pCurrSlotIdx() { return GetState().currSlotIdx._pValue(); }
void SaveSlotFacade::_pCurrSlotIdx(int32_t slotIdx) { GetState().currSlotIdx._pValue(slotIdx); }

SaveDataGroupPtr SaveSlotFacade::_pCurrSlotData() {
    const int32_t current = _pCurrSlotIdx();
    // Reading the current slot's data can create its group and add its number to the stored list.
    // A negative number gives null.
    return current < 0 ? nullptr : FindOrCreateSlotData(current);
}

bool SaveSlotFacade::_pHasCurrentSlotLoaded() {
    const SaveDataGroupPtr group = _pCurrSlotData();
    // A loaded group does not count while its last backend change stands as failed.
    return group && group->_pHasLoaded() && !group->_pHasFailedBackendChange();
}

std::string SaveSlotFacade::_pSlotIdxListAsStr() { return GetState().slotIdxListAsStr._pValue(); }
// Changes the text only. A list that is already parsed is not read again from it, so callers
// inside the class change slotIdxList first and then write the text.
void SaveSlotFacade::_pSlotIdxListAsStr(const std::string& slotIdxListAsStr) {
    GetState().slotIdxListAsStr._pValue(slotIdxListAsStr);
}

const std::vector<int32_t>& SaveSlotFacade::_pSlotIdxList() {
    // InitSlotIdxList() sets the list even when the text gives no numbers, which is what makes the
    // dereference below valid.
    if (!GetState().slotIdxList) InitSlotIdxList();
    return *GetState().slotIdxList;
}

void SaveSlotFacade::SetCurrentSlot(int32_t newSlotIdx, bool forceChanged) {
    const int32_t oldSlotIdx = _pCurrSlotIdx();
    if (newSlotIdx == oldSlotIdx && !forceChanged) return;
    // The new number has to be stored before the change is handled, because the refresh picks each
    // slot's backend by comparing with the stored number. Going from 1 to 2, slot 1 is then seen
    // as not current and gets NO_BACKEND, while slot 2 gets the configured backend.
    _pCurrSlotIdx(newSlotIdx);
    OnCurrentSlotChanged(oldSlotIdx);
}

void SaveSlotFacade::OnCurrentSlotChanged(int32_t oldSlotIdx) {
    // Detaching comes before any backend change, so events of the old group during its refresh are
    // not passed on as the current slot's. It also keeps a forced change to the same slot from
    // subscribing twice.
    if (const SaveDataGroupPtr oldGroup = FindSlotData(oldSlotIdx)) DetachLoadSaveEvents(oldGroup);
    RefreshSlotBackend(oldSlotIdx);
    const int32_t current = _pCurrSlotIdx();
    RefreshSlotBackend(current);
    // The refresh above has already tried to create a missing group, so null here means a negative
    // number or a failed creation.
    const SaveDataGroupPtr currentGroup = FindSlotData(current);
    if (!currentGroup) return;
    AttachLoadSaveEvents(currentGroup);
    // Covers a group that finished loading before the subscription above, whose own event was
    // therefore not passed on.
    if (currentGroup->_pHasLoaded()) RaiseOnCurrentSlotLoaded();
}

void SaveSlotFacade::SetBackend(const BackendParams& backendParams) {
    State& state = GetState();
    // Equal parameters end the call here, so setting the same backend again does not retry a
    // failed move; RetryFailedSlotLoad() does.
    if (BackendParams::Equals(backendParams, state.backendParams)) return;
    state.backendParams = backendParams;
    OnBackendChanged();
}

void SaveSlotFacade::OnBackendChanged() { RefreshSlotBackend(_pCurrSlotIdx()); }

void SaveSlotFacade::SetBackendHistory(std::span<const BackendParams> backendHistory) {
    // The entries are copied because the span does not own them. They are handed over when a
    // slot's group is next found or created; groups that exist already are not touched here.
    GetState().backendHistory.assign(backendHistory.begin(), backendHistory.end());
}

bool SaveSlotFacade::RetryFailedSlotLoad() {
    const int32_t current = _pCurrSlotIdx();
    const SaveDataGroupPtr group = FindSlotData(current);
    // Gives false when the current slot has no group; this call does not create one.
    return group && group->RetryFailedBackendChange();
}

// ---- Slot groups --------------------------------------------------------------------------------

std::string SaveSlotFacade::SlotGroupId(int32_t slotIdx) { return "slot" + engine::text::FormatInt(slotIdx); }

// Chooses the backend by slot number. With 2 as the current slot, 2 gets the configured
// parameters, 5 gets NO_BACKEND, and both answer true; -1 gets NULL_PARAMS and false.
bool SaveSlotFacade::GetBackendParamsForSlot(int32_t slotIdx, BackendParams& backendParams) {
    if (slotIdx < 0) {
        backendParams = BackendParams::NULL_PARAMS;
        return false;
    }
    backendParams = slotIdx == _pCurrSlotIdx() ? GetState().backendParams : BackendParams::NO_BACKEND;
    return true;
}

SaveDataGroupPtr SaveSlotFacade::FindSlotData(int32_t slotIdx) {
    if (slotIdx < 0) return nullptr;
    return SaveDataFacade::FindSaveDataGroup(SlotGroupId(slotIdx));
}

// A group whose move failed is answered as it is: it is moved again only where a retry is due (a slot
// change or refresh, a login check, an app open), not at every access.
SaveDataGroupPtr SaveSlotFacade::FindOrCreateSlotData(int32_t slotIdx) {
    if (SaveDataGroupPtr failed = FindSlotData(slotIdx); failed && failed->_pHasFailedBackendChange()) {
        // This path bypasses MakeSlotData(), so the number has to be added to the known ones here.
        RememberSlotIdx(slotIdx);
        return failed;
    }
    return MakeSlotData(slotIdx, "FindOrCreateSlotData", [](std::string_view groupId, const BackendParams& params) {
        return SaveDataFacade::FindOrCreateSaveDataGroup(groupId, params, GetState().backendHistory);
    });
}

SaveDataGroupPtr SaveSlotFacade::CreateSlotData(int32_t slotIdx) {
    return MakeSlotData(slotIdx, "CreateSlotData", [](std::string_view groupId, const BackendParams& params) {
        return SaveDataFacade::CreateSaveDataGroup(groupId, params, GetState().backendHistory);
    });
}

// The part that finding and creating share: choose the backend for the number, let the given
// function make the group, and record the number only if a group came back. A number that was
// refused or failed never enters the stored list through here.
template <class Make>
SaveDataGroupPtr SaveSlotFacade::MakeSlotData(int32_t slotIdx, std::string_view operation, const Make& make) {
    BackendParams backendParams;
    if (!GetBackendParamsForSlot(slotIdx, backendParams)) {
        engine::Log::Error(std::string(LOG_TAG) + std::string(operation) +
                           ": Failed to get backend params for slot: " + engine::text::FormatInt(slotIdx));
        return nullptr;
    }
    // The group id is a temporary that lives until this call ends, so the function may use its
    // view only during the call.
    SaveDataGroupPtr group = make(SlotGroupId(slotIdx), backendParams);
    if (group) RememberSlotIdx(slotIdx);
    return group;
}

void SaveSlotFacade::EnsureSlotData(int32_t slotIdx) { FindOrCreateSlotData(slotIdx); }

// The current slot is given the slot parameters (a group left on its old backend by a failed move is
// moved again); any other slot that exists loses its backend.
void SaveSlotFacade::RefreshSlotBackend(int32_t slotIdx) {
    if (slotIdx < 0) return;
    if (slotIdx == _pCurrSlotIdx()) {
        // One move of an existing group (a second would at once retry a move that just failed).
        if (const SaveDataGroupPtr group = FindSlotData(slotIdx)) {
            group->SetBackend(GetState().backendParams);
            RememberSlotIdx(slotIdx);
        } else {
            // The slot is the current one here, so creating its group already picks the configured
            // backend and no separate SetBackend() is needed.
            EnsureSlotData(slotIdx);
        }
        return;
    }
    if (const SaveDataGroupPtr group = FindSlotData(slotIdx)) group->SetBackend(BackendParams::NO_BACKEND);
}

// Must subscribe exactly the handlers that DetachLoadSaveEvents() removes; one added to only one
// of the two would stay on an old slot's group or never be called.
void SaveSlotFacade::AttachLoadSaveEvents(const SaveDataGroupPtr& slotData) {
    slotData->OnSave().Subscribe(&SaveSlotFacade::RaiseOnSaveCurrentSlot);
    slotData->OnSaveResult().Subscribe(&SaveSlotFacade::RaiseOnSaveCurrentSlotResult);
    slotData->OnLoaded().Subscribe(&SaveSlotFacade::RaiseOnCurrentSlotLoaded);
}

void SaveSlotFacade::DetachLoadSaveEvents(const SaveDataGroupPtr& slotData) {
    slotData->OnSave().Unsubscribe(&SaveSlotFacade::RaiseOnSaveCurrentSlot);
    slotData->OnSaveResult().Unsubscribe(&SaveSlotFacade::RaiseOnSaveCurrentSlotResult);
    slotData->OnLoaded().Unsubscribe(&SaveSlotFacade::RaiseOnCurrentSlotLoaded);
}

// ---- Known slot numbers ---------------------------------------------------------------------------

bool SaveSlotFacade::HasSlotData(int32_t slotIdx) {
    // Looks at the known numbers, not at whether a group exists now, so a slot from the stored
    // list counts before its group has been created.
    const std::vector<int32_t>& list = _pSlotIdxList();
    return std::find(list.begin(), list.end(), slotIdx) != list.end();
}

// Leaves the current slot number as it is. If the deleted slot is the current one, the next access
// through _pCurrSlotData() can create its group again and put the number back in the list.
void SaveSlotFacade::DeleteSlotData(int32_t slotIdx) {
    SaveDataFacade::DeleteSaveDataGroup(SlotGroupId(slotIdx));
    ForgetSlotIdx(slotIdx);
}

void SaveSlotFacade::RememberSlotIdx(int32_t slotIdx) {
    if (HasSlotData(slotIdx)) return;
    // HasSlotData() has parsed the list by now, even if it found nothing, so the optional is set.
    // The same holds in ForgetSlotIdx().
    GetState().slotIdxList->push_back(slotIdx);
    SaveSlotIdxList();
}

void SaveSlotFacade::ForgetSlotIdx(int32_t slotIdx) {
    if (!HasSlotData(slotIdx)) return;
    // Removes every copy of the number, in case the stored text held it more than once.
    std::erase(*GetState().slotIdxList, slotIdx);
    SaveSlotIdxList();
}

void SaveSlotFacade::SaveSlotIdxList() {
    std::string text;
    for (const int32_t slotIdx : _pSlotIdxList()) {
        // A formatted number is never empty, so an empty text means that the first number is still
        // to come. Three slots give two separators, and an empty list gives the empty text.
        if (!text.empty()) text += SLOT_LIST_SEPARATOR;
        text += engine::text::FormatInt(slotIdx);
    }
    _pSlotIdxListAsStr(text);
}

void SaveSlotFacade::InitSlotIdxList() {
    std::vector<int32_t> list;
    const std::string text = _pSlotIdxListAsStr();
    const std::string errorPrefix = std::string(LOG_TAG) + "_pSlotIdxList: ";
    // A piece that is not a number, or is negative, is logged and left out while the others are
    // kept. The stored text stays as it is until the next added or removed slot writes the whole
    // list anew. Repeated numbers are not filtered.
    for (const std::string_view piece : StoredList::Split(text, SLOT_LIST_SEPARATOR)) {
        const std::optional<int32_t> slotIdx = engine::text::ParseInt32(piece);
        if (!slotIdx) {
            engine::Log::Error(errorPrefix + "Unexpected idxStr: " + std::string(piece));
        } else if (*slotIdx < 0) {
            engine::Log::Error(errorPrefix + "Unexpected idx: " + engine::text::FormatInt(*slotIdx));
        } else {
            list.push_back(*slotIdx);
        }
    }
    GetState().slotIdxList = std::move(list);
}

// ---- Saving and typed access ----------------------------------------------------------------------

void SaveSlotFacade::SaveCurrentSlot(DOnLoadSaveResult onResult) {
    const SaveDataGroupPtr group = _pCurrSlotData();
    // Without a current slot the callback gets false before this method returns.
    if (!group) {
        if (onResult) onResult(false);
        return;
    }
    group->Save(std::move(onResult));
}

bool SaveSlotFacade::HasKey(std::string_view key) {
    const SaveDataGroupPtr group = _pCurrSlotData();
    return group && group->HasKey(key);
}

// Without a current slot the getter returns the caller's default. With one, even a read can create
// the slot's group, since it goes through _pCurrSlotData().
#define SAVE_SLOT_GETTER(Type, Name)                                          \
    Type SaveSlotFacade::Get##Name(std::string_view key, Type defaultValue) { \
        const SaveDataGroupPtr group = _pCurrSlotData();                      \
        return group ? group->Get##Name(key, defaultValue) : defaultValue;    \
    }
// Without a current slot the value is dropped and nothing is logged or returned here; a caller
// that needs to know has to look at the current slot first.
#define SAVE_SLOT_SETTER(Type, Name)                                                       \
    void SaveSlotFacade::Set##Name(std::string_view key, Type value) {                     \
        if (const SaveDataGroupPtr group = _pCurrSlotData()) group->Set##Name(key, value); \
    }

SAVE_SLOT_GETTER(bool, Bool)
SAVE_SLOT_GETTER(int32_t, Int)
SAVE_SLOT_GETTER(int64_t, Long)
SAVE_SLOT_GETTER(uint64_t, ULong)
SAVE_SLOT_GETTER(float, Float)
SAVE_SLOT_GETTER(double, Double)
SAVE_SLOT_GETTER(engine::DateTime, DateTime)
SAVE_SLOT_SETTER(bool, Bool)
SAVE_SLOT_SETTER(int32_t, Int)
SAVE_SLOT_SETTER(int64_t, Long)
SAVE_SLOT_SETTER(uint64_t, ULong)
SAVE_SLOT_SETTER(float, Float)
SAVE_SLOT_SETTER(double, Double)
SAVE_SLOT_SETTER(engine::DateTime, DateTime)

#undef SAVE_SLOT_GETTER
#undef SAVE_SLOT_SETTER

std::optional<std::string> SaveSlotFacade::GetString(std::string_view key,
                                                     const std::optional<std::string>& defaultValue) {
    const SaveDataGroupPtr group = _pCurrSlotData();
    return group ? group->GetString(key, defaultValue) : defaultValue;
}

void SaveSlotFacade::SetString(std::string_view key, const std::optional<std::string>& value) {
    if (const SaveDataGroupPtr group = _pCurrSlotData()) group->SetString(key, value);
}

void SaveSlotFacade::DeleteAll() {
    // The slot's number stays in the known list, unlike with DeleteSlotData().
    if (const SaveDataGroupPtr group = _pCurrSlotData()) group->DeleteAll();
}

void SaveSlotFacade::DeleteKey(std::string_view key) {
    if (const SaveDataGroupPtr group = _pCurrSlotData()) group->DeleteKey(key);
}

// ---- Events ---------------------------------------------------------------------------------------

engine::Event<>& SaveSlotFacade::OnSaveCurrentSlot() { return GetState().onSaveCurrentSlot; }
// The events belong to the state object, so ResetStatics() ends all subscriptions and a reference
// returned here must not outlive it.
engine::Event<bool>& SaveSlotFacade::OnSaveCurrentSlotResult() { return GetState().onSaveCurrentSlotResult; }
engine::Event<>& SaveSlotFacade::OnCurrentSlotLoaded() { return GetState().onCurrentSlotLoaded; }

// These are static functions so that detaching can name the same function that was attached. They
// look up the state when called, so they hold no reference to one that has been reset.
void SaveSlotFacade::RaiseOnSaveCurrentSlot() { GetState().onSaveCurrentSlot.Raise(); }
void SaveSlotFacade::RaiseOnSaveCurrentSlotResult(bool success) { GetState().onSaveCurrentSlotResult.Raise(success); }
void SaveSlotFacade::RaiseOnCurrentSlotLoaded() { GetState().onCurrentSlotLoaded.Raise(); }

}  // namespace BraskEngine::SaveData
