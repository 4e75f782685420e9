/*
 * Moves the save slots to the cloud backend in two waits: first for the save data to load, then
 * for the backend to become accessible. Either wait is skipped when its condition already holds,
 * and each handler unsubscribes itself when its wait ends. The pending backend and handler sit in
 * one static record, which is empty when nothing is being waited for.
 */
#include "platform/facades/ProjectKavenorFacade.h"

#include "savedata/backend/ISaveDataBackend.h"
#include "savedata/facade/SaveDataFacade.h"
#include "savedata/group/SaveDataGroup.h"
#include "savedata/slots/SaveSlotFacade.h"

#include "framework/startup/RunStatics.h"

#include "engine/runtime/StartupHooks.h"

#include <array>

namespace ProjectSaveDataController {

using BraskEngine::ISaveDataBackend;
using BraskEngine::SaveData::SaveDataFacade;
using BraskEngine::SaveData::SaveDataGroup;
using BraskEngine::SaveData::SaveSlotFacade;

namespace {

// The cloud-save backend the set-up waits for, and its handler while it waits (one run).
struct Waiting {
    std::shared_ptr<ISaveDataBackend> backend;
    // Kept because the same handler is needed again to unsubscribe.
    ISaveDataBackend::Action handler;
};

Waiting& GetWaiting() {
    static Waiting waiting;
    return waiting;
}

[[maybe_unused]] const bool resetRegistered = (BraskEngine::RunStatics::Register([] { GetWaiting() = {}; }), true);

// Names the default group as the slots' backend history before switching them to the given
// backend.
void SetUpCloudSave(const std::shared_ptr<ISaveDataBackend>& backend) {
    const std::array history{SaveDataGroup::BackendParams::DEFAULT_GROUP};
    SaveSlotFacade::SetBackendHistory(history);
    SaveSlotFacade::SetBackend(SaveDataGroup::BackendParams::NonDefaultBackend(backend, false));
}

void OnAccessibleStateChanged() {
    Waiting& waiting = GetWaiting();
    // Goes on waiting when the change did not make the backend accessible; an empty record, as
    // after a reset, means there is nothing to do.
    if (!waiting.backend || !waiting.backend->_pIsAccessible()) return;
    // Takes its own reference, since clearing the record drops the one held there and the backend
    // is still needed for the set-up.
    const std::shared_ptr<ISaveDataBackend> backend = waiting.backend;
    backend->Remove_pOnAccessibleStateChanged(waiting.handler);
    waiting = {};
    SetUpCloudSave(backend);
}

}  // namespace

void InitOnLoad() {
    if (SaveDataFacade::_pHasLoaded()) {
        InitCloudSave();
    } else {
        SaveDataFacade::_pOnLoaded().Subscribe(&ProjectSaveDataController::OnSaveDataLoaded);
    }
}

void OnSaveDataLoaded() {
    SaveDataFacade::_pOnLoaded().Unsubscribe(&ProjectSaveDataController::OnSaveDataLoaded);
    InitCloudSave();
}

void InitCloudSave() {
    const std::shared_ptr<ISaveDataBackend> backend = ProjectKavenorFacade::_pCloudSaveBackend();
    // Without a cloud backend the slots stay where they are.
    if (!backend) return;
    if (backend->_pIsAccessible()) {
        SetUpCloudSave(backend);
        return;
    }
    // The record is filled before subscribing, because the handler finds its backend only through
    // it.
    Waiting& waiting = GetWaiting();
    waiting.backend = backend;
    waiting.handler = ISaveDataBackend::Action(&OnAccessibleStateChanged);
    backend->Add_pOnAccessibleStateChanged(waiting.handler);
}

}  // namespace ProjectSaveDataController

ENGINE_STARTUP_HOOK(BeforeSceneLoad, ProjectSaveDataController::InitOnLoad)
