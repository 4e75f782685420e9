/*
 * Boots the shipped game to its main menu and checks two things: that the log holds no unexpected
 * problem, and that the map and the popups of the level flow can be found. Some screens are looked
 * up by name through the game flow, others through their own static instance.
 */
#include "frontend/levelflow/ScreenPopupBoostInfo.h"
#include "frontend/levelflow/ScreenPopupBoosts.h"
#include "frontend/levelflow/ScreenPopupHandInfo.h"
#include "frontend/levelflow/ScreenPopupLevelEnd.h"
#include "frontend/levelflow/ScreenPopupLevelInfo.h"
#include "frontend/levelflow/ScreenPopupLevelLeaderboard.h"
#include "frontend/levelflow/ScreenPopupNewFeature.h"
#include "frontend/levelflow/ScreenPopupPause.h"
#include "frontend/map/ScreenMap.h"
#include "tests/frontend/FrontEndTestSupport.h"
#include "tests/support/ShippedGame.h"

#include "round/flow/GameFlowScreens.h"
#include "round/services/FrontEndScreens.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace frontend_testing;

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class FrontEndBootTests : public FrontEndTest {};

// The shipped game registers every screen of the map and the level flow under the names the game flow
// looks for, without a warning (but the first launch's) or an error.
TEST_F(FrontEndBootTests, TheShippedGameRegistersTheMapAndTheLevelFlowPopups) {
    // Capturing begins before the boot, so that messages logged while starting up are included.
    engine::LogCapture log;
    BootToMainMenu();
    EXPECT_EQ(testing_support::UnexpectedProblems(log), 0u);
    // Reports the text of each offending message, where the count above gives a number alone.
    for (const auto& m : log.Messages()) {
        if ((m.type == engine::LogType::Warning && m.message != testing_support::FIRST_LOGIN_WARNING) ||
            m.type == engine::LogType::Error) {
            ADD_FAILURE() << m.message;
        }
    }
    // The typed lookups need the screen to be registered and to offer the interface asked for.
    EXPECT_NE(GameFlowScreens::Find<FrontEndScreens::IMap>(FrontEndScreens::MAP), nullptr);
    EXPECT_NE(GameFlowScreens::Find<FrontEndScreens::ILevelEndPopup>(FrontEndScreens::POPUP_LEVEL_END), nullptr);
    EXPECT_NE(GameFlowScreens::Find<FrontEndScreens::IObjectivePopup>(FrontEndScreens::POPUP_OBJECTIVE), nullptr);
    EXPECT_NE(GameFlowScreens::Find<FrontEndScreens::INewFeaturePopup>(FrontEndScreens::POPUP_NEW_FEATURE), nullptr);
    // Here the name must lead to the very object that the class gives as its instance.
    EXPECT_EQ(GameFlowScreens::Find(FrontEndScreens::POPUP_PAUSE), ScreenPopupPause::_pInstance());
    EXPECT_EQ(GameFlowScreens::Find(FrontEndScreens::POPUP_BOOSTS), ScreenPopupBoosts::_pInstance());
    EXPECT_NE(ScreenPopupLevelInfo::_pInstance(), nullptr);
    EXPECT_NE(ScreenPopupLevelLeaderboard::_pInstance(), nullptr);
    EXPECT_NE(ScreenPopupHandInfo::_pInstance(), nullptr);
    EXPECT_NE(ScreenPopupBoostInfo::_pInstance(), nullptr);
    EXPECT_NE(ScreenPopupSideBetInfo::_pInstance(), nullptr);
}

}  // namespace
