#include "round/cards/ControllerDeck.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/data/Level.h"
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
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <string>

using BraskEngine::SoundFacade;
using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::eBoost;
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
// The completion bonus when the level does not give one.
constexpr uint64_t DEFAULT_BONUS_COINS = 1000;
constexpr uint64_t DEFAULT_BONUS_GEMS = 1;

eGameFlowState FlowState() { return ControllerGameFlow::_pGameFlowState(); }

// Hands the level-end popup the round's result; nothing without the popup.
void SetLevelEndResult(BraskEngine::ScreenBase* popup, FrontEndScreens::eLevelEndType ending) {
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
            if (PlayerCollections::GetBoost(static_cast<int>(eBoost::NUKE)) > 0 ||
                PlayerCollections::GetBoost(static_cast<int>(eBoost::ROCKET)) > 0) {
                _deadCounter = 0;
            } else {
                const bool allDead = std::all_of(_handHolders.begin(), _handHolders.end(), [](const auto& slot) {
                    return !slot || !slot->GetGameObject().IsActiveSelf() || slot->IsDeadHand();
                });
                if (allDead) {
                    _deadCounter += engine::Time::DeltaTime();
                    if (_deadCounter > DEAD_HANDS_TIME) {
                        SetGameOverState();
                        return;
                    }
                } else {
                    _deadCounter = 0;
                }
            }
        }
        const ControllerRound* round = ControllerRound::_pInstance();
        if (ControllerRound::_pUseObjectives() && round != nullptr && round->LevelObjectivesComplete()) {
            for (const engine::Ref<HandHolder>& slot : _handHolders) {
                if (slot) slot->OnPointerClick();
            }
            InitialiseLevelComplete();
            FadeMusicOut();
        }
        return;
    }
    if (FlowState() != eGameFlowState::PRE_LEVEL_COMPLETE) return;
    const float before = _levelCompleteTimer;
    _levelCompleteTimer = std::max(before - engine::Time::DeltaTime(), 0.0f);
    if (before > MENU_OUT_AT && _levelCompleteTimer <= MENU_OUT_AT) PlaySound("GUI_MENU_OUT");
    if (_levelCompleteTimer <= 0) SetGameFlowState(eGameFlowState::LEVEL_COMPLETE);
}

void ScreenGame::InitialiseLevelComplete() {
    if (engine::ParticleSystem* particles = _particlesLevelComplete.Get()) {
        GlobalDefines::SetObjectActive(&particles->GetGameObject(), true);
        particles->Stop();
        particles->Play();
    }
    TutorialTriggers::EndCurrent(false);
    PlaySound("GAME_LEVELCOMPLETE");
    InitialiseBoosts();
    StopLoopingSFX();
    GlobalDefines::SetObjectActive(_objectivesComplete.Get(), true);
    if (_animObjectivesComplete) _animObjectivesComplete->Play();
    _newCompletion = ControllerRound::_pLevel() == PlayerCollections::_pMapLevel() && !ControllerRound::_pIsTutorial();
    GlobalDefines::SetObjectActive(_bonusCoinRow.Get(), _newCompletion);
    GlobalDefines::SetObjectActive(_bonusGemRow.Get(), _newCompletion);
    if (_newCompletion) {
        const std::shared_ptr<const Level> level = GameData::GetLevel(ControllerRound::_pLevel());
        _bonusCoinAmount =
            level && !level->_pStarCoinBonus().empty() ? level->_pStarCoinBonus().front() : DEFAULT_BONUS_COINS;
        _bonusGemAmount =
            level && !level->_pStarGemBonus().empty() ? level->_pStarGemBonus().front() : DEFAULT_BONUS_GEMS;
        if (_txtBonusCoins) _txtBonusCoins->SetText(std::to_string(_bonusCoinAmount));
        if (_txtBonusGems) _txtBonusGems->SetText(std::to_string(_bonusGemAmount));
    }
    SetLevelEndResult(FindScreen(FrontEndScreens::POPUP_LEVEL_END), FrontEndScreens::eLevelEndType::COMPLETE);
    SetGameFlowState(eGameFlowState::PRE_LEVEL_COMPLETE);
}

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
    if (!ControllerRound::_pIsEvent()) {
        SetLevelEndResult(FindScreen(FrontEndScreens::POPUP_LEVEL_END), FrontEndScreens::eLevelEndType::FAILED);
    }
    SetGameFlowState(eGameFlowState::GAME_OVER);
}

void ScreenGame::ExplodeOldestConveyorCard() {
    const engine::Ref<DisplayCard> oldest = _conveyorCards.back();
    _conveyorCards.pop_back();
    DisplayCard* card = oldest.Get();
    if (card == nullptr) return;
    if (ControllerDeck* deck = ControllerDeck::_pInstance()) deck->ReturnUsedCard(card->_card, card->_wasJoker);
    card->ExplodeCard(true);
}

void ScreenGame::UpdateTimer() {
    if (!ControllerRound::_pHasTimeLimit() || ControllerRound::_pHasMovesLimit()) return;
    if (FlowState() != eGameFlowState::GAME_ROUND || _readySetGo) return;
    if (!GetBoostActive(static_cast<int>(eBoost::FREEZE)) && !_freezeTimer) {
        ControllerRound::_pGameTime(std::max(ControllerRound::_pGameTime() - engine::Time::DeltaTime(), 0.0f));
    }
    if (ControllerRound::_pGameTime() > 0) return;
    if (!_timeUp) {
        _timeUp = true;
        GlobalDefines::SetObjectActive(_timeUpBanner.Get(), true);
        if (_animTimeUp) _animTimeUp->Play();
        _gameOverTimer = TIME_UP_HOLD;
    }
    SetGameOverState();
}

void ScreenGame::StopLoopingSFX() {
    StopLoop(_sfxTimerEnding);
    StopLoop(_sfxFrenzy);
}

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
