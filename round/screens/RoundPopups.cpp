/*
 * Routes the button and the back key into the same OnBtnClose of each popup, so both ways of
 * closing have the same effect. The objective popup also switches the game flow state on show and
 * on close; the new-feature popup leaves it alone.
 */
#include "round/screens/RoundPopups.h"

#include "round/flow/ControllerGameFlow.h"

#include "engine/core/TypeRegistry.h"

#include <utility>

using eGameFlowState = ControllerGameFlow::eGameFlowState;

ENGINE_REGISTER_TYPE(RoundObjectivePopup)
ENGINE_REGISTER_TYPE(RoundNewFeaturePopup)
ENGINE_REGISTER_TYPE(RoundStatsLayer)

namespace {

// Does nothing when no flow controller exists.
void SetGameFlowState(eGameFlowState state) {
    if (ControllerGameFlow* flow = ControllerGameFlow::_pInstance()) flow->SetGameFlowState(state);
}

}  // namespace

void RoundObjectivePopup::Describe(engine::TypeBuilder<RoundObjectivePopup>& type) {
    type.Method("OnBtnClose", &RoundObjectivePopup::OnBtnClose);
}

void RoundObjectivePopup::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    SetGameFlowState(eGameFlowState::PAUSE_OBJECTIVE);
}

void RoundObjectivePopup::OnBtnClose() {
    // Ignores a second press once the popup is no longer showing.
    if (!_pIsShowing()) return;
    EndFlow();
    // A state set by something else while the popup was up is kept.
    if (ControllerGameFlow::_pGameFlowState() == eGameFlowState::PAUSE_OBJECTIVE) {
        SetGameFlowState(eGameFlowState::GAME_ROUND);
    }
}

void RoundObjectivePopup::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    // Claimed before closing, so handlers that honour the flag skip this key press.
    isHandled = true;
    OnBtnClose();
}

void RoundNewFeaturePopup::Describe(engine::TypeBuilder<RoundNewFeaturePopup>& type) {
    type.Method("OnBtnClose", &RoundNewFeaturePopup::OnBtnClose);
}

void RoundNewFeaturePopup::Initialise(const std::string& message, const std::shared_ptr<engine::Sprite>& icon,
                                      const std::shared_ptr<engine::Sprite>& banner) {
    _message = message;
    _icon = icon;
    _banner = banner;
}

void RoundNewFeaturePopup::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    isHandled = true;
    OnBtnClose();
}
