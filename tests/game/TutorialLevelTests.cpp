#include "progress/collections/ControllerCollections.h"
#include "progress/tutorial/FtueModLevel1.h"
#include "progress/tutorial/FtueModLevel2.h"
#include "progress/tutorial/FtueModLevel3.h"
#include "round/controller/ControllerRound.h"
#include "tests/game/TutorialTestSupport.h"

#include "online/analytics/game/ProjectAnalyticsFacade.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// The level-end popup has paid the completed level and moved the frontier on, once; then back to the main menu.
void LeaveCompletedLevel(int level) {
    EXPECT_EQ(ControllerCollections::_pMapLevel(), level + 1) << "the level-end popup moved the frontier on";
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
    EXPECT_EQ(ProjectAnalyticsFacade::_pLastFtueFunnelEvent(),
              ProjectAnalyticsFacade::eFtueFunnelEventID::FTUE_Level_1_3_oak);
    LeaveCompletedLevel(1);

    PlayLevelFromMainMenu(2);
    EXPECT_EQ(FindModule<FtueModLevel2>()->_pStateCurrent(), FtueModLevel2::eState::STAGE_ROUND);
    EXPECT_FALSE(FindModule<FtueModLevel2>()->_pActive()) << "the completed round stopped it";
    LeaveCompletedLevel(2);

    PlayLevelFromMainMenu(3);
    EXPECT_EQ(FindModule<FtueModLevel3>()->_pStateCurrent(), FtueModLevel3::eState::END);
    EXPECT_FALSE(Overlay()->_pIsShowing()) << "the overlay has gone";
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 4) << "the level-end popup moved the frontier on";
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
    [](const ::testing::TestParamInfo<HandLessonCase>& lessonInfo) {
        return "Level" + std::to_string(lessonInfo.param.level);
    });

}  // namespace

namespace {

// Levels 8 and 10: one message at the start of level 8; at level 10 the finger rides on the oldest belt card
// and then points at the timer while the round clock stands still.
TEST_F(TutorialGameTests, LevelsEightAndTenShowTheirLessonsAndThePlayerPlaysOn) {
    BootWithTutorial();
    for (const int level : {8, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The round's view of the frontier set directly: the round starts without the map and its lessons.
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

namespace {

using GameDefines::eBoost;

// A tap where the finger shows the boost's button arms the boost by the play screen's own button (one taken
// from the stock), and the next tap the finger asks for fires it.
class TutorialBoostTests : public TutorialGameTests {
public:
    static constexpr int LAST_LEVEL_WITHOUT_MAP = 8;

    // Plays the round of `level` at the player's frontier `mapLevel` with `stock` boosts of the lesson's kind.
    void PlayBoostLesson(int level, int mapLevel, eBoost boost, int stock) {
        BootWithTutorial();
        // The features of the round's level (the multiplier among them), the round started without the map
        // and its lessons; the round is then that of `level` while the saved frontier is `mapLevel`.
        ControllerCollections::SetMapLevel(std::min(level, LAST_LEVEL_WITHOUT_MAP));
        ControllerCollections::CalculatePermissionsForMapLevel();
        ControllerCollections::SetMapLevel(mapLevel);
        ControllerCollections::SetBoost(static_cast<int>(boost), stock);
        PlayerCollections::Source source;
        source.mapLevel = [level] { return level; };
        source.getBoost = [](int index) { return ControllerCollections::GetBoost(index); };
        source.removeBoost = [](int index, int n) { ControllerCollections::RemoveBoost(index, n); };
        PlayerCollections::InstallSource(std::move(source));
        ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
        ASSERT_EQ(ControllerRound::_pLevel(), level);
        const auto index = static_cast<size_t>(boost);
        const engine::Vector2 button = Screen()->GetBoostScreenPoint(static_cast<int>(boost));
        for (int step = 0; step < 30000 && ControllerGameFlow::_pGameFlowState() == eGameFlowState::GAME_ROUND;
             ++step) {
            const bool tapShown = Overlay()->_pIsShowing() && Finger() == eFtueFingerState::TAP_TAP &&
                                  Overlay()->_pFingerAlpha() == 1.0f && !MessageHeld();
            const bool atButton = tapShown && (OverlayToScreen(Overlay()->_pFingerSrcPos()) - button).Magnitude() < 2;
            const bool armed = Screen()->_pBoostActive()[index];
            if (atButton && !armed && !Screen()->_pFtueFreezeBoosts()) {
                Tap(button);
                EXPECT_TRUE(Screen()->_pBoostActive()[index]) << "the boost's button armed it";
                ++_boostsUsed;
                continue;
            }
            if (tapShown && armed && boost == eBoost::ROCKET) {
                Tap(OverlayToScreen(Overlay()->_pFingerSrcPos()));  // fired at the slot tapped
                continue;
            }
            if (FollowTutorial() || PlayRound()) continue;
            _game.Step(FRAME);
        }
    }
    int _boostsUsed = 0;
};

// Level 7 at the frontier: once the multiplier is 2 the belt stops, the Frenzy stock is at least one (never
// less than the player had) and the finger points at its button; Frenzy's time and the multiplier stand
// until the last message is read; then the round is played to its end.
TEST_F(TutorialBoostTests, LevelSevenTeachesFrenzyWithoutTakingAwayTheStock) {
    for (const auto& [stock, after] : {std::pair{0, 0}, std::pair{3, 2}}) {
        SCOPED_TRACE("stock " + std::to_string(stock));
        engine::LogCapture log;
        PlayBoostLesson(7, 7, eBoost::FRENZY, stock);
        EXPECT_EQ(log.CountContaining("FtueModLevel7 - Changed To State: STAGE3_START"), 1u);
        EXPECT_EQ(log.CountContaining("FtueModLevel7 - Changed To State: END"), 1u);
        EXPECT_EQ(_boostsUsed, 1);
        EXPECT_EQ(ControllerCollections::GetBoost(static_cast<int>(eBoost::FRENZY)), after)
            << "the lesson gave one only to a player who had none";
        EXPECT_TRUE(ControllerRound::_pScoreMultiplierDecrease());
        EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_LEVEL_COMPLETE);
        Restart();
        _boostsUsed = 0;
    }
}

// A replay of level 7 gives no Frenzy: without one the lesson is skipped and the round is not held.
TEST_F(TutorialBoostTests, AReplayOfLevelSevenGivesNoFrenzy) {
    engine::LogCapture log;
    PlayBoostLesson(7, 8, eBoost::FRENZY, 0);
    EXPECT_EQ(log.CountContaining("FtueModLevel7 - Changed To State: STAGE2_START"), 1u);
    EXPECT_EQ(log.CountContaining("FtueModLevel7 - Changed To State: STAGE3_START"), 0u);
    EXPECT_EQ(log.CountContaining("FtueModLevel7 - Changed To State: END"), 1u);
    EXPECT_EQ(ControllerCollections::GetBoost(static_cast<int>(eBoost::FRENZY)), 0);
    EXPECT_EQ(_boostsUsed, 0);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_LEVEL_COMPLETE);
}

// Level 9 at the frontier: one Rocket is added, armed where the finger taps its button and fired at the second
// slot; a replay adds none, and without one of the player's own the Rocket lesson is skipped.
TEST_F(TutorialBoostTests, LevelNineTeachesTheRocketOnceOnly) {
    struct Case {
        int mapLevel;
        int stock;
        int used;
        int after;
    };
    for (const Case& c : {Case{9, 0, 1, 0}, Case{10, 0, 0, 0}, Case{10, 2, 1, 1}}) {
        SCOPED_TRACE("map level " + std::to_string(c.mapLevel) + ", stock " + std::to_string(c.stock));
        engine::LogCapture log;
        PlayBoostLesson(9, c.mapLevel, eBoost::ROCKET, c.stock);
        EXPECT_EQ(log.CountContaining("FtueModLevel9 - Changed To State: END"), 1u);
        EXPECT_EQ(log.CountContaining("FtueModLevel9 - Changed To State: STAGE_ROCKET_4"), c.used > 0 ? 1u : 0u);
        EXPECT_EQ(_boostsUsed, c.used);
        EXPECT_EQ(ControllerCollections::GetBoost(static_cast<int>(eBoost::ROCKET)), c.after);
        EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_LEVEL_COMPLETE);
        Restart();
        _boostsUsed = 0;
    }
}

}  // namespace
