#include "progress/collections/ControllerCollections.h"
#include "progress/tutorial/FtueModLevel1.h"
#include "progress/tutorial/FtueModLevel2.h"
#include "progress/tutorial/FtueModLevel3.h"
#include "round/controller/ControllerRound.h"
#include "tests/game/TutorialTestSupport.h"

#include "online/analytics/game/ProjectAnalyticsFacade.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

// The first rounds of a fresh save played as a player plays them: every message tapped away, every drag and
// tap the finger shows made by pointer events on the real play screen, the rest of each round played on.

namespace {

using namespace tutorial_testing;

template <class Module>
Module* FindModule() {
    for (const auto& module : ControllerFtue::_pInstance()->_availableFtues) {
        if (auto* found = dynamic_cast<Module*>(module.Get())) return found;
    }
    return nullptr;
}

// What the level-end popup does for a completed level, then back to the main menu.
void LeaveCompletedLevel(int level) {
    ControllerRound::_pInstance()->EndRoundUpdateCollections(true);
    ControllerCollections::IncreaseMapLevel(level);
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::MAIN_MENU);
}

// Levels 1 to 3 from a fresh save, one after the other, each to its completion; each lesson runs its script
// to its end.
TEST_F(TutorialGameTests, TheFirstThreeLevelsArePlayedByFollowingTheTutorial) {
    BootWithTutorial();
    ASSERT_EQ(ControllerCollections::_pMapLevel(), 1);

    engine::LogCapture log;
    PlayLevelFromMainMenu(1);
    // The fourth claim completes the level, whose end stops the module in its last lesson's state.
    EXPECT_EQ(FindModule<FtueModLevel1>()->_pStateCurrent(), FtueModLevel1::eState::STAGE_THREEOFAKIND_COMPLETE);
    EXPECT_FALSE(FindModule<FtueModLevel1>()->_pActive());
    EXPECT_EQ(_claims, 4) << "four hands, each claimed once";
    EXPECT_EQ(log.CountContaining("FtueModLevel1 - Changed To State: "), 20u) << "every state once, in order";
    EXPECT_EQ(ProjectAnalyticsFacade::_pLastFtueFunnelEvent(), ProjectAnalyticsFacade::eFtueFunnelEventID::FTUE_Level_1_3_oak);
    LeaveCompletedLevel(1);

    PlayLevelFromMainMenu(2);
    EXPECT_EQ(FindModule<FtueModLevel2>()->_pStateCurrent(), FtueModLevel2::eState::STAGE_ROUND);
    EXPECT_FALSE(FindModule<FtueModLevel2>()->_pActive()) << "the completed round stopped it";
    LeaveCompletedLevel(2);

    PlayLevelFromMainMenu(3);
    EXPECT_EQ(FindModule<FtueModLevel3>()->_pStateCurrent(), FtueModLevel3::eState::END);
    EXPECT_FALSE(Overlay()->_pIsShowing()) << "the overlay has gone";
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 3);
}

}  // namespace
