/*
 * Decides what the player sees on reaching level select: the map or events screen once the map
 * feature is unlocked, otherwise a round on the frontier level at once. Arriving from the main
 * menu first refreshes the permissions, tries the daily bonus and sends the player's details if
 * they are still pending. The direct start fills in the round's settings through GameFlowRound and
 * then passes on to GAME_ROUND.
 */
#include "round/cards/GameDefines.h"
#include "round/data/GameData.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/flow/GameFlowRound.h"
#include "round/flow/GameFlowScreens.h"
#include "round/services/FeatureUnlocks.h"
#include "round/services/FrontEndScreens.h"
#include "round/services/LeaderboardUploads.h"
#include "round/services/PlayerCollections.h"
#include "round/services/TutorialTriggers.h"

#include "framework/services/PlatformProfile.h"
#include "framework/sound/SoundFacade.h"

#include <string>

using BraskEngine::PlatformProfile;
using BraskEngine::SoundFacade;
using GameDefines::eNavigationTab;

void ControllerGameFlow::EnterLevelSelect(eGameFlowState previousState) {
    // Coming back from a round or another state skips this block, so the bonus and the upload are
    // tried once per pass through the main menu.
    if (previousState == eGameFlowState::MAIN_MENU) {
        PlayerCollections::CalculatePermissionsForMapLevel();
        if (auto* map = GameFlowScreens::Find<FrontEndScreens::IMap>(FrontEndScreens::MAP)) {
            map->_pTryCollectDailyBonus(true);
        }
        UpdatePlayerDetailsOnServer();
    }
    PlayFrontEndMusic();
    if (FeatureUnlocks::CheckPermission(GameDefines::eFeature::SCREEN_MAP)) {
        ShowMapOrEvents();
    } else {
        StartMapLevelRound();
    }
}

void ControllerGameFlow::UpdatePlayerDetailsOnServer() {
    if (!_updatePlayerDetailsOnServer || !PlatformProfile::_pIsLoggedIn() || !PlatformProfile::_pIsKavenorEnabled() ||
        !GameData::_pLeaderboardsEnabled()) {
        return;
    }
    // Without a name nothing goes out yet: a later visit sends the details once a name exists.
    if (PlayerCollections::_pUserName().empty()) return;
    const std::string profileName = PlatformProfile::GetUniqueLeaderboardProfileName();
    const uint64_t badgeScore = PlayerCollections::GetEventBadgesScore();
    // A score of zero is not uploaded, but the user update below still goes out.
    if (badgeScore != 0) LeaderboardUploads::UploadScore(BADGES_LEADERBOARD, profileName, badgeScore, false);
    LeaderboardUploads::UpdateUser(profileName);
    // Reached only past both early returns, so a player who is logged out or has no name keeps the
    // flag set and is tried again on the next arrival from the main menu.
    _updatePlayerDetailsOnServer = false;
}

void ControllerGameFlow::ShowMapOrEvents() {
    if (auto* stats = GameFlowScreens::Find<FrontEndScreens::IStatsLayer>(FrontEndScreens::LAYER_STATS)) {
        stats->AnimIn();
    }
    auto* navigation = GameFlowScreens::Find<FrontEndScreens::INavigationLayer>(FrontEndScreens::LAYER_NAVIGATION);
    // Without the navigation layer no screen is shown and open popups stay as they are.
    if (navigation == nullptr) return;
    KillUnwantedPopUps();
    if (navigation->_pActiveTab() == eNavigationTab::EVENTS) {
        GameFlowScreens::ShowScreen(FrontEndScreens::EVENTS);
        return;
    }
    // A tab other than EVENTS is set to HOME, so that the highlighted tab agrees with the map
    // shown next.
    navigation->_pActiveTab(eNavigationTab::HOME);
    GameFlowScreens::ShowScreen(FrontEndScreens::MAP);
    TutorialTriggers::CheckActivate(PlayerCollections::_pMapLevel(), GameDefines::eFtueStage::MAP_SCREEN);
}

// The first levels, before the map opens: the main menu's start goes straight into the frontier level.
void ControllerGameFlow::StartMapLevelRound() {
    KillUnwantedPopUps();
    if (SoundFacade::_pExists()) SoundFacade::_pInstance()->FadeMusicOut(MUSIC_FADE_OUT_TIME);
    if (auto* stats = GameFlowScreens::Find<FrontEndScreens::IStatsLayer>(FrontEndScreens::LAYER_STATS)) {
        stats->AnimStartOut();
    }
    const int mapLevel = PlayerCollections::_pMapLevel();
    // The settings go in before PassOn, because entering GAME_ROUND calls StartRound. The event
    // flag is cleared explicitly: left over from an event round, it would make EnterGameOver show
    // the event popup for this level.
    GameFlowRound::_pUseObjectives(true);
    GameFlowRound::_pIsEvent(false);
    GameFlowRound::_pLevel(mapLevel);
    GameFlowRound::_pObjectives(GameData::GetLevelObjectives(mapLevel));
    PassOn(eGameFlowState::GAME_ROUND);
}
