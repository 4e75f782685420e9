#include "round/controller/ControllerRound.h"
#include "tests/game/ScreenGameTestSupport.h"

#include <gtest/gtest.h>

// Rounds of the shipped game played as a player plays them: from the main menu into a round of the frontier
// level, cards dragged from the belt into the slots and hands claimed by taps, all by pointer events on the
// real play screen.

namespace {

using namespace screen_game_testing;
using GameDefines::eHandType;

// Level 1 from the main menu to its completion: the rack card lies in the one slot; cards that pair with a
// slot card are dragged in, a card about to reach the saw is taken into a slot with room, and every hand is
// claimed with a tap.
TEST_F(ScreenGameTests, LevelOneIsPlayedFromTheMainMenuToItsCompletion) {
    BootToMainMenu(1);
    StartFromMainMenu();
    ASSERT_EQ(ControllerRound::_pLevel(), 1);
    ASSERT_EQ(Slot(0)._pCardCount(), 1) << "the rack's card";
    EXPECT_TRUE(Slot(0).GetGameObject().IsActiveSelf());
    EXPECT_FALSE(Slot(1).GetGameObject().IsActiveSelf()) << "level 1 plays with one slot";

    int claims = 0;
    int drops = 0;
    for (int step = 0; step < 20000 && ControllerGameFlow::_pGameFlowState() == eGameFlowState::GAME_ROUND; ++step) {
        HandHolder& slot = Slot(0);
        if (slot._pHandType() >= eHandType::PAIR) {
            Tap(SlotPoint(0));
            ++claims;
            continue;
        }
        const DisplayCard* pick = nullptr;
        for (const auto& entry : Screen()->_pConveyorCards()) {
            const DisplayCard* card = entry.Get();
            if (card == nullptr || !card->_card) continue;
            for (const auto& held : *slot._pHandCards()) {
                if (held->card->_pValue() == card->_card->_pValue()) pick = card;
            }
        }
        const auto& belt = Screen()->_pConveyorCards();
        if (pick == nullptr && !belt.empty() && belt.back()->_desiredPosition.x < -450 && slot._pCardCount() < 4) {
            pick = belt.back().Get();
        }
        if (pick != nullptr) {
            const int before = slot._pCardCount();
            Drag(CardPoint(pick), SlotPoint(0));
            EXPECT_EQ(slot._pCardCount(), before + 1) << "the drop reaches the slot";
            ++drops;
            continue;
        }
        _game.Step(FRAME);
    }
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_LEVEL_COMPLETE)
        << "claims " << claims << ", drops " << drops;
    StepUntil([] { return ControllerGameFlow::_pGameFlowState() != eGameFlowState::PRE_LEVEL_COMPLETE; }, 10);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::LEVEL_COMPLETE);
    EXPECT_GE(claims, 4);
}

// Nothing is dragged: the oldest card reaches the saw and the round is lost.
TEST_F(ScreenGameTests, ACardReachingTheSawLosesTheRound) {
    BootToMainMenu(1);
    StartFromMainMenu();
    StepUntil([] { return ControllerGameFlow::_pGameFlowState() != eGameFlowState::GAME_ROUND; }, 120);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_GAME_OVER);
    const int onBelt = Screen()->NumberOfCardsOnConveyor();
    EXPECT_GT(onBelt, 0);
    StepUntil([] { return ControllerGameFlow::_pGameFlowState() != eGameFlowState::PRE_GAME_OVER; }, 10);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_OVER);
    EXPECT_EQ(Screen()->NumberOfCardsOnConveyor(), 0) << "the belt's cards exploded one by one";
}

}  // namespace
