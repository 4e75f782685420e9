/*
 * Drives the level introduction popup from showing it to leaving for the round or going back.
 * Showing it takes the level from the round controller, and Initialise fills the info tab, hides
 * the board tab and offers the saved best score for upload. From then on OnFrame asks for the
 * level's board whenever it may be read, and UpdateScores can raise the saved best score from what
 * the board reports. The start and back buttons only set a flag and play a clip; OnFrame does the
 * actual leaving once the animation has stopped, so the flags must be cleared on each showing.
 */
#include "frontend/levelflow/ScreenPopupLevelInfo.h"
#include "frontend/levelflow/LevelObjectiveSlots.h"
#include "frontend/levelflow/ScreenPopupBoosts.h"

#include "frontend/common/ScreenParts.h"
#include "frontend/common/ScreenText.h"

#include "online/analytics/game/ProjectAnalyticsFacade.h"
#include "progress/collections/ControllerCollections.h"
#include "progress/leaderboards/ControllerLeaderboards.h"
#include "progress/permissions/ControllerPermissions.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/flow/GameFlowScreens.h"
#include "round/screens/ScreenGame.h"
#include "round/services/FrontEndScreens.h"
#include "round/services/TutorialTriggers.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/services/PlatformProfile.h"
#include "framework/sound/SoundFacade.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

#include <cstdio>
#include <string>

ENGINE_REGISTER_TYPE(ScreenPopupLevelInfo)

using BraskEngine::PlatformProfile;
using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::eFeature;
using ScreenParts::SetActive;
using ScreenParts::SetText;
using eGameFlowState = ControllerGameFlow::eGameFlowState;

// Lists the editor fields and the button handlers under their names for the type registration. The
// fields shared with the other board popup are added by LeaderboardBoard::DescribeFields.
void ScreenPopupLevelInfo::Describe(engine::TypeBuilder<ScreenPopupLevelInfo>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _levelObjectiveSlots);
    ENGINE_FIELD(type, _txtLevel);
    ENGINE_FIELD(type, _txtTimeLimit);
    ENGINE_FIELD(type, _txtMovesLimit);
    ENGINE_FIELD(type, _txtTutorialInfo);
    ENGINE_FIELD(type, _txtBestScore);
    ENGINE_FIELD(type, _txtBestRank);
    ENGINE_FIELD(type, _objPanelInfo);
    ENGINE_FIELD(type, _objPanelLeaderboard);
    ENGINE_FIELD(type, _objHardLevel);
    ENGINE_FIELD(type, _objCrownIcon);
    ENGINE_FIELD(type, _objTimerIcon);
    ENGINE_FIELD(type, _objMovesIcon);
    ENGINE_FIELD(type, _objObjectives);
    ENGINE_FIELD(type, _objYourBest);
    ENGINE_FIELD(type, _objTutorial);
    ENGINE_FIELD(type, _objBtnClose);
    ENGINE_FIELD(type, _objImgLeaderboard);
    ENGINE_FIELD(type, _objImgLeaderboardSpinner);
    ENGINE_FIELD(type, _objImgLeaderboardLock);
    ENGINE_FIELD(type, _btnLeaderBoard);
    LeaderboardBoard::DescribeFields(type);
    type.Method("OnBtnBack", &ScreenPopupLevelInfo::OnBtnBack)
        .Method("OnBtnStartGame", &ScreenPopupLevelInfo::OnBtnStartGame)
        .Method("OnBtnInfo", &ScreenPopupLevelInfo::OnBtnInfo)
        .Method("OnBtnLeaderboard", &ScreenPopupLevelInfo::OnBtnLeaderboard);
}

namespace {

// Tutorial levels have their number put into the localised ACADEMY_03 text. Other levels append
// it, so level 12 becomes the localised LEVELINFO_LEVEL text followed by " 12".
std::string LevelTitle(const Level& record, int level) {
    const std::string number = std::to_string(level);
    return record._pIsTutorial() ? ScreenText::ReplaceA(ScreenText::Localise("ACADEMY_03"), number)
                                 : ScreenText::Localise("LEVELINFO_LEVEL") + " " + number;
}

// Both the player's permission and the game data switch must be on. The lock icon, the score
// upload and the board reading share this test, so they agree on when boards are open.
bool LeaderboardsOpen() {
    return ControllerPermissions::CheckPermission(eFeature::LEADERBOARDS) && GameData::_pLeaderboardsEnabled();
}

}  // namespace

void ScreenPopupLevelInfo::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    ResetBoard();
    // A flag left set from an earlier showing would make its button ignore presses and would let
    // OnFrame leave as soon as no clip plays.
    _backPressed = false;
    _startPressed = false;
    Initialise(ControllerRound::_pLevel());
    ScreenParts::PlayClip(_anim.Get(), ANIM_IN);
    PlaySound("GUI_MENU_IN");
}

// Stores the level first, because the best score, the upload and the board name are all taken from
// _level rather than from the parameter.
void ScreenPopupLevelInfo::Initialise(int level) {
    _level = level;
    SetActive(_objPanelInfo.Get(), true);
    SetActive(_objPanelLeaderboard.Get(), false);
    const std::shared_ptr<const Level> record = LevelObjectiveSlots::InitialiseLevelObjectiveSlots(
        _levelObjectiveSlots, level, LevelObjectiveSlot::ePlacement::LEVEL_INFO, false);
    // Without a record the title, icons and limits stay as they were, while the board and best
    // score below are still set for the new level.
    if (record) {
        SetText(_txtLevel.Get(), LevelTitle(*record, level));
        SetActive(_objYourBest.Get(), !record->_pIsTutorial());
        SetActive(_objTutorial.Get(), record->_pIsTutorial());
        if (record->_pIsTutorial()) {
            // Two digits at least: level 7 gives INTRO_L07, level 12 INTRO_L12 and level 123
            // INTRO_L123. The longest int needs 19 bytes with the terminator, so 32 hold any
            // level.
            char key[32];
            std::snprintf(key, sizeof key, "INTRO_L%02d", level);
            SetText(_txtTutorialInfo.Get(), ScreenText::Localise(key));
        }
        SetActive(_objObjectives.Get(), true);
        SetActive(_objHardLevel.Get(), record->_pIsHard());
        SetActive(_objTimerIcon.Get(), record->_pHasTimeLimit());
        SetActive(_objMovesIcon.Get(), record->_pHasMovesLimit());
        // The crown stands for a level with neither limit. A level with both limits shows the
        // timer and the moves icon together.
        SetActive(_objCrownIcon.Get(), !record->_pHasTimeLimit() && !record->_pHasMovesLimit());
        if (record->_pHasTimeLimit()) {
            // The cast drops a fraction, so a limit of 90.5 would read "90s".
            SetText(_txtTimeLimit.Get(), std::to_string(static_cast<int64_t>(record->_pTimeLimit())) + "s");
        }
        if (record->_pHasMovesLimit()) SetText(_txtMovesLimit.Get(), std::to_string(record->_pMovesLimit()));
    }
    // The board picture and the spinner start hidden; OnFrame decides about them from the next
    // frame on.
    SetActive(_objImgLeaderboard.Get(), false);
    SetActive(_objImgLeaderboardSpinner.Get(), false);
    SetActive(_objImgLeaderboardLock.Get(), !LeaderboardsOpen());
    ClearBoard();
    SetText(_txtBestRank.Get(), "");
    SetText(_txtBestScore.Get(), ScreenText::N0(ControllerCollections::GetHighScore(_level)));
    engine::Canvas::ForceUpdateCanvases();
    UploadBestScoreToLeaderboard();
}

// Sends the saved best score to the level's board. Nothing is sent for a score of 0, with boards
// closed, without a login or an enabled platform, with an empty user name or without a leaderboard
// controller; the call then simply returns.
void ScreenPopupLevelInfo::UploadBestScoreToLeaderboard() {
    const uint64_t best = ControllerCollections::GetHighScore(_level);
    ControllerLeaderboards* leaderboards = ControllerLeaderboards::_pInstance();
    if (best == 0 || !LeaderboardsOpen() || !PlatformProfile::_pIsLoggedIn() ||
        !PlatformProfile::_pIsKavenorEnabled() || ControllerCollections::_pUserName().empty() ||
        leaderboards == nullptr) {
        return;
    }
    leaderboards->UploadScore("level_" + std::to_string(_level), PlatformProfile::GetUniqueLeaderboardProfileName(),
                              best, false);
}

// Asked again on each frame, so a login or a permission that changes while the popup is open takes
// effect without reopening it.
bool ScreenPopupLevelInfo::CanReadBoard() {
    return PlatformProfile::_pIsLoggedIn() && PlatformProfile::_pIsKavenorEnabled() && LeaderboardsOpen();
}

// Writes the rank, lets the base class fill the rows, then compares the board's best score with
// the saved one. The saved score only ever goes up here: an equal or lower board score returns
// early.
void ScreenPopupLevelInfo::UpdateScores() {
    // A rank of -1 means unranked. Any other negative is raised to 0 before the cast, since -5 as
    // an unsigned 64-bit value would print as 18446744073709551611.
    const int rank = ControllerLeaderboards::_pPlayerBestRank();
    SetText(_txtBestRank.Get(), rank == -1 ? ScreenText::Localise("LEVELINFO_UNRANKED")
                                           : ScreenText::Localise("LEVELINFO_RANK") + " " +
                                                 ScreenText::N0(static_cast<uint64_t>(std::max(rank, 0))));
    LeaderboardBoard::UpdateScores();
    const uint64_t boardBest = ControllerLeaderboards::_pPlayerBestScore();
    if (boardBest <= ControllerCollections::GetHighScore(_level)) return;
    // The board's number comes from outside: a score no level can reach is not the player's best.
    if (boardBest > MAX_LEVEL_SCORE) {
        engine::Log::Warning(std::string(LOG_TAG) + "The board's best score of level " + std::to_string(_level) +
                             " is above the most a level can score; the saved high score stays");
        return;
    }
    ControllerCollections::SetHighScore(_level, boardBest, false);
    // Reads the score back from the collection, so the text shows what is stored. With 1200 saved
    // and 1500 on the board, 1500 is handed over for saving and the text follows the stored
    // result.
    SetText(_txtBestScore.Get(), ScreenText::N0(ControllerCollections::GetHighScore(_level)));
}

// Refreshes the board widgets, then finishes a pending back or start press.
void ScreenPopupLevelInfo::OnFrame() {
    ScreenBaseProject::OnFrame();
    if (CanReadBoard()) {
        // The name must match the one used by UploadBestScoreToLeaderboard, "level_7" for level 7,
        // or the popup would read a different board from the one it writes to.
        ReadBoard("level_" + std::to_string(_level), true);
        // Until scores are displayed the spinner stands in for the board picture and the button
        // cannot be pressed; the two images are never on together here.
        SetActive(_objImgLeaderboard.Get(), _displayedScores);
        ScreenParts::SetInteractable(_btnLeaderBoard.Get(), _displayedScores);
        SetActive(_objImgLeaderboardSpinner.Get(), !_displayedScores);
    } else {
        ScreenParts::SetInteractable(_btnLeaderBoard.Get(), false);
        SetActive(_objImgLeaderboard.Get(), false);
        SetActive(_objImgLeaderboardSpinner.Get(), false);
        SetActive(_objImgLeaderboardLock.Get(), true);
    }
    SetActive(_objBtnClose.Get(), _buttonCloseVisible);
    if (_anim) {
        // IsPlaying without a clip name waits for whatever clip runs. Back is tested first, so
        // with both flags set the popup closes and no round starts.
        if (_backPressed && !_anim->IsPlaying()) {
            EndFlow();
        } else if (_startPressed && !_anim->IsPlaying()) {
            StartRound();
        }
    }
    ScreenParts::Spin(_objImgLeaderboardSpinner.Get(), SPINNER_DEGREES_PER_SECOND);
}

// Marks the coming round as an ordinary level round with objectives, neither event nor replay,
// before the state changes to GAME_ROUND. The boosts popup and the game screen are told only if
// they exist.
void ScreenPopupLevelInfo::StartRound() {
    ControllerRound::_pUseObjectives(true);
    ControllerRound::_pIsEvent(false);
    if (ScreenPopupBoosts* boosts = ScreenPopupBoosts::_pInstance()) {
        boosts->SetFromReplay(false);
        boosts->SetFromEventStart(false);
    }
    if (ScreenGame* game = ScreenGame::_pInstance()) game->SetFromReplay(false);
    ScreenParts::SetGameFlowState(eGameFlowState::GAME_ROUND);
    EndFlow();
}

// Only begins the exit: the round itself starts in StartRound, when OnFrame sees the clip has
// ended. Repeated presses are dropped, so the sounds and the analytics event happen once per
// showing.
void ScreenPopupLevelInfo::OnBtnStartGame() {
    if (_startPressed) return;
    _startPressed = true;
    ScreenParts::PlayClip(_anim.Get(), ANIM_OUT_TO_BLACK);
    if (auto* stats = GameFlowScreens::Find<FrontEndScreens::IStatsLayer>(FrontEndScreens::LAYER_STATS)) {
        stats->AnimOut();
    }
    PlaySound("GUI_SELECT");
    PlaySound("GUI_MENU_OUT");
    if (BraskEngine::SoundFacade::_pExists()) BraskEngine::SoundFacade::_pInstance()->FadeMusicOut(MUSIC_FADE_OUT_TIME);
    ProjectAnalyticsFacade::OnLevelInfoStartGamePressed();
}

// Plays the back clip and leaves EndFlow to OnFrame, so the popup stays up until the clip is over.
void ScreenPopupLevelInfo::OnBtnBack() {
    if (_backPressed) return;
    _backPressed = true;
    ScreenParts::PlayClip(_anim.Get(), ANIM_BACK);
    PlaySound("GUI_BACK");
    PlaySound("GUI_MENU_OUT");
}

void ScreenPopupLevelInfo::OnBtnInfo() {
    // A press on the tab already showing does nothing, not even the switch sound.
    if (!_objPanelInfo || _objPanelInfo->IsActiveSelf()) return;
    SetActive(_objPanelInfo.Get(), true);
    SetActive(_objPanelLeaderboard.Get(), false);
    PlaySound("GUI_SWITCHTAB");
}

void ScreenPopupLevelInfo::OnBtnLeaderboard() {
    if (!ControllerPermissions::CheckPermission(eFeature::LEADERBOARDS)) return;
    if (!_objPanelLeaderboard || _objPanelLeaderboard->IsActiveSelf()) return;
    // Exactly one panel is switched off as the other goes on; OnBtnInfo does the reverse.
    SetActive(_objPanelInfo.Get(), false);
    SetActive(_objPanelLeaderboard.Get(), true);
    PlaySound("GUI_SWITCHTAB");
}

void ScreenPopupLevelInfo::OnDeviceBackButtonPressed(bool& isHandled) {
    // A press that another handler has taken is left alone; otherwise it is claimed here,
    // whichever way out follows.
    if (isHandled) return;
    isHandled = true;
    if (_buttonCloseVisible) {
        OnBtnBack();
        return;
    }
    // With no close button offered there is no earlier screen to go back to by OnBtnBack, so the
    // press leads to the main menu, ends the current tutorial and closes at once without a clip.
    ScreenParts::SetGameFlowState(eGameFlowState::MAIN_MENU);
    TutorialTriggers::EndCurrent(false);
    PlaySound("GUI_BACK");
    EndFlow();
}
