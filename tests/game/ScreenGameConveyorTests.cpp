#include "round/cards/Card.h"
#include "round/cards/ControllerDeck.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "tests/game/ScreenGameTestSupport.h"

#include "engine/ui/widgets/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// The belt of the real play screen in a round of level 11 (base speed 0.3 spacings a second): dealing, the
// freezes and the speed-up button, the saw at its end, an empty draw deck and the level's opening rack.

namespace {

using namespace screen_game_testing;
using GameDefines::eValue;

class ScreenGameConveyorTests : public ScreenGameTests {
public:
    void SetUp() override {
        BootToMainMenu(11);
        StartFromMainMenu();
    }
};

// At s spacings a second the belt deals s cards a second.
TEST_F(ScreenGameConveyorTests, TheBeltDealsAtItsSpeed) {
    EXPECT_FLOAT_EQ(ControllerRound::_pInstance()->GetConveyorSpeed(), 0.3f);
    WaitForBeltCards(1);
    const int dealt = BeltState::DealCount();
    StepFrames(600);
    EXPECT_NEAR(BeltState::DealCount() - dealt, 3, 1);
    EXPECT_GE(BeltState::XPos(), 0.0f);
    EXPECT_LT(BeltState::XPos(), ScreenGame::CARD_CONVEYOR_SPACING);
    // Each card's target follows its place in the list: 210 units apart from the newest on.
    const auto& cards = Screen()->_pConveyorCards();
    for (size_t i = 1; i < cards.size(); ++i) {
        EXPECT_NEAR(cards[i - 1]->_desiredPosition.x - cards[i]->_desiredPosition.x, 210.0f, 1e-3f);
    }
    // Taking a card from the middle moves every older card back by one spacing.
    ASSERT_GE(cards.size(), 3u);
    const float oldest = cards.back()->_desiredPosition.x;
    DisplayCard* oldestCard = cards.back().Get();
    Drag(CardPoint(cards[1].Get()), SlotPoint(0));
    StepFrames(1);
    // The belt ran on by four frames meanwhile.
    EXPECT_NEAR(oldestCard->_desiredPosition.x, oldest + 210.0f, 6.0f);
}

// A boost's freeze stops the belt; the held speed-up button moves it all the same, and adds score only in a
// round without objectives.
TEST_F(ScreenGameConveyorTests, AFreezeStopsTheBeltAndTheSpeedUpButtonStillMovesIt) {
    WaitForBeltCards(1);
    BeltState::FreezeFor(5);
    const float xPos = BeltState::XPos();
    const int dealt = BeltState::DealCount();
    StepFrames(120);
    EXPECT_EQ(BeltState::XPos(), xPos);
    EXPECT_EQ(BeltState::DealCount(), dealt);

    ControllerRound::_pShowConveyorButton(true);
    StepFrames(1);
    const double score = ControllerRound::_pScore();
    _game.GetInput().SetTouch(0, Screen()->GetConveyorButtonScreenPoint());
    StepFrames(1);
    EXPECT_TRUE(BeltState::SpeedUpHeld());
    StepFrames(60);
    EXPECT_LT(BeltState::XPos(), xPos) << "frozen, yet moving at the fast-forward speed";
    EXPECT_EQ(ControllerRound::_pScore(), score) << "no score in a round with objectives";
    ControllerRound::_pUseObjectives(false);
    StepFrames(60);
    EXPECT_GT(ControllerRound::_pScore(), score);
    _game.GetInput().ReleaseTouch(0);
    StepFrames(1);
    EXPECT_FALSE(BeltState::SpeedUpHeld());
}

// The tutorial eases the belt to a stop at 2 per second and lets it run again.
TEST_F(ScreenGameConveyorTests, TheTutorialEasesTheBeltToAStop) {
    Screen()->_pFtueFreezeConveyor(true);
    StepFrames(15);
    EXPECT_NEAR(Screen()->_pFtueConveyorSpeed(), 0.5f, 0.02f);
    StepFrames(30);
    EXPECT_EQ(Screen()->_pFtueConveyorSpeed(), 0.0f);
    const float xPos = BeltState::XPos();
    StepFrames(60);
    EXPECT_EQ(BeltState::XPos(), xPos);
    Screen()->_pFtueFreezeConveyor(false);
    StepFrames(60);
    EXPECT_EQ(Screen()->_pFtueConveyorSpeed(), 1.0f);
}

// As the oldest card nears the saw the warning strips show, the saw spins up and the card wobbles; a card
// past the saw fails the round.
TEST_F(ScreenGameConveyorTests, TheSawWarnsAndFailsTheRound) {
    StepUntil(
        [] {
            const auto& cards = Screen()->_pConveyorCards();
            return !cards.empty() && cards.back()->_desiredPosition.x < -560;
        },
        120);
    EXPECT_GT(BeltState::WarningAlpha(), 0.0f);
    EXPECT_GT(Screen()->_imgWarning1->GetColor().a, 0.0f);
    EXPECT_GT(BeltState::BladeSpinSpeed(), 0.0f);
    EXPECT_NE(Screen()->_pConveyorCards().back()->_zRot, 0.0f) << "the oldest card wobbles";
    // The tutorial holds the saw still: its warning fades.
    Screen()->_pAllowBladeMotion(false);
    const float spin = BeltState::BladeSpinSpeed();
    StepFrames(30);
    EXPECT_EQ(BeltState::BladeSpinSpeed(), spin);
    EXPECT_EQ(BeltState::WarningAlpha(), 0.0f);
    StepUntil([] { return ControllerGameFlow::_pGameFlowState() != eGameFlowState::GAME_ROUND; }, 60);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_GAME_OVER);
}

// A card held by the finger past the saw does not fail the round.
TEST_F(ScreenGameConveyorTests, ADraggedCardPastTheSawDoesNotFailTheRound) {
    WaitForBeltCards(1);
    DisplayCard* card = BeltCard(0);
    auto& input = _game.GetInput();
    input.SetTouch(0, CardPoint(card));
    StepFrames(1);
    input.SetTouch(0, {540, 1370});
    StepFrames(1);
    ASSERT_TRUE(card->_pDragging());
    // The finger keeps the card while the belt runs its place past the saw.
    StepUntil([card] { return card->_desiredPosition.x < ScreenGame::CARD_CONVEYOR_X_MIN - 10; }, 120);
    ASSERT_LT(card->_desiredPosition.x, ScreenGame::CARD_CONVEYOR_X_MIN);
    if (Screen()->_pConveyorCards().back().Get() == card) {
        EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
    }
    input.ReleaseTouch(0);
    StepFrames(2);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_GAME_OVER) << "once let go, it fails";
}

// With the draw deck and the used pile empty a deal deals nothing and the belt runs on.
TEST_F(ScreenGameConveyorTests, ADealFromAnEmptyDeckDealsNothing) {
    ControllerDeck* deck = ControllerDeck::_pInstance();
    while (deck->_pDeck()->DealCard()) {}
    while (deck->_pUsedDeck()->DealCard()) {}
    const int onBelt = Screen()->NumberOfCardsOnConveyor();
    const int dealt = BeltState::DealCount();
    ASSERT_GT(onBelt, 0);
    const float oldestBefore = Screen()->_pConveyorCards().back()->_desiredPosition.x;
    StepFrames(600);
    EXPECT_GT(BeltState::DealCount(), dealt);
    EXPECT_LE(Screen()->NumberOfCardsOnConveyor(), onBelt);
    for (const auto& card : Screen()->_pConveyorCards()) EXPECT_TRUE(card->_card);
    // The belt runs on: its cards carry on towards the saw, which ends the round.
    ASSERT_FALSE(Screen()->_pConveyorCards().empty());
    EXPECT_LT(Screen()->_pConveyorCards().back()->_desiredPosition.x, oldestBefore - ScreenGame::CARD_CONVEYOR_SPACING);
    StepUntil([] { return ControllerGameFlow::_pGameFlowState() != eGameFlowState::GAME_ROUND; }, 120);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_GAME_OVER);
}

// The rack's tokens go in from the last to the first; a token for a slot the screen does not have is
// skipped; a blocker token makes a new diamond blocker outside the deck.
TEST_F(ScreenGameConveyorTests, TheOpeningRackFillsTheSlots) {
    ControllerDeck* deck = ControllerDeck::_pInstance();
    // The belt has dealt a few cards of the shuffled deck already: the rack names an ace and a king that
    // the draw deck still holds.
    const auto inDeck = [deck](eValue value) {
        for (const auto suit : {GameDefines::eSuit::SPADES, GameDefines::eSuit::HEARTS, GameDefines::eSuit::DIAMONDS,
                                GameDefines::eSuit::CLUBS}) {
            if (deck->_pDeck()->FindCardIndex(static_cast<int>(suit), static_cast<int>(value)) < 0) continue;
            Card card;
            card.SetCard(suit, value);
            return card.CardToString();
        }
        return std::string();
    };
    const std::string ace = inDeck(eValue::ACE);
    const std::string king = inDeck(eValue::KING);
    ASSERT_FALSE(ace.empty());
    ASSERT_FALSE(king.empty());
    const int deckSize = deck->GetDeckSize();
    for (int slot = 0; slot < 3; ++slot) Slot(slot).Initialise(slot);
    Screen()->PopulateHandHolders("0" + ace + "-1" + king + "-3QD-2BC-1X");
    ASSERT_EQ(Slot(0)._pCardCount(), 1);
    ASSERT_EQ(Slot(1)._pCardCount(), 1);
    ASSERT_EQ(Slot(2)._pCardCount(), 1);
    EXPECT_EQ(Slot(0)._pHandCards()->front()->card->_pValue(), eValue::ACE);
    EXPECT_EQ(Slot(1)._pHandCards()->front()->card->_pValue(), eValue::KING);
    const auto& blocker = Slot(2)._pHandCards()->front()->card;
    EXPECT_EQ(blocker->_pValue(), eValue::BLOCKER);
    EXPECT_EQ(blocker->_pSuit(), GameDefines::eSuit::DIAMONDS);
    EXPECT_FALSE(blocker->_pInDeck());
    EXPECT_EQ(deck->GetDeckSize(), deckSize - 2) << "only the ace and the king came out of the deck";
    EXPECT_EQ(Slot(2)._pHandCards()->front()->displayCard->_blockerLife, ControllerRound::_pBlockerLife());
}

}  // namespace
