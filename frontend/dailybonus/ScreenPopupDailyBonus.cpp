/*
 * Shows the amounts of a claimed bonus with a countdown, then sends them off as flying coins and
 * gems when the popup is closed. Initialise stores the amounts, OnShowScreen resets the state, and
 * OnFrame opens the popup to input once the in-clip is over. OnBtnClose starts the out-clip and
 * both flights, which report back through the two MovementEnd methods. OnFrame ends the flow after
 * the out-clip; an exit, a removal or a pause settles the flights.
 */
#include "frontend/dailybonus/ScreenPopupDailyBonus.h"

#include "frontend/common/ScreenTexts.h"
#include "frontend/mainmenu/ScreenLayerStats.h"
#include "progress/dailybonus/ControllerDailyBonus.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/format/GlobalDefines.h"

#include "framework/screens/PopupHelpers.h"

#include "engine/anim/Animation.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/widgets/Text.h"

#include <string>

ENGINE_REGISTER_TYPE(ScreenPopupDailyBonus)

using BraskEngine::PopupHelpers::PlayClip;
using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::GlobalDefines;

namespace {

// The start point is seen through the effects layer's UI camera. Without that layer or the marker
// it is the zero point.
engine::Vector2 FlightStart(const engine::RectTransform* marker) {
    const ScreenLayerEffects* effects = ScreenLayerEffects::_pInstance();
    return ScreenTexts::ScreenPoint(effects != nullptr ? effects->_pUiCamera() : nullptr, marker);
}

}  // namespace

void ScreenPopupDailyBonus::Describe(engine::TypeBuilder<ScreenPopupDailyBonus>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _txtNext);
    ENGINE_FIELD(type, _rectTransGemSource);
    ENGINE_FIELD(type, _rectTransCoinSource);
    ENGINE_FIELD(type, _objGems);
    ENGINE_FIELD(type, _objCoins);
    ENGINE_FIELD(type, _txtGemAmount);
    ENGINE_FIELD(type, _txtCoinAmount);
    type.Method("OnBtnClose", &ScreenPopupDailyBonus::OnBtnClose);
}

void ScreenPopupDailyBonus::Initialise(uint64_t amountCoins, uint64_t amountGems) {
    if (_txtCoinAmount) _txtCoinAmount->SetText("+" + std::to_string(amountCoins));
    if (_txtGemAmount) _txtGemAmount->SetText("+" + std::to_string(amountGems));
    // The amounts are kept because the flights start only in OnBtnClose. Neither showing nor
    // closing clears them, so call this before each show.
    _amountCoins = amountCoins;
    _amountGems = amountGems;
}

void ScreenPopupDailyBonus::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    _exiting = false;
    _interactable = false;
    // OnBtnClose hides both objects, so a popup that is shown again has to bring them back.
    GlobalDefines::SetObjectActive(_objCoins.Get(), true);
    GlobalDefines::SetObjectActive(_objGems.Get(), true);
    PlayClip(_anim.Get(), CLIP_IN);
    PlaySound("GUI_POPUP_APPEAR");
}

void ScreenPopupDailyBonus::OnFrame() {
    ScreenBaseProject::OnFrame();
    // Without a clip player there is no in-clip to wait for and no out-clip to see through.
    if (!_anim || !_anim->IsPlaying(CLIP_IN)) _interactable = true;
    // The out-clip starts in the same call that sets _exiting, so this test does not pass before
    // the clip has run.
    if (_exiting && (!_anim || !_anim->IsPlaying(CLIP_OUT))) EndFlow();

    if (_txtNext) {
        const engine::TimeSpan span = ControllerDailyBonus::_pGetTimeUntilNextClaim();
        // A negative span means that the next bonus is already due.
        const std::string value = span.TotalSeconds() < 0 ? Localise("DAILYREWARD_READYNOW")
                                                          : GlobalDefines::TimeSpanToFormattedString(span, true);
        const std::string text = Localise("DAILYREWARDS_NEXT");
        // A text without the placeholder still shows the value: "Next: [A]" with "X" gives "Next:
        // X", while "Next" gives "Next" with "X" on a second line.
        _txtNext->SetText(text.find("[A]") != std::string::npos ? ScreenTexts::ReplaceAll(text, "[A]", value)
                                                                : text + "\n" + value);
    }
}

void ScreenPopupDailyBonus::OnBtnClose() {
    // A second tap during the out-clip would start both flights, and so the reward, once more.
    if (_exiting || !_interactable) return;
    _exiting = true;
    PlayClip(_anim.Get(), CLIP_OUT);
    GlobalDefines::SetObjectActive(_objCoins.Get(), false);
    GlobalDefines::SetObjectActive(_objGems.Get(), false);
    PlaySound("GUI_POPUP_CLOSE");
    PlaySound("GAME_SIDEBET_WON");

    const ScreenLayerStats* stats = ScreenLayerStats::_pInstance();
    // Without the currency bar the flights still start; just their target falls back to the zero
    // point.
    const engine::Vector2 coinTarget = stats != nullptr ? stats->GetCoinScreenPoint() : engine::Vector2::ZERO;
    const engine::Vector2 gemTarget = stats != nullptr ? stats->GetGemScreenPoint() : engine::Vector2::ZERO;
    _coinFlights.Start(FlightStart(_rectTransCoinSource.Get()), coinTarget, RewardFlights::TenPieces(_amountCoins),
                       {this, &ScreenPopupDailyBonus::CoinMovementEnd}, 1.2f, 0.5f);
    _gemFlights.Start(FlightStart(_rectTransGemSource.Get()), gemTarget, RewardFlights::PiecesOf(_amountGems, 1),
                      {this, &ScreenPopupDailyBonus::GemMovementEnd}, 1.5f, 0.75f);
}

void ScreenPopupDailyBonus::CoinMovementEnd(uint64_t amount) {
    _coinFlights.Land(amount);
    if (ScreenLayerStats* stats = ScreenLayerStats::_pInstance()) stats->PulseCoins();
}

void ScreenPopupDailyBonus::GemMovementEnd(uint64_t amount) {
    _gemFlights.Land(amount);
    if (ScreenLayerStats* stats = ScreenLayerStats::_pInstance()) stats->PulseGems();
}

void ScreenPopupDailyBonus::OnDeviceBackButtonPressed(bool& isHandled) {
    // During the in-clip the press stays unhandled. After that it is consumed, even when
    // OnBtnClose ignores it because the popup is already closing.
    if (isHandled || !_interactable) return;
    isHandled = true;
    OnBtnClose();
}

void ScreenPopupDailyBonus::SettleFlights() {
    _coinFlights.Settle();
    _gemFlights.Settle();
}

void ScreenPopupDailyBonus::OnExitScreen() {
    SettleFlights();
    ScreenBaseProject::OnExitScreen();
}

void ScreenPopupDailyBonus::OnApplicationPause(bool paused) {
    if (paused) SettleFlights();
}

void ScreenPopupDailyBonus::OnRemove() {
    SettleFlights();
    ScreenBaseProject::OnRemove();
}
