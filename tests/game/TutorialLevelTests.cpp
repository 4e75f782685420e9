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

namespace {

struct HandLessonCase {
    int level;
    const char* lessonDone;  // the state after the claim of the lesson's hand
    ProjectAnalyticsFacade::eFtueFunnelEventID funnelStep;
};

class TutorialHandLessonTests : public TutorialGameTests, public ::testing::WithParamInterface<HandLessonCase> {};

// Levels 4 to 6 at the player's frontier: the finger drags the lesson card into the second slot, its hand is
// claimed where the finger taps, and the rest of the round is played with all three slots.
TEST_P(TutorialHandLessonTests, TheHandLessonIsFollowedAndTheRoundPlayedOn) {
    const HandLessonCase& lesson = GetParam();
    BootWithTutorial();
    ControllerCollections::SetMapLevel(lesson.level);
    engine::LogCapture log;
    PlayLevelFromMainMenu(lesson.level);
    EXPECT_EQ(log.CountContaining(std::string("Changed To State: ") + lesson.lessonDone), 1u);
    EXPECT_EQ(log.CountContaining("Changed To State: STAGE_ROUND"), 1u) << "the round was handed back";
    EXPECT_EQ(ProjectAnalyticsFacade::_pLastFtueFunnelEvent(), lesson.funnelStep);
    EXPECT_FLOAT_EQ(ControllerRound::_pConveyorBaseSpeed(), 0.2f);
    EXPECT_TRUE(ControllerRound::_pShowConveyorButton());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TutorialHandLessonTests,
    ::testing::Values(
        HandLessonCase{4, "STAGE_FLUSH_COMPLETE", ProjectAnalyticsFacade::eFtueFunnelEventID::FTUE_Level_4_Flush},
        HandLessonCase{5, "STAGE_STRAIGHT_COMPLETE", ProjectAnalyticsFacade::eFtueFunnelEventID::FTUE_Level_5_Straight},
        HandLessonCase{6, "STAGE_FULLHOUSE_COMPLETE",
                       ProjectAnalyticsFacade::eFtueFunnelEventID::FTUE_Level_6_Full_House}),
    [](const ::testing::TestParamInfo<HandLessonCase>& lessonInfo) { return "Level" + std::to_string(lessonInfo.param.level); });

}  // namespace

namespace {

// Levels 8 and 10: one message at the start of level 8; at level 10 the finger rides on the oldest belt card
// and then points at the timer while the round clock stands still.
TEST_F(TutorialGameTests, LevelsEightAndTenShowTheirLessonsAndThePlayerPlaysOn) {
    BootWithTutorial();
    for (const int level : {8, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The round's view of the frontier, without the map that opens at level 9 (not in this build).
        PlayerCollections::Source source;
        source.mapLevel = [level] { return level; };
        PlayerCollections::InstallSource(std::move(source));
        engine::LogCapture log;
        ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
        ASSERT_EQ(ControllerRound::_pLevel(), level);
        const std::string module = "FtueModLevel" + std::to_string(level) + " - ";
        const float timeLeft = ControllerRound::_pGameTime();
        StepUntil([&] { return log.CountContaining(module + "Changed To State: END") > 0 || MessageHeld(); }, 10);
        EXPECT_EQ(ControllerRound::_pGameTime(), timeLeft) << "the clock stands while the lesson runs";
        PlayLevel();
        EXPECT_EQ(log.CountContaining(module + "Changed To State: END"), 1u);
        EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_LEVEL_COMPLETE);
        StepUntil([] { return ControllerGameFlow::_pGameFlowState() != eGameFlowState::PRE_LEVEL_COMPLETE; }, 10);
        ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::MAIN_MENU);
    }
}

}  // namespace
