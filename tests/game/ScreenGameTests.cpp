#include "round/cards/ControllerDeck.h"
#include "round/cards/DisplayCard.h"
#include "round/controller/ControllerRound.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/screens/ScreenGame.h"
#include "round/services/PlayerCollections.h"
#include "round/slots/HandHolder.h"

#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"
#include "framework/startup/InitialisationFacade.h"

#include "engine/core/Log.h"
#include "engine/input/InputSimulator.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Rounds of the shipped game played as a player plays them: from the main menu into a round of the frontier
// level, cards dragged from the belt into the slots and hands claimed by taps, all by pointer events on the
// real play screen.

namespace {

using eGameFlowState = ControllerGameFlow::eGameFlowState;
using GameDefines::eHandType;
using GameDefines::eValue;

constexpr double FRAME = 1.0 / 60.0;

class ScreenGameTests : public ::testing::Test {
protected:
    ScreenGameTests() : _game(testing_support::ShippedGameSettings(_data.Path())) {}

    ~ScreenGameTests() override { PlayerCollections::InstallSource({}); }

    // The game boots to its main menu with the player's frontier level at `mapLevel`.
    void BootToMainMenu(int mapLevel) {
        PlayerCollections::Source source;
        source.mapLevel = [mapLevel] { return mapLevel; };
        PlayerCollections::InstallSource(std::move(source));
        _game.Boot();
        for (int frame = 0; frame < 600 && ControllerGameFlow::_pGameFlowState() != eGameFlowState::MAIN_MENU;
             ++frame) {
            _game.Step(FRAME);
        }
        ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::MAIN_MENU);
    }

    // The main menu's start: with the map still locked the game goes through LEVEL_SELECT into a round of
    // the frontier level, and the intro plays out.
    void StartFromMainMenu() {
        ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
        ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
        ASSERT_NE(Screen(), nullptr);
        ASSERT_TRUE(Screen()->_pIsShowing());
        for (int frame = 0; frame < 600 && Screen()->_pReadySetGo(); ++frame) _game.Step(FRAME);
        ASSERT_FALSE(Screen()->_pReadySetGo()) << "the intro ends";
    }

    static ScreenGame* Screen() { return ScreenGame::_pInstance(); }
    static HandHolder& Slot(int index) { return *Screen()->GetHandHolder(index); }
    static engine::Vector2 SlotPoint(int index) {
        return Screen()->GetHandHolderScreenPoint(index, engine::Vector3::ZERO);
    }
    static int BeltIndexOf(const DisplayCard* card) {
        const auto& cards = Screen()->_pConveyorCards();
        const auto found = std::find_if(cards.begin(), cards.end(), [card](const auto& c) { return c.Get() == card; });
        return found == cards.end() ? -1 : static_cast<int>(found - cards.begin());
    }
    static engine::Vector2 CardPoint(const DisplayCard* card) {
        return Screen()->GetConveyorCardScreenPoint(BeltIndexOf(card));
    }

    void StepUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME) && !done(); ++frame) _game.Step(FRAME);
    }
    // Waits until the belt holds at least `count` cards.
    void WaitForBeltCards(int count) {
        StepUntil([count] { return Screen()->NumberOfCardsOnConveyor() >= count; }, 60);
        ASSERT_GE(Screen()->NumberOfCardsOnConveyor(), count);
    }

    // A finger presses at `from`, moves to `to` and lifts there: three frames.
    void Drag(engine::Vector2 from, engine::Vector2 to, int finger = 0) {
        _game.GetInput().SetTouch(finger, from);
        _game.Step(FRAME);
        _game.GetInput().SetTouch(finger, to);
        _game.Step(FRAME);
        _game.GetInput().ReleaseTouch(finger);
        _game.Step(FRAME);
    }
    void Tap(engine::Vector2 point) {
        _game.GetInput().SetTouch(0, point);
        _game.GetInput().ReleaseTouch(0);
        _game.StepFrames(2, FRAME);
    }

    testing_support::TempFolder _data;
    engine::Engine _game;
};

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
