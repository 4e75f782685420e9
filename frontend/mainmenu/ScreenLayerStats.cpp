/*
 * Shows the player's coin and gem totals and takes the bar on and off the screen. The three Anim
 * methods each play a clip and then call SetOnScreen, which switches touches and visibility at
 * once. OnFrame reads the totals from ControllerCollections each frame and passes them through a
 * ShownNumber, so text is formatted again on a change alone. The pulses are pure feedback and
 * leave the totals untouched.
 */
#include "frontend/mainmenu/ScreenLayerStats.h"

#include "frontend/common/ScreenTexts.h"
#include "frontend/mainmenu/ScreenLayerNavigation.h"
#include "frontend/settings/ScreenPopupSettings.h"
#include "progress/collections/ControllerCollections.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/format/DisplayNumber.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"
#include "utilities/extensions/ExtensionMethods.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Text.h"

#include <string>

ENGINE_REGISTER_TYPE(ScreenLayerStats)

using BraskEngine::PopupHelpers::PlayClip;
using BraskEngine::PopupHelpers::PlaySound;

void ScreenLayerStats::Describe(engine::TypeBuilder<ScreenLayerStats>& type) {
    ENGINE_FIELD(type, _txtCoins);
    ENGINE_FIELD(type, _txtGems);
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _animCoins);
    ENGINE_FIELD(type, _animGems);
    ENGINE_FIELD(type, _rectTransCoin);
    ENGINE_FIELD(type, _rectTransGem);
    type.Method("OnBtnSettings", &ScreenLayerStats::OnBtnSettings);
    type.Method("OnBtnBack", &ScreenLayerStats::OnBtnBack);
}

// The slide clips take the bar off the screen and bring it back; while it is out it takes no touches and
// draws nothing (the clips carry no curves that would move it), so that the play screen's own buttons and
// texts under it stay reachable and in sight.
void ScreenLayerStats::AnimIn() {
    PlayClip(_anim.Get(), CLIP_IN);
    SetOnScreen(true);
}

void ScreenLayerStats::AnimOut() {
    PlayClip(_anim.Get(), CLIP_OUT);
    SetOnScreen(false);
}

// Ends in the same hidden state as AnimOut and differs in the clip alone.
void ScreenLayerStats::AnimStartOut() {
    PlayClip(_anim.Get(), CLIP_OUT_NO_MOVE);
    SetOnScreen(false);
}

// Both values are needed: a group with zero alpha would still catch touches meant for the screen
// below. They change immediately, without waiting for the clip to end, and a bar without a
// CanvasGroup is left as it is.
void ScreenLayerStats::SetOnScreen(bool onScreen) {
    if (auto* group = GetGameObject().GetComponent<engine::CanvasGroup>()) {
        group->SetBlocksRaycasts(onScreen);
        group->SetAlpha(onScreen ? 1.0f : 0.0f);
    }
}

void ScreenLayerStats::PulseCoins() {
    if (_animCoins) ExtensionMethods::RewindAndPlay(*_animCoins);
    // The random number completes the sound name, so a draw of 3 plays COIN_COLLECT3.
    PlaySound("COIN_COLLECT" + std::to_string(engine::Random::Range(1, 6)));
}

void ScreenLayerStats::PulseGems() {
    if (_animGems) ExtensionMethods::RewindAndPlay(*_animGems);
    PlaySound("GEM_COLLECT");
}

engine::Vector2 ScreenLayerStats::GetCoinScreenPoint() const {
    return ScreenTexts::ScreenPoint(_pUiCamera(), _rectTransCoin.Get());
}

engine::Vector2 ScreenLayerStats::GetGemScreenPoint() const {
    return ScreenTexts::ScreenPoint(_pUiCamera(), _rectTransGem.Get());
}

void ScreenLayerStats::OnBtnSettings() {
    BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
    if (facade != nullptr && ScreenPopupSettings::_pInstance() != nullptr) {
        facade->ShowPopupOverlay(ScreenPopupSettings::_pInstance());
    }
    PlaySound("GUI_SELECT");
}

// Goes back one step at a time. From another tab it presses the home button, so the rules of
// MayPress still apply; from the home tab, or with no navigation layer, it sends the game flow to
// INITIALISE.
void ScreenLayerStats::OnBtnBack() {
    PlaySound("GUI_BACK");
    ScreenLayerNavigation* navigation = ScreenLayerNavigation::_pInstance();
    if (navigation != nullptr && navigation->_pActiveTab() != GameDefines::eNavigationTab::HOME) {
        navigation->OnBtnHome();
        return;
    }
    if (ControllerGameFlow* flow = ControllerGameFlow::_pInstance()) {
        flow->SetGameFlowState(ControllerGameFlow::eGameFlowState::INITIALISE);
    }
}

void ScreenLayerStats::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    // Puts both pulses in their end pose, so that the icons do not appear halfway through a pulse.
    if (_animCoins) ExtensionMethods::SetToLastFrameOfAnim(*_animCoins);
    if (_animGems) ExtensionMethods::SetToLastFrameOfAnim(*_animGems);
}

void ScreenLayerStats::OnFrame() {
    ScreenBaseProject::OnFrame();
    if (_txtCoins) _txtCoins->SetText(_coinsShown.For(static_cast<double>(ControllerCollections::_pCoins())));
    if (_txtGems) _txtGems->SetText(_gemsShown.For(static_cast<double>(ControllerCollections::_pGems())));
}

// An empty optional differs from every number, so the first call formats even a zero. After that,
// 1200 followed by 1200 returns the stored text and 1250 formats anew. The returned reference
// points into this object, and its content changes with the next new number.
const std::string& ScreenLayerStats::ShownNumber::For(double value) {
    if (number != value) {
        text = DisplayNumber::Grouped(value);
        number = value;
    }
    return text;
}
