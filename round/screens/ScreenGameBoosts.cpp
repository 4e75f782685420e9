/*
 * Starts boosts from their buttons and counts them down frame by frame. A press in OnBtnBoost sets
 * the boost's active flag and timer; UpdateBoosts then runs the timers, draws stock, icon fill and
 * glow, and clears the flag at zero. Boosts other than the rocket are spent on the press, while
 * the rocket is only armed and can be put down again without loss. The belt code reads
 * _freezeConveyorTime, which boosts raise but never shorten.
 */
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/format/GlobalDefines.h"
#include "round/screens/ScreenGame.h"
#include "round/services/FeatureUnlocks.h"
#include "round/services/PlayerCollections.h"
#include "round/services/TutorialSignals.h"

#include "framework/haptics/HapticManager.h"
#include "framework/screens/PopupHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using BraskEngine::eHapticType;
using BraskEngine::HapticManager::DoHaptic;
using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::eBoost;
using GameDefines::GlobalDefines;
using eGameFlowState = ControllerGameFlow::eGameFlowState;

namespace {

// The enum values serve as indexes into the per-boost arrays, so they have to match the index each
// button passes to OnBtnBoost.
constexpr size_t FREEZE = static_cast<size_t>(eBoost::FREEZE);
constexpr size_t FRENZY = static_cast<size_t>(eBoost::FRENZY);
constexpr size_t NUKE = static_cast<size_t>(eBoost::NUKE);
constexpr size_t ROCKET = static_cast<size_t>(eBoost::ROCKET);

// The nuke's rockets take these times to slots 0 and 1, and the last to any other slot; the armed rocket 0.6.
constexpr std::array<float, 3> NUKE_FLIGHT_TIMES = {0.45f, 0.75f, 0.65f};
constexpr float ROCKET_FLIGHT_TIME = 0.6f;
// A FREEZE breaks the belt cards' ice this long before it ends, one card after another.
constexpr float UNFREEZE_AT = 0.6f;
constexpr float UNFREEZE_STEP_MIN = 0.05f;
constexpr float UNFREEZE_STEP_MAX = 0.1f;
// The glow pulses at sin((10 × time) mod π) × 0.333; the frenzy overlay fades in and out at 2 per second.
constexpr float GLOW_SPEED = 10;
constexpr float GLOW_ALPHA = 0.333f;
constexpr float FRENZY_FADE_SPEED = 2;

// The avalanche's fall, during which no boost can be fired.
constexpr int AVALANCHE_FALL_STAGE = 1;

}  // namespace

void ScreenGame::OnBtnBoost(int index) {
    // Reported before the checks, so a press that does nothing still counts as a tap for the
    // tutorial.
    TutorialSignals::ReportPotentialTap();
    if (ControllerGameFlow::_pGameFlowState() != eGameFlowState::GAME_ROUND || _readySetGo || _ftueFreezeBoosts ||
        _swirlActive || _avalancheStage == AVALANCHE_FALL_STAGE || ControllerRound::_pInstance() == nullptr) {
        return;
    }
    // The index is used on the boost arrays below, so a number outside 0 to BOOST_COUNT - 1 has to
    // stop here.
    if (index < 0 || index >= BOOST_COUNT) {
        engine::Log::Warning("[ScreenGame] A boost button names boost " + std::to_string(index) +
                             ", which does not exist");
        return;
    }
    const auto boost = static_cast<size_t>(index);
    const int stock = PlayerCollections::GetBoost(index);
    // Tested before the stock, so an armed rocket can be put down whatever the stock says. Nothing
    // is refunded, because arming took nothing.
    if (boost == ROCKET && _boostActive[ROCKET]) {
        _boostActive[ROCKET] = false;
        PlaySound("GAME_BOOSTROCKET_CANCEL");
        DoHaptic(eHapticType::LIGHT_IMPACT);
        return;
    }
    // Pressing a boost that is already running neither spends a second one nor restarts its timer.
    if (stock <= 0 || _boostActive[boost]) return;
    if (boost != ROCKET) {
        BoostUsed(index);
        // The longer hold wins and the two are not added: with 3 seconds left and a boost that
        // gives 2, the belt stays held for 3.
        _freezeConveyorTime = std::max(_freezeConveyorTime, GameData::GetBoostFreezeConveyorTime(index));
    }
    DoHaptic(eHapticType::MEDIUM_IMPACT);
    _boostActive[boost] = true;
    // The maximum is kept beside the running timer as the divisor for the icon's fill: 4 seconds
    // left of 10 fill it to 0.4.
    _boostTimer[boost] = _boostTimerMax[boost] = GameData::GetBoostActiveTime(index);
    switch (boost) {
        case FREEZE: PlaySound("GAME_BOOSTFREEZE"); break;
        case FRENZY:
            PlaySound("GAME_BOOSTFRENZY");
            StartLoop(_sfxFrenzy, "GAME_BOOSTFRENZY_LOOP");
            break;
        case NUKE: LaunchNuke(); break;
        default: PlaySound("GAME_BOOSTROCKET_SELECT"); break;
    }
}

// The stock goes down even when there is no round to tell about it.
void ScreenGame::BoostUsed(int index) {
    PlayerCollections::RemoveBoost(index, 1);
    if (ControllerRound* round = ControllerRound::_pInstance()) round->BoostUsed(index);
}

// Sends one rocket to each shown slot that has a launch anchor. The flight time follows the slot's
// own number, not the count of rockets sent: with slot 0 hidden, slot 1 still takes 0.75 seconds,
// and slot 5 is clamped to the last entry, 0.65.
void ScreenGame::LaunchNuke() {
    for (size_t i = 0; i < _handHolders.size(); ++i) {
        HandHolder* slot = _handHolders[i].Get();
        if (slot == nullptr || !slot->GetGameObject().IsActiveSelf() ||
            At(_anchorNukes, static_cast<int>(i)) == nullptr) {
            continue;
        }
        const auto slotIndex = static_cast<int>(i);
        const float time = NUKE_FLIGHT_TIMES[std::min(i, NUKE_FLIGHT_TIMES.size() - 1)];
        ScreenLayerEffects::AddRocket(GetNukeScreenPoint(slotIndex),
                                      GetHandHolderScreenPoint(slotIndex, engine::Vector3::ZERO), slot, time);
    }
    PlaySound("GAME_BOOSTROCKET_LAUNCH");
}

// Launches the flight and holds the belt. The stock and the armed flag are not touched here,
// unlike in OnBtnBoost, which spends the other boosts itself.
void ScreenGame::FireRocket(int index) {
    ScreenLayerEffects::AddRocket(GetBoostScreenPoint(static_cast<int>(ROCKET)),
                                  GetHandHolderScreenPoint(index, engine::Vector3::ZERO), GetHandHolder(index),
                                  ROCKET_FLIGHT_TIME);
    PlaySound("GAME_BOOSTROCKET_LAUNCH");
    _freezeConveyorTime = std::max(_freezeConveyorTime, GameData::GetBoostFreezeConveyorTime(static_cast<int>(ROCKET)));
}

// Puts down an armed rocket; other running boosts carry on.
void ScreenGame::OnBtnDeadSpace() {
    if (_boostActive[ROCKET]) {
        _boostActive[ROCKET] = false;
        PlaySound("GAME_BOOSTROCKET_CANCEL");
    }
    TutorialSignals::ReportPotentialTap();
}

void ScreenGame::UpdateBoosts() {
    // UpdateBoost uses the GameData instance without testing it, so this check has to come first.
    if (GameData::_pInstance() == nullptr || ControllerRound::_pInstance() == nullptr || _txtBoostCounts.empty() ||
        _imgBoostIcons.empty()) {
        return;
    }
    const float deltaTime = engine::Time::DeltaTime();
    // The timers run before the overlay, so a frenzy that ends in this frame starts to fade in the
    // same frame.
    for (int i = 0; i < BOOST_COUNT; ++i) UpdateBoost(i, PlayerCollections::GetBoost(i), deltaTime);
    UpdateFrenzyOverlay(deltaTime);
}

// Draws one boost and then steps its timer, so the icon shows the time left before this frame's
// step. Text, fill and glow are compared first and written only when they change.
void ScreenGame::UpdateBoost(int index, int stock, float deltaTime) {
    const auto boost = static_cast<size_t>(index);
    if (engine::Text* count = At(_txtBoostCounts, index)) {
        const std::string text = std::to_string(stock);
        if (count->GetText() != text) count->SetText(text);
    }
    const std::vector<GameDefines::eFeature>& permissions = GameData::_pInstance()->_pBoostPermissions();
    // A boost beyond the end of the permission list counts as unlocked.
    const bool locked = boost < permissions.size() && !FeatureUnlocks::CheckPermission(permissions[boost]);
    float fill = 1;
    // An active boost keeps its draining fill at stock 0, which is the normal case after the last
    // one was spent on the press.
    if ((stock <= 0 && !_boostActive[boost]) || locked) {
        fill = 0;
    } else if (_boostActive[boost]) {
        fill = _boostTimerMax[boost] > 0 ? engine::Mathf::Clamp01(_boostTimer[boost] / _boostTimerMax[boost]) : 0.0f;
    }
    if (engine::Image* icon = At(_imgBoostIcons, index); icon != nullptr && icon->GetFillAmount() != fill) {
        icon->SetFillAmount(fill);
    }

    float glow = 0;
    if (_boostActive[boost]) {
        // The time before and after the step are both kept, so that crossing a mark is noticed in
        // exactly one frame.
        const float before = _boostTimer[boost];
        const bool held =
            (boost == FRENZY && _ftueFreezeFrenzyTimeOut) || (boost == ROCKET && _ftueFreezeRocketTimeOut);
        if (!held) _boostTimer[boost] = std::max(before - deltaTime, 0.0f);
        const float after = _boostTimer[boost];
        // Wrapping at π keeps the sine from going negative, so the alpha rises to 0.333 and falls
        // back about every 0.31 seconds.
        glow = std::sin(std::fmod(GLOW_SPEED * static_cast<float>(engine::Time::TimeSinceStart()), engine::Mathf::PI)) *
               GLOW_ALPHA;
        // Ticks when the whole second changes, as from 5.02 to 4.99. The step from below 1 to 0
        // has the same whole part and stays silent.
        if (boost == FRENZY && std::trunc(before) != std::trunc(after)) DoHaptic(eHapticType::LIGHT_IMPACT);
        // Fires once, as in a step from 0.61 to 0.59. A freeze that starts with 0.6 seconds or
        // less never crosses the mark.
        if (boost == FREEZE && before > UNFREEZE_AT && after <= UNFREEZE_AT) UnfreezeConveyorCards();
        if (after <= 0) {
            // An armed rocket whose time runs out is disarmed here too, with its stock untouched.
            _boostActive[boost] = false;
            if (boost == FRENZY) StopLoop(_sfxFrenzy);
        }
    }
    if (engine::Image* picture = At(_imgBoostGlows, index)) {
        engine::Color colour = picture->GetColor();
        if (colour.a != glow) {
            colour.a = glow;
            picture->SetColor(colour);
        }
    }
}

// At 2 per second a full fade takes half a second. A frenzy started during the fade-out goes on
// from the value reached.
void ScreenGame::UpdateFrenzyOverlay(float deltaTime) {
    const float change = FRENZY_FADE_SPEED * deltaTime;
    _frenzyValue = engine::Mathf::Clamp01(_frenzyValue + (_boostActive[FRENZY] ? change : -change));
    // The overlay stays switched on until the value is back at 0; following the active flag
    // instead would cut off the fade-out.
    GlobalDefines::SetObjectActive(_frenzyOverlay.Get(), _frenzyValue > 0);
    if (engine::CanvasGroup* group = _frenzyOverlayGroup.Get(); group != nullptr && group->GetAlpha() != _frenzyValue) {
        group->SetAlpha(_frenzyValue);
    }
}

// New cards enter at the front of the list, so the reverse walk starts with the card nearest the
// saw. The first breaks at once and the fifth after four steps, 0.2 to 0.4 seconds later. An empty
// entry still adds its step.
void ScreenGame::UnfreezeConveyorCards() {
    float delay = 0;
    for (auto card = _conveyorCards.rbegin(); card != _conveyorCards.rend(); ++card) {
        if (DisplayCard* displayCard = card->Get()) {
            displayCard->ShatterIce(delay);
            PlaySound("GAME_CARDUNFREEZE");
        }
        delay += engine::Random::Range(UNFREEZE_STEP_MIN, UNFREEZE_STEP_MAX);
    }
}
