/*
 * Carries the end-of-round popup from the handover of a result to the next game state. The outcome
 * and score must be set before the show, because the show reads both to fill the widgets and to
 * apply the results. Setting either one arms that application again. A press on continue or
 * restart only starts the exit clip and raises a flag; OnFrame waits for the clip to end and then
 * switches the game flow.
 */
#include "frontend/levelflow/ScreenPopupLevelEnd.h"
#include "frontend/levelflow/LevelObjectiveSlots.h"
#include "frontend/levelflow/ScreenPopupLevelLeaderboard.h"
#include "frontend/map/ScreenMap.h"

#include "frontend/common/ScreenParts.h"
#include "frontend/common/ScreenText.h"

#include "progress/collections/ControllerCollections.h"
#include "progress/leaderboards/ControllerLeaderboards.h"
#include "progress/permissions/ControllerPermissions.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/flow/GameFlowScreens.h"
#include "round/screens/ScreenGame.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/services/PlatformProfile.h"
#include "framework/sound/SoundFacade.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <string>

ENGINE_REGISTER_TYPE(ScreenPopupLevelEnd)

using BraskEngine::PlatformProfile;
using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::eFeature;
using ScreenParts::SetActive;
using ScreenParts::SetText;
using eGameFlowState = ControllerGameFlow::eGameFlowState;

void ScreenPopupLevelEnd::Describe(engine::TypeBuilder<ScreenPopupLevelEnd>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _levelObjectiveSlots);
    ENGINE_FIELD(type, _txtLevel);
    ENGINE_FIELD(type, _txtScore);
    ENGINE_FIELD(type, _txtCoins);
    ENGINE_FIELD(type, _txtGems);
    ENGINE_FIELD(type, _objFailed);
    ENGINE_FIELD(type, _objPassed);
    ENGINE_FIELD(type, _objCollections);
    ENGINE_FIELD(type, _rectTransCollections);
    ENGINE_FIELD(type, _objButtonRestart);
    ENGINE_FIELD(type, _objButtonLeaderboard);
    ENGINE_FIELD(type, _objButtonContinue);
    ENGINE_FIELD(type, _btnRestart);
    ENGINE_FIELD(type, _btnLeaderboard);
    ENGINE_FIELD(type, _btnContinue);
    type.Method("OnBtnContinue", &ScreenPopupLevelEnd::OnBtnContinue)
        .Method("OnBtnRestart", &ScreenPopupLevelEnd::OnBtnRestart)
        .Method("OnBtnLeaderboards", &ScreenPopupLevelEnd::OnBtnLeaderboards);
}

void ScreenPopupLevelEnd::_pLevelEndType(eLevelEndType levelEndType) {
    if (ScreenPopupLevelEnd* popup = _pInstance()) popup->SetLevelEndType(levelEndType);
}

void ScreenPopupLevelEnd::_pScore(uint64_t score) {
    if (ScreenPopupLevelEnd* popup = _pInstance()) popup->SetScore(score);
}

// Clearing the applied mark makes the next show credit the round, so this belongs to a new result
// and not to a refresh of the popup. SetScore does the same.
void ScreenPopupLevelEnd::SetLevelEndType(eLevelEndType levelEndType) {
    _levelEndType = levelEndType;
    _resultsApplied = false;
}

void ScreenPopupLevelEnd::SetScore(uint64_t score) {
    _score = score;
    _resultsApplied = false;
}

engine::Vector2 ScreenPopupLevelEnd::GetCollectionsScreenPoint() const {
    return ScreenParts::ScreenPointOf(_pUiCamera(), _rectTransCollections.Get());
}

void ScreenPopupLevelEnd::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    _continuePressed = false;
    _restartPressed = false;
    // Every show starts with continue enabled. A hook that disables it afterwards takes effect at
    // the next frame, when OnFrame refreshes the buttons.
    _continueInteractable = true;
    const bool complete = _levelEndType == eLevelEndType::COMPLETE;
    SetActive(_objCollections.Get(),
              ControllerPermissions::CheckPermission(eFeature::ENDLEVEL_COLLECTIONS) && complete);
    // Worked out once per show and kept, because the buttons are refreshed each frame. A login
    // that changes while the popup is open does not alter the leaderboard button until the next
    // show.
    _leaderboardPermission = ControllerPermissions::CheckPermission(eFeature::LEADERBOARDS) &&
                             GameData::_pLeaderboardsEnabled() && PlatformProfile::_pIsLoggedIn() &&
                             PlatformProfile::_pIsKavenorEnabled() &&
                             ControllerPermissions::CheckPermission(eFeature::ENDLEVEL_LEADERBOARD);
    // Comes after the flags above, since Initialise sets up the buttons from
    // _leaderboardPermission and _continueInteractable.
    Initialise(ControllerRound::_pLevel());
    ScreenParts::PlayClip(_anim.Get(), ANIM_IN);
    PlaySound("GUI_MENU_IN");
    if (BraskEngine::SoundFacade::_pExists()) {
        BraskEngine::SoundFacade::_pInstance()->PlayMusic(MUSIC_LEVELEND, MUSIC_CROSSFADE_TIME, false);
    }
}

void ScreenPopupLevelEnd::Initialise(int endedLevel) {
    _endedLevel = endedLevel;
    const std::shared_ptr<const Level> record = LevelObjectiveSlots::InitialiseLevelObjectiveSlots(
        _levelObjectiveSlots, endedLevel, LevelObjectiveSlot::ePlacement::LEVEL_END, true);
    // Without a level record the label keeps its former text, while the rest of the popup is still
    // filled and the results still applied.
    if (record) {
        const std::string number = std::to_string(endedLevel);
        SetText(_txtLevel.Get(), record->_pIsTutorial()
                                     ? ScreenText::ReplaceA(ScreenText::Localise("ACADEMY_03"), number)
                                     : ScreenText::Localise("LEVELINFO_LEVEL") + " " + number);
    }
    SetText(_txtScore.Get(), ScreenText::N0(_score));
    InitialiseCollections();
    InitialiseActiveButtons();
    SetActive(_objFailed.Get(), _levelEndType == eLevelEndType::FAILED);
    SetActive(_objPassed.Get(), _levelEndType == eLevelEndType::COMPLETE);
    // Has to run before ApplyResults, whose IncreaseMapLevel call may move the map level that is
    // compared here. If level 12 ends with the map at 12, the new-level flag is set; compared
    // after a move to 13, it would stay false.
    SetMapFlags();
    ApplyResults();
    // Comes last so that the forced update covers the texts and active states changed above.
    engine::Canvas::ForceUpdateCanvases();
}

void ScreenPopupLevelEnd::SetMapFlags() {
    ScreenMap* map = ScreenMap::_pInstance();
    if (map == nullptr) return;
    // Both flags are cleared first, so a failure or a replay of an earlier level leaves none
    // standing from a previous round.
    map->_pNewLevel(false);
    map->_pShowComplete(false);
    if (_levelEndType == eLevelEndType::COMPLETE && _endedLevel == ControllerCollections::_pMapLevel()) {
        // Completing the level the map stands at always raises the new-level flag, but the
        // completion display is asked for only at the last regular level or the last level
        // overall.
        map->_pShowComplete(_endedLevel == GameData::_pHighestRegularLevel() ||
                            _endedLevel == GameData::_pHighestLevel());
        map->_pNewLevel(true);
    }
}

void ScreenPopupLevelEnd::ApplyResults() {
    // A second show for the same round (the flow's popups shown again) credits nothing more.
    if (_resultsApplied) return;
    _resultsApplied = true;
    // Read before EndRoundUpdateCollections, so it holds the score saved before this round's
    // credit, and before the upload, which compares against it.
    _highScoreBefore = ControllerCollections::GetHighScore(_endedLevel);
    if (_levelEndType == eLevelEndType::COMPLETE) {
        if (ControllerPermissions::CheckPermission(eFeature::LEADERBOARDS) && GameData::_pLeaderboardsEnabled()) {
            UploadScoreToLeaderboard();
        }
        if (ControllerRound* round = ControllerRound::_pInstance()) round->EndRoundUpdateCollections(true);
        ControllerCollections::IncreaseMapLevel(_endedLevel);
    } else if (ControllerRound::_pIsTutorial()) {
        // A failed tutorial still moves the map on, but without the upload or the round's credit.
        // A failed regular level gets none of the three.
        ControllerCollections::IncreaseMapLevel(_endedLevel);
    }
}

void ScreenPopupLevelEnd::InitialiseCollections() {
    SetText(_txtGems.Get(), ScreenText::N0(ControllerRound::_pGems()));
    SetText(_txtCoins.Get(), ScreenText::N0(ControllerRound::_pCoins()));
}

void ScreenPopupLevelEnd::UploadScoreToLeaderboard() {
    ControllerLeaderboards* leaderboards = ControllerLeaderboards::_pInstance();
    // A zero score, a missing login or user name, or a disabled board ends the upload silently;
    // the rest of the results are applied all the same.
    if (_score == 0 || !PlatformProfile::_pIsLoggedIn() || !PlatformProfile::_pIsKavenorEnabled() ||
        !GameData::_pLeaderboardsEnabled() || ControllerCollections::_pUserName().empty() || leaderboards == nullptr) {
        return;
    }
    // Sends the better of the two scores, so a weaker replay does not submit a lower one: with 900
    // now and 1200 saved, 1200 goes to the board. Level 12 uses the board "level_12".
    leaderboards->UploadScore("level_" + std::to_string(_endedLevel),
                              PlatformProfile::GetUniqueLeaderboardProfileName(), std::max(_score, _highScoreBefore),
                              false);
}

// Runs at the show and again on every frame, so a button state set directly on a widget is
// overwritten at the next frame. Continue has to be disabled through _pContinueInteractable
// instead.
void ScreenPopupLevelEnd::InitialiseActiveButtons() {
    const bool complete = _levelEndType == eLevelEndType::COMPLETE;
    SetActive(_objButtonRestart.Get(), !complete);
    SetActive(_objButtonLeaderboard.Get(), _leaderboardPermission && complete);
    SetActive(_objButtonContinue.Get(), true);
    ScreenParts::SetInteractable(_btnContinue.Get(), _continueInteractable);
    ScreenParts::SetInteractable(_btnLeaderboard.Get(), true);
    ScreenParts::SetInteractable(_btnRestart.Get(), true);
}

void ScreenPopupLevelEnd::OnFrame() {
    ScreenBaseProject::OnFrame();
    if (_anim) {
        if (_continuePressed && !_anim->IsPlaying()) {
            // Cleared before the switch, so one press leads to one state change even if further
            // frames arrive.
            _continuePressed = false;
            EndFlow();
            ScreenParts::SetGameFlowState(eGameFlowState::LEVEL_SELECT);
            if (auto* stats = GameFlowScreens::Find<FrontEndScreens::IStatsLayer>(FrontEndScreens::LAYER_STATS)) {
                stats->AnimIn();
            }
        } else if (_restartPressed && !_anim->IsPlaying()) {
            _restartPressed = false;
            EndFlow();
            // Set before the state switch, so the game screen already has the replay mark when
            // GAME_ROUND is entered.
            if (ScreenGame* game = ScreenGame::_pInstance()) game->SetFromReplay(true);
            ScreenParts::SetGameFlowState(eGameFlowState::GAME_ROUND);
        }
    }
    InitialiseActiveButtons();
}

// Shared by continue and restart, each passing its own flag. A repeated press of the same button
// returns early and restarts neither the clip nor the sound.
void ScreenPopupLevelEnd::PressOut(bool& pressed) {
    if (pressed) return;
    pressed = true;
    ScreenParts::PlayClip(_anim.Get(), ANIM_OUT);
    PlaySound("GUI_MENU_OUT");
    if (BraskEngine::SoundFacade::_pExists()) BraskEngine::SoundFacade::_pInstance()->FadeMusicOut(MUSIC_FADE_OUT_TIME);
}

void ScreenPopupLevelEnd::OnBtnContinue() { PressOut(_continuePressed); }

void ScreenPopupLevelEnd::OnBtnRestart() { PressOut(_restartPressed); }

void ScreenPopupLevelEnd::OnBtnLeaderboards() {
    ScreenParts::ShowPopupOverlay(ScreenPopupLevelLeaderboard::_pInstance());
}

// The device's back button acts as continue, after a failure too, unless another handler has
// already taken the press.
void ScreenPopupLevelEnd::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    isHandled = true;
    OnBtnContinue();
}
