/*
 * Starts and ends the tutorial modules listed in _availableFtues in answer to the round's
 * triggers. While the single instance lives, its receivers turn a trigger into CheckActivate or
 * EndCurrent, keep the potential claimed hand and pass a potential tap to the overlay. A module's
 * active flag links the two: CheckActivate sets it on a match of level and stage, and EndCurrent
 * closes the overlay for modules that have it set.
 */
#include "progress/tutorial/ControllerFtue.h"

#include "progress/tutorial/FtueModBase.h"
#include "progress/tutorial/ScreenPopupFtue.h"
#include "round/services/TutorialSignals.h"
#include "round/services/TutorialTriggers.h"

#include "framework/startup/SingleInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ControllerFtue)

using GameDefines::eHandType;

void ControllerFtue::Describe(engine::TypeBuilder<ControllerFtue>& type) {
    ENGINE_FIELD(type, _availableFtues);
    ENGINE_FIELD(type, _finger);
}

void ControllerFtue::OnCreate() {
    using BraskEngine::SingleInstancePolicy;
    if (!BraskEngine::ClaimSingleInstance(
            _instance, *this,
            SingleInstancePolicy::Controller(DEBUG_LOG_PREFIX, "controller already exists, deleting this duplicate: ")))
        return;
    engine::DontDestroyOnLoad(&GetGameObject());
    // Runs before the receivers are installed, so the modules are already inactive when the first
    // trigger can arrive.
    SessionStart();
    _ftuePotentialClaimedHand = eHandType::NO_HAND;
    if (_finger) _finger->SetActive(false);

    const engine::Object* life = this;
    // These lambdas use _instance without a test, which holds because it is claimed above and
    // OnRemove empties the receivers once it is released.
    TutorialTriggers::InstallReceivers(
        {life, [](int level, GameDefines::eFtueStage stage) { _instance->CheckActivate(level, stage); }},
        {life, [](bool instantEndFlow) { _instance->EndCurrent(instantEndFlow); }});
    TutorialSignals::InstallPotentialClaimedHand({life, [](eHandType hand) { _pFtuePotentialClaimedHand(hand); }});
    TutorialSignals::InstallPotentialTap({life, [] {
                                              if (ScreenPopupFtue* overlay = ScreenPopupFtue::_pInstance()) {
                                                  overlay->_pPotentialTap(true);
                                              }
                                          }});
}

void ControllerFtue::OnRemove() {
    if (!BraskEngine::ReleaseSingleInstance(_instance, *this)) return;
    TutorialTriggers::InstallReceivers({}, {});
    TutorialSignals::InstallPotentialClaimedHand({});
    TutorialSignals::InstallPotentialTap({});
}

eHandType ControllerFtue::_pFtuePotentialClaimedHand() {
    return _instance ? _instance->_ftuePotentialClaimedHand : eHandType::NO_HAND;
}

void ControllerFtue::_pFtuePotentialClaimedHand(eHandType handType) {
    if (_instance) _instance->_ftuePotentialClaimedHand = handType;
}

void ControllerFtue::SessionStart() {
    for (const engine::Ref<FtueModBase>& module : _availableFtues) {
        if (module) module->_pActive(false);
    }
}

void ControllerFtue::CheckActivate(int level, GameDefines::eFtueStage activateStage) {
    const ScreenPopupFtue* overlay = ScreenPopupFtue::_pInstance();
    // Checked once, before the loop: a trigger that comes while the overlay shows is dropped, not
    // queued, and one trigger can start several modules that share a level and stage.
    if (overlay == nullptr || overlay->_pIsShowing()) return;
    for (const engine::Ref<FtueModBase>& module : _availableFtues) {
        if (!module || module->_pActivateLevel() != level || module->_pActivateStage() != activateStage) continue;
        module->_pActive(true);
        module->OnStartMod();
    }
}

void ControllerFtue::EndCurrent(bool instantEndFlow) {
    for (const engine::Ref<FtueModBase>& module : _availableFtues) {
        if (!module || !module->_pActive()) continue;
        // Cleared before the overlay is looked up, so the module ends even when there is none.
        module->_pActive(false);
        ScreenPopupFtue* overlay = ScreenPopupFtue::_pInstance();
        if (overlay == nullptr) continue;
        overlay->DismissFinger();
        overlay->Finish();
        // Asked after Finish, so EndFlow is called only for an overlay that is still showing and
        // not already exiting.
        if (instantEndFlow && overlay->_pIsShowingNotExiting()) overlay->EndFlow();
    }
}
