/*
 * Decides when a round is over and carries it to its end state. UpdateLevelComplete watches for
 * finished objectives and dead hands, and UpdateTimer for the clock. A win goes through
 * InitialiseLevelComplete to PRE_LEVEL_COMPLETE, where a countdown sends off the bonus; a loss
 * goes through SetGameOverState to PRE_GAME_OVER, where UpdateGameOver blows up the belt card by
 * card. Both finish in EndRoundTo, after the popup for the result has been given its data.
 */
#include "round/cards/ControllerDeck.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/data/Level.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/format/GlobalDefines.h"
#include "round/format/WholeCount.h"
#include "round/screens/ScreenGame.h"
#include "round/services/FrontEndScreens.h"
#include "round/services/PlayerCollections.h"
#include "round/services/TutorialTriggers.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/sound/SoundFacade.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <string>

using BraskEngine::SoundFacade;
using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::eBoost;
using GameDefines::eCollectableEffect;
using GameDefines::GlobalDefines;
using eGameFlowState = ControllerGameFlow::eGameFlowState;

namespace {

// Every shown slot must hold a dead hand for over a second before the round fails.
constexpr float DEAD_HANDS_TIME = 1;
constexpr float MUSIC_FADE_OUT_TIME = 0.3f;
// Belt cards explode one by one, 0.1 seconds apart; after a time-up the banner shows for a second first.
constexpr float EXPLODE_INTERVAL = 0.1f;
constexpr float TIME_UP_HOLD = 1;
constexpr float MENU_OUT_AT = 1.5f;
constexpr float BONUS_AT = 2;
// The completion bonus flies as 20 coin flights (the last also carrying the remainder) and one flight per gem.
constexpr uint64_t BONUS_COIN_FLIGHTS = 20;
constexpr float BONUS_SPEED = 64;
constexpr float BONUS_VELOCITY_SCALE = 0.92f;
constexpr float BONUS_COIN_TIME_MIN = 1.0f;
constexpr float BONUS_COIN_TIME_MAX = 1.2f;
constexpr float BONUS_COIN_LERP_START_MIN = 0.5f;
constexpr float BONUS_COIN_LERP_START_MAX = 0.9f;
constexpr float BONUS_GEM_TIME_MIN = 0.7f;
constexpr float BONUS_GEM_TIME_MAX = 1.1f;
constexpr float BONUS_START_SCALE = 1.0f;
constexpr float BONUS_END_SCALE = 0.75f;
// More gem flights than this are not drawn: the rest of the bonus rides on the last one.
constexpr uint64_t MAX_BONUS_GEM_FLIGHTS = 100;
// The nuke's stepwise destruction of the slots' cards.
constexpr float NUKE_STEP = 0.07f;
// The completion bonus when the level does not give one.
constexpr uint64_t DEFAULT_BONUS_COINS = 1000;
constexpr uint64_t DEFAULT_BONUS_GEMS = 1;

eGameFlowState FlowState() { return ControllerGameFlow::_pGameFlowState(); }

// Hands the level-end popup the round's result; nothing without the popup.
void SetLevelEndResult(BraskEngine::ScreenBase* popup, FrontEndScreens::eLevelEndType ending) {
    // The cast gives null for a missing popup as well as for one without this interface, so one
    // test covers both.
    auto* levelEnd = dynamic_cast<FrontEndScreens::ILevelEndPopup*>(popup);
    if (levelEnd == nullptr) return;
    levelEnd->SetScore(WholeCount(ControllerRound::_pScore()));
    levelEnd->SetLevelEndType(ending);
}

void SetGameFlowState(eGameFlowState state) {
    if (ControllerGameFlow* flow = ControllerGameFlow::_pInstance()) flow->SetGameFlowState(state);
}

void FadeMusicOut() {
    if (SoundFacade::_pExists()) SoundFacade::_pInstance()->FadeMusicOut(MUSIC_FADE_OUT_TIME);
}

}  // namespace

void ScreenGame::UpdateLevelComplete() {
    if (_readySetGo || GameData::_pInstance() == nullptr) return;
    if (FlowState() == eGameFlowState::GAME_ROUND) {
        if (!_handHolders.empty()) {
            // A nuke or rocket in stock is still a way out of a dead board, so the count starts
            // over for as long as the player has one.
            if (PlayerCollections::GetBoost(static_cast<int>(eBoost::NUKE)) > 0 ||
                PlayerCollections::GetBoost(static_cast<int>(eBoost::ROCKET)) > 0) {
                _deadCounter = 0;
            } else {
                // Missing and hidden slots count as dead, so only a shown slot with a live hand
                // keeps the round going.
                const bool allDead = std::all_of(_handHolders.begin(), _handHolders.end(), [](const auto& slot) {
                    return !slot || !slot->GetGameObject().IsActiveSelf() || slot->IsDeadHand();
                });
                if (allDead) {
                    // The time has to be unbroken: one frame with a live hand sets it back to 0.
                    _deadCounter += engine::Time::DeltaTime();
                    if (_deadCounter > DEAD_HANDS_TIME) {
                        SetGameOverState();
                        // Leaves before the objectives are looked at, so a round just lost cannot
                        // be turned into a win in the same frame.
                        return;
                    }
                } else {
                    _deadCounter = 0;
                }
            }
        }
        const ControllerRound* round = ControllerRound::_pInstance();
        if (ControllerRound::_pUseObjectives() && round != nullptr && round->LevelObjectivesComplete()) {
            // The slots are clicked while the flow is still in GAME_ROUND; InitialiseLevelComplete
            // moves it on.
            for (const engine::Ref<HandHolder>& slot : _handHolders) {
                if (slot) slot->OnPointerClick();
            }
            InitialiseLevelComplete();
            FadeMusicOut();
        }
        return;
    }
    if (FlowState() != eGameFlowState::PRE_LEVEL_COMPLETE) return;
    // The timer counts down, so the bonus at 2 seconds left comes before the menu sound at 1.5.
    // Comparing both sides of the step fires each once: 2.01 to 1.99 sends the bonus in that frame
    // alone, and a long frame from 2.1 to 1.4 does both.
    const float before = _levelCompleteTimer;
    _levelCompleteTimer = std::max(before - engine::Time::DeltaTime(), 0.0f);
    if (before > MENU_OUT_AT && _levelCompleteTimer <= MENU_OUT_AT) PlaySound("GUI_MENU_OUT");
    if (before > BONUS_AT && _levelCompleteTimer <= BONUS_AT && _newCompletion) {
        CreateBonusCoinEffects(_bonusCoinAmount);
        CreateBonusGemEffects(_bonusGemAmount);
        PlaySound("GAME_SIDEBET_WON");
    }
    if (_levelCompleteTimer <= 0) EndRoundTo(eGameFlowState::LEVEL_COMPLETE);
}

// Effects are ended before the state changes, so none started in the round runs on into the next
// state.
void ScreenGame::EndRoundTo(eGameFlowState state) {
    ScreenLayerEffects::EndAllEffects();
    SetGameFlowState(state);
}

namespace {

// A bonus flight's drift: a random point inside the unit circle, 64 units per frame at most.
engine::Vector2 BonusVelocity() { return engine::Random::InsideUnitCircle() * BONUS_SPEED; }

}  // namespace

void ScreenGame::CreateBonusCoinEffects(uint64_t amount) {
    const engine::Vector2 from = EffectsScreenPointOf(_anchorBonusCoins.Get());
    const engine::Vector2 to =
        FindScreen(FrontEndScreens::LAYER_STATS) != nullptr ? GetCoinScreenPoint() : engine::Vector2::ZERO;
    // Whole division, with the rest on the last flight: 1010 coins give 19 flights of 50 and a
    // last one of 1010 - 950 = 60. With fewer than 20 coins the first 19 carry 0 and the last
    // carries them all.
    const uint64_t each = amount / BONUS_COIN_FLIGHTS;
    for (uint64_t i = 0; i < BONUS_COIN_FLIGHTS; ++i) {
        const uint64_t carried = i + 1 < BONUS_COIN_FLIGHTS ? each : amount - each * (BONUS_COIN_FLIGHTS - 1);
        const engine::Vector2 velocity = BonusVelocity();
        const float time = engine::Random::Range(BONUS_COIN_TIME_MIN, BONUS_COIN_TIME_MAX);
        // The latest start, 0.9, lies before the end of the shortest flight, 1.0, so the two
        // ranges have to be changed with each other in mind.
        const float lerpStartTime = engine::Random::Range(BONUS_COIN_LERP_START_MIN, BONUS_COIN_LERP_START_MAX);
        ScreenLayerEffects::AddCollectableEffect(
            eCollectableEffect::COIN, from, to, velocity, {BONUS_VELOCITY_SCALE, BONUS_VELOCITY_SCALE}, time,
            lerpStartTime, BONUS_START_SCALE, BONUS_END_SCALE, carried, {this, &ScreenGame::BonusCoinMovementEnd});
    }
}

// Three gems fly as three flights of one; 250 fly as 100, the last carrying 250 - 99 = 151. An
// amount of 0 makes no flights, so the unsigned flights - 1 is never worked out for zero.
void ScreenGame::CreateBonusGemEffects(uint64_t amount) {
    const engine::Vector2 from = EffectsScreenPointOf(_anchorBonusGems.Get());
    const engine::Vector2 to =
        FindScreen(FrontEndScreens::LAYER_STATS) != nullptr ? GetGemScreenPoint() : engine::Vector2::ZERO;
    if (amount > MAX_BONUS_GEM_FLIGHTS) {
        engine::Log::Warning("[ScreenGame] A gem bonus of " + std::to_string(amount) + " flies as " +
                             std::to_string(MAX_BONUS_GEM_FLIGHTS) + " flights");
    }
    const uint64_t flights = std::min(amount, MAX_BONUS_GEM_FLIGHTS);
    for (uint64_t i = 0; i < flights; ++i) {
        const uint64_t carried = i + 1 < flights ? 1 : amount - (flights - 1);
        const engine::Vector2 velocity = BonusVelocity();
        const float time = engine::Random::Range(BONUS_GEM_TIME_MIN, BONUS_GEM_TIME_MAX);
        ScreenLayerEffects::AddCollectableEffect(
            eCollectableEffect::GEM, from, to, velocity, {BONUS_VELOCITY_SCALE, BONUS_VELOCITY_SCALE}, time, 0,
            BONUS_START_SCALE, BONUS_END_SCALE, carried, {this, &ScreenGame::BonusGemMovementEnd});
    }
}

// Called with the amount its flight carried, so the round's coins grow in portions as flights end
// and not when the bonus is granted.
void ScreenGame::BonusCoinMovementEnd(uint64_t amount) {
    ControllerRound::_pCoins(ControllerRound::_pCoins() + amount);
    PulseCoins();
}

void ScreenGame::BonusGemMovementEnd(uint64_t amount) {
    ControllerRound::_pGems(ControllerRound::_pGems() + amount);
    PulseGems();
}

// Projects the anchor's world position through the effects layer's camera, so that flights start
// in the coordinates that layer works with. A missing anchor, layer or camera gives the zero
// point.
engine::Vector2 ScreenGame::EffectsScreenPointOf(const engine::Transform* anchor) {
    const ScreenLayerEffects* layer = ScreenLayerEffects::_pInstance();
    const engine::Camera* camera = layer != nullptr ? layer->_pUiCamera() : nullptr;
    if (anchor == nullptr || camera == nullptr) return engine::Vector2::ZERO;
    return engine::RectTransformUtility::WorldToScreenPoint(camera, anchor->GetPosition());
}

// Every 0.07 seconds asks the slots in order and stops at the first whose GameOverDestroy returns
// true, so earlier slots are worked through before later ones. The game state is not tested here.
void ScreenGame::UpdateNuke() {
    _nukeTimer = std::max(_nukeTimer - engine::Time::DeltaTime(), 0.0f);
    if (_nukeTimer > 0) return;
    _nukeTimer = NUKE_STEP;
    for (const engine::Ref<HandHolder>& slot : _handHolders) {
        if (slot && slot->GameOverDestroy()) return;
    }
}

void ScreenGame::InitialiseLevelComplete() {
    if (engine::ParticleSystem* particles = _particlesLevelComplete.Get()) {
        GlobalDefines::SetObjectActive(&particles->GetGameObject(), true);
        // Stopped first, so that a system still playing starts over.
        particles->Stop();
        particles->Play();
    }
    TutorialTriggers::EndCurrent(false);
    PlaySound("GAME_LEVELCOMPLETE");
    InitialiseBoosts();
    StopLoopingSFX();
    GlobalDefines::SetObjectActive(_objectivesComplete.Get(), true);
    if (_animObjectivesComplete) _animObjectivesComplete->Play();
    // Playing a level other than the player's map level, or a tutorial, brings no bonus.
    _newCompletion = ControllerRound::_pLevel() == PlayerCollections::_pMapLevel() && !ControllerRound::_pIsTutorial();
    GlobalDefines::SetObjectActive(_bonusCoinRow.Get(), _newCompletion);
    GlobalDefines::SetObjectActive(_bonusGemRow.Get(), _newCompletion);
    // The amounts are fixed here and paid later by UpdateLevelComplete. Without a new completion
    // they keep their old values, which is why that method tests _newCompletion again.
    if (_newCompletion) {
        const std::shared_ptr<const Level> level = GameData::GetLevel(ControllerRound::_pLevel());
        // The first entry of the level's list is used; a missing level or an empty list falls back
        // to the default.
        _bonusCoinAmount =
            level && !level->_pStarCoinBonus().empty() ? level->_pStarCoinBonus().front() : DEFAULT_BONUS_COINS;
        _bonusGemAmount =
            level && !level->_pStarGemBonus().empty() ? level->_pStarGemBonus().front() : DEFAULT_BONUS_GEMS;
        if (_txtBonusCoins) _txtBonusCoins->SetText(std::to_string(_bonusCoinAmount));
        if (_txtBonusGems) _txtBonusGems->SetText(std::to_string(_bonusGemAmount));
    }
    SetLevelEndResult(FindScreen(FrontEndScreens::POPUP_LEVEL_END), FrontEndScreens::eLevelEndType::COMPLETE);
    // Changed last, so the countdown in UpdateLevelComplete starts with the bonus and the popup's
    // result already in place.
    SetGameFlowState(eGameFlowState::PRE_LEVEL_COMPLETE);
}

// The belt, the dead hands and the clock can all end the round, even in the same frame. The state
// test lets the first call through, and the change to PRE_GAME_OVER turns the later ones away.
void ScreenGame::SetGameOverState() {
    if (FlowState() != eGameFlowState::GAME_ROUND) return;
    TutorialTriggers::EndCurrent(false);
    SetGameFlowState(eGameFlowState::PRE_GAME_OVER);
    PlaySound("GAME_CONVEYOREND");
    StopLoopingSFX();
    InitialiseBoosts();
    FadeMusicOut();
    for (const engine::Ref<HandHolder>& slot : _handHolders) {
        if (slot) slot->NukeInitialise();
    }
}

// Blows up one belt card per step, then uses one more step to hand over the result. With the timer
// at 0 and five cards, they go at about 0, 0.1, 0.2, 0.3 and 0.4 seconds, and the state changes at
// 0.5.
void ScreenGame::UpdateGameOver() {
    if (FlowState() != eGameFlowState::PRE_GAME_OVER) return;
    _gameOverTimer = std::max(_gameOverTimer - engine::Time::DeltaTime(), 0.0f);
    if (_gameOverTimer > 0) return;
    _gameOverTimer = EXPLODE_INTERVAL;
    if (!_conveyorCards.empty()) {
        ExplodeOldestConveyorCard();
        return;
    }
    if (_handHolders.empty()) return;
    // An event round reports its score alone to its own popup; other rounds report score and
    // failure to the level-end popup.
    if (ControllerRound::_pIsEvent()) {
        if (auto* roundEnd = dynamic_cast<FrontEndScreens::IEventRoundEndPopup*>(
                FindScreen(FrontEndScreens::POPUP_EVENT_ROUND_END))) {
            roundEnd->SetScore(WholeCount(ControllerRound::_pScore()));
        }
    } else {
        SetLevelEndResult(FindScreen(FrontEndScreens::POPUP_LEVEL_END), FrontEndScreens::eLevelEndType::FAILED);
    }
    EndRoundTo(eGameFlowState::GAME_OVER);
}

// The belt must not be empty, which UpdateGameOver tests before the call. The reference is copied
// because pop_back destroys the entry, and the deck gets its card back before the display card
// explodes.
void ScreenGame::ExplodeOldestConveyorCard() {
    const engine::Ref<DisplayCard> oldest = _conveyorCards.back();
    _conveyorCards.pop_back();
    DisplayCard* card = oldest.Get();
    if (card == nullptr) return;
    if (ControllerDeck* deck = ControllerDeck::_pInstance()) deck->ReturnUsedCard(card->_card, card->_wasJoker);
    card->ExplodeCard(true);
}

// A moves limit takes precedence: a round that has both limits does not run the clock.
void ScreenGame::UpdateTimer() {
    if (!ControllerRound::_pHasTimeLimit() || ControllerRound::_pHasMovesLimit()) return;
    if (FlowState() != eGameFlowState::GAME_ROUND || _readySetGo) return;
    // A freeze stops the clock but not the test below, so a time already at 0 still ends the
    // round.
    if (!GetBoostActive(static_cast<int>(eBoost::FREEZE)) && !_freezeTimer) {
        ControllerRound::_pGameTime(std::max(ControllerRound::_pGameTime() - engine::Time::DeltaTime(), 0.0f));
    }
    if (ControllerRound::_pGameTime() > 0) return;
    // The flag shows the banner once. The hold is set before SetGameOverState, so UpdateGameOver
    // waits a full second before the first card explodes.
    if (!_timeUp) {
        _timeUp = true;
        GlobalDefines::SetObjectActive(_timeUpBanner.Get(), true);
        if (_animTimeUp) _animTimeUp->Play();
        _gameOverTimer = TIME_UP_HOLD;
    }
    SetGameOverState();
}

// The belt's loops are not stopped here: UpdateConveyorSpeed ends the hold loop outside a round,
// and UpdateSaw ends the warning loop once its volume has faded to 0.
void ScreenGame::StopLoopingSFX() {
    StopLoop(_sfxTimerEnding);
    StopLoop(_sfxFrenzy);
}

// Pauses instead of stopping, so the loops can go on from where they were. Only these five sources
// are covered; sounds started through PlaySound are not touched here.
void ScreenGame::PauseAudio(bool pause) {
    for (engine::AudioSource* sound :
         {_sfxTimerEnding.Get(), _sfxFrenzy.Get(), _sfxConveyorWarning.Get(), _sfxConveyorHold.Get(), _sfxFire.Get()}) {
        if (sound == nullptr) continue;
        if (pause) {
            sound->Pause();
        } else {
            sound->UnPause();
        }
    }
}
