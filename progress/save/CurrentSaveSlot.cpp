/*
 * Routes typed reads and writes to the group of the current save slot and passes that group's
 * loaded event on as one event. _pCurrSlotData picks the group and, as a side effect, moves
 * OnGroupLoaded to the matching source: the save slots' event while a slot is current, otherwise
 * the event of the slot0 group. As the getters and setters go through it, each access brings the
 * subscription up to date. Subscribing to OnCurrentSlotLoaded alone hooks up no source, so an
 * access is needed as well; SlotBoundController::Claim runs the session start before it
 * subscribes.
 */
#include "progress/save/CurrentSaveSlot.h"

#include "savedata/facade/SaveDataFacade.h"
#include "savedata/slots/SaveSlotFacade.h"

#include "framework/startup/RunStatics.h"

using BraskEngine::RunStatics;
using BraskEngine::SaveData::SaveDataFacade;
using BraskEngine::SaveData::SaveDataGroupPtr;
using BraskEngine::SaveData::SaveSlotFacade;

namespace {

struct SlotState {
    // The group the loaded relay is attached to.
    SaveDataGroupPtr attached;
    engine::Event<> onCurrentSlotLoaded;
};

// Built at the first call, so it is usable from other files' static initialisers whatever their
// order.
SlotState& State() {
    static SlotState state;
    return state;
}

// The default is returned when there is no group; the getters also hand it to the group's own
// call.
template <class T, class Read>
T ReadOr(T defaultValue, Read read) {
    const SaveDataGroupPtr group = CurrentSaveSlot::_pCurrSlotData();
    return group ? read(*group) : defaultValue;
}

template <class Write>
void WriteIfSlot(Write write) {
    if (const SaveDataGroupPtr group = CurrentSaveSlot::_pCurrSlotData()) write(*group);
}

}  // namespace

// The comma expression runs Register during static initialisation and yields true merely to give
// the constant a value.
const bool CurrentSaveSlot::_resetRegistered = (RunStatics::Register(&CurrentSaveSlot::ResetStatics), true);

SaveDataGroupPtr CurrentSaveSlot::_pCurrSlotData() {
    SlotState& state = State();
    if (SaveSlotFacade::_pCurrSlotIdx() >= 0) {
        // The logged-in profile's slot, on the backend the save slots give it (the cloud save); its loads
        // reach the progress through the save slots' event.
        if (state.attached) {
            // The slot0 group is let go first, or its loads would still raise the event beside
            // those of the current slot.
            state.attached->OnLoaded().Unsubscribe(&CurrentSaveSlot::OnGroupLoaded);
            state.attached.reset();
        }
        // Unsubscribing before subscribing keeps repeated accesses from piling up subscriptions,
        // which would raise the event several times for one load.
        SaveSlotFacade::OnCurrentSlotLoaded().Unsubscribe(&CurrentSaveSlot::OnGroupLoaded);
        SaveSlotFacade::OnCurrentSlotLoaded().Subscribe(&CurrentSaveSlot::OnGroupLoaded);
        return SaveSlotFacade::_pCurrSlotData();
    }
    SaveSlotFacade::OnCurrentSlotLoaded().Unsubscribe(&CurrentSaveSlot::OnGroupLoaded);
    // Without a current slot: slot 0 as it is (a group a logged-out profile left keeps its backend).
    SaveDataGroupPtr group = SaveDataFacade::FindSaveDataGroup(SLOT_GROUP_ID);
    if (!group) group = SaveDataFacade::FindOrCreateSaveDataGroup(SLOT_GROUP_ID);
    // Only a change of group moves the subscription, so repeated accesses to the same one leave it
    // alone. With no group, the earlier attachment stays.
    if (group && group != state.attached) {
        if (state.attached) state.attached->OnLoaded().Unsubscribe(&CurrentSaveSlot::OnGroupLoaded);
        group->OnLoaded().Subscribe(&CurrentSaveSlot::OnGroupLoaded);
        state.attached = group;
    }
    return group;
}

bool CurrentSaveSlot::HasKey(std::string_view key) {
    return ReadOr(false, [key](auto& group) { return group.HasKey(key); });
}

bool CurrentSaveSlot::GetBool(std::string_view key, bool defaultValue) {
    return ReadOr(defaultValue, [&](auto& group) { return group.GetBool(key, defaultValue); });
}

int32_t CurrentSaveSlot::GetInt(std::string_view key, int32_t defaultValue) {
    return ReadOr(defaultValue, [&](auto& group) { return group.GetInt(key, defaultValue); });
}

int64_t CurrentSaveSlot::GetLong(std::string_view key, int64_t defaultValue) {
    return ReadOr(defaultValue, [&](auto& group) { return group.GetLong(key, defaultValue); });
}

uint64_t CurrentSaveSlot::GetULong(std::string_view key, uint64_t defaultValue) {
    return ReadOr(defaultValue, [&](auto& group) { return group.GetULong(key, defaultValue); });
}

std::optional<std::string> CurrentSaveSlot::GetString(std::string_view key,
                                                      const std::optional<std::string>& defaultValue) {
    return ReadOr(defaultValue, [&](auto& group) { return group.GetString(key, defaultValue); });
}

engine::DateTime CurrentSaveSlot::GetDateTime(std::string_view key, engine::DateTime defaultValue) {
    return ReadOr(defaultValue, [&](auto& group) { return group.GetDateTime(key, defaultValue); });
}

void CurrentSaveSlot::SetBool(std::string_view key, bool value) {
    WriteIfSlot([&](auto& group) { group.SetBool(key, value); });
}

void CurrentSaveSlot::SetInt(std::string_view key, int32_t value) {
    WriteIfSlot([&](auto& group) { group.SetInt(key, value); });
}

void CurrentSaveSlot::SetLong(std::string_view key, int64_t value) {
    WriteIfSlot([&](auto& group) { group.SetLong(key, value); });
}

void CurrentSaveSlot::SetULong(std::string_view key, uint64_t value) {
    WriteIfSlot([&](auto& group) { group.SetULong(key, value); });
}

void CurrentSaveSlot::SetString(std::string_view key, const std::optional<std::string>& value) {
    WriteIfSlot([&](auto& group) { group.SetString(key, value); });
}

void CurrentSaveSlot::SetDateTime(std::string_view key, engine::DateTime value) {
    WriteIfSlot([&](auto& group) { group.SetDateTime(key, value); });
}

engine::Event<>& CurrentSaveSlot::OnCurrentSlotLoaded() { return State().onCurrentSlotLoaded; }

void CurrentSaveSlot::OnGroupLoaded() { State().onCurrentSlotLoaded.Raise(); }

void CurrentSaveSlot::ResetStatics() { State() = SlotState{}; }
