#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "tests/game/ScreenGameTestSupport.h"

#include "framework/screens/ScreenFacade.h"
#include "framework/screens/ScreenPopupYesNo.h"
#include "framework/startup/Facades.h"

#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

// The heads-up display and the buttons of the real play screen: moves, time, score, multiplier and the
// objective rows; the pause, objective and back-key inputs.

namespace {

using namespace screen_game_testing;

class ScreenGameHudTests : public ScreenGameTests {
public:
    static std::string Text(const engine::Ref<engine::Text>& text) { return text->GetText(); }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object->IsActiveSelf(); }
};

TEST_F(ScreenGameHudTests, TheScoreAndTheMultiplierShowTheRoundsValues) {
    BootToMainMenu(11);
    StartFromMainMenu();
    StepFrames(1);
    EXPECT_EQ(Text(Screen()->_txtScore), "0");
    EXPECT_EQ(Text(Screen()->_txtScoreMultiplier), "x1");
    EXPECT_EQ(Text(Screen()->_txtCoins), "0");
    ControllerRound::_pScore(1234567.4);
    ControllerRound::_pCoins(250);
    StepFrames(1);
    EXPECT_EQ(Text(Screen()->_txtScore), "1,234,567");
    EXPECT_EQ(Text(Screen()->_txtCoins), "250");
    EXPECT_FALSE(Shown(Screen()->_timerObject)) << "level 11 has neither a time nor a moves limit";
}

// Level 12 counts moves: the timer object shows the moves left with the moves picture; at 0 the text turns
// red, the out-of-moves sign shows and no card can be dragged any more.
TEST_F(ScreenGameHudTests, AMovesLimitShowsTheMovesLeft) {
    BootToMainMenu(12);
    StartFromMainMenu();
    StepFrames(1);
    ASSERT_TRUE(Shown(Screen()->_timerObject));
    EXPECT_EQ(Text(Screen()->_txtTimer), "45");
    EXPECT_EQ(Screen()->_imgTimerIcon->GetSprite(), Screen()->_sprMoves);
    ControllerRound::_pMovesRemaining(0);
    StepFrames(1);
    EXPECT_EQ(Text(Screen()->_txtTimer), "0");
    EXPECT_EQ(Screen()->_txtTimer->GetColor(), engine::Color::RED);
    EXPECT_TRUE(Shown(Screen()->_outOfMoves));
    WaitForBeltCards(1);
    Drag(CardPoint(BeltCard(0)), SlotPoint(0));
    EXPECT_EQ(Slot(0)._pCardCount(), 0) << "no moves left: the drag is refused";
}

// Level 14 has a time limit: the clock shows whole seconds and counts down while the round runs.
TEST_F(ScreenGameHudTests, ATimeLimitCountsDown) {
    BootToMainMenu(14);
    StartFromMainMenu();
    StepFrames(1);
    ASSERT_TRUE(Shown(Screen()->_timerObject));
    EXPECT_EQ(Screen()->_imgTimerIcon->GetSprite(), Screen()->_sprTimer);
    const float before = ControllerRound::_pGameTime();
    StepFrames(120);
    EXPECT_NEAR(ControllerRound::_pGameTime(), before - 2, 0.05f);
    EXPECT_EQ(Text(Screen()->_txtTimer), std::to_string(static_cast<int>(ControllerRound::_pGameTime())));
    Screen()->_pFreezeTimer(true);
    const float held = ControllerRound::_pGameTime();
    StepFrames(60);
    EXPECT_EQ(ControllerRound::_pGameTime(), held) << "the tutorial holds the clock";
}

// One row per objective, at most three: a fourth objective is logged and not shown.
TEST_F(ScreenGameHudTests, TheObjectiveRowsShowAtMostThreeObjectives) {
    BootToMainMenu(3);
    StartFromMainMenu();
    EXPECT_TRUE(Shown(Screen()->_objectiveRows[0]));
    EXPECT_TRUE(Shown(Screen()->_objectiveRows[1]));
    EXPECT_FALSE(Shown(Screen()->_objectiveRows[2])) << "level 3 has two objectives";
    StepFrames(1);
    EXPECT_FALSE(Text(Screen()->_txtObjectiveProgress[0]).empty());

    // A round of four objectives.
    engine::LogCapture log;
    const auto level = GameData::GetLevelObjectives(3);
    std::vector<Level::LevelObjective> four(4, level->front());
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::MAIN_MENU);
    ControllerRound::_pObjectives(four);
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::GAME_ROUND);
    StepFrames(2);
    EXPECT_EQ(log.CountContaining("The round has 4 objectives; the screen shows the first 3"), 1u);
    for (int row = 0; row < ScreenGame::OBJECTIVE_ROWS; ++row) EXPECT_TRUE(Shown(Screen()->_objectiveRows[row]));
}

// The pause and objective buttons act only once the intro is over; the objective popup holds the round
// until it is closed.
TEST_F(ScreenGameHudTests, ThePauseAndObjectiveButtonsHoldTheRound) {
    BootToMainMenu(11);
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    ASSERT_TRUE(Screen()->_pReadySetGo());
    Screen()->OnBtnPause();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND) << "refused during the intro";
    StepUntil([] { return !Screen()->_pReadySetGo(); }, 10);

    Tap(ScreenPointOfObject(*Screen()->_objectiveRows[0]));
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PAUSE_OBJECTIVE);
    const float xPos = BeltState::XPos();
    StepFrames(60);
    EXPECT_EQ(BeltState::XPos(), xPos) << "the belt stands while the popup shows";
    Tap({540, 960});
    StepFrames(30);  // the popup's out clip
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);

    for (engine::GameObject* child : Screen()->_topHud->GetChildren()) {
        if (child->GetName() == "Pause") Tap(ScreenPointOfObject(*child));
    }
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PAUSE);
}

// The back key asks whether to quit; the round runs on under the question, and "yes" leaves the round.
TEST_F(ScreenGameHudTests, TheBackKeyAsksBeforeQuitting) {
    BootToMainMenu(0);
    StartFromMainMenu();
    WaitForBeltCards(1);
    _game.GetInput().SetKey(engine::KeyCode::Escape, true);
    StepFrames(1);
    _game.GetInput().SetKey(engine::KeyCode::Escape, false);
    ScreenPopupYesNo* popup = ScreenPopupYesNo::_pInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->_pIsShowing());
    const float xPos = BeltState::XPos();
    StepFrames(30);
    EXPECT_NE(BeltState::XPos(), xPos) << "the belt keeps running while the question shows";
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
    popup->OnBtnYes();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::MAIN_MENU)
        << "level 0 cannot be chosen on the map";
}

}  // namespace
