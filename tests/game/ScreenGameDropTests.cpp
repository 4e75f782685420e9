#include "round/cards/Card.h"
#include "round/controller/ControllerRound.h"
#include "tests/game/ScreenGameTestSupport.h"

#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Drops of belt cards on the real play screen of level 11 (three slots), by pointer events: where the card
// ends up, what the slots and the belt hold afterwards, and that every slot ticks after each drop.

namespace {

using namespace screen_game_testing;
using GameDefines::eValue;

// A point on the play area away from the belt and every slot.
const engine::Vector2 OFF_SLOTS{540, 1370};

class ScreenGameDropTests : public ScreenGameTests {
public:
    void SetUp() override {
        BootToMainMenu(11);
        StartFromMainMenu();
        WaitForBeltCards(3);
        // Every card face up and of a plain kind, so that each case sees only its own set-up.
        for (const auto& card : Screen()->_pConveyorCards()) card->_showFront = true;
    }

    // Drops the newest belt card into a slot.
    void DropNewest(int slot) { Drag(CardPoint(BeltCard(0)), SlotPoint(slot)); }
};

struct DropCase {
    const char* name;
    // Prepares the screen and answers the card to drag.
    std::function<DisplayCard*(ScreenGameDropTests&)> arrange;
    // Where the finger lets go: a slot index, or -1 for the play area off the slots.
    int target;
    bool landsInSlot;
    bool returnsToBelt;
    std::function<void(ScreenGameDropTests&, DisplayCard&)> check;
};

class ScreenGameDropTable : public ScreenGameDropTests, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ScreenGameDropTable, TheDropEndsWhereThePlayerLetsGo) {
    const DropCase& drop = GetParam();
    DisplayCard* card = drop.arrange(*this);
    ASSERT_NE(card, nullptr);
    const int slotBefore = drop.target >= 0 ? Slot(drop.target)._pCardCount() : 0;
    const int beltBefore = Screen()->NumberOfCardsOnConveyor();
    Drag(BeltIndexOf(card) >= 0 ? CardPoint(card) : ScreenPointOf(*card),
         drop.target >= 0 ? SlotPoint(drop.target) : OFF_SLOTS);

    EXPECT_EQ(ScreenGame::_pDraggedCard(), nullptr) << "no drag is left over";
    EXPECT_FALSE(card->_pDragging());
    if (drop.landsInSlot) {
        EXPECT_EQ(Slot(drop.target)._pCardCount(), slotBefore + 1);
        EXPECT_EQ(Screen()->NumberOfCardsOnConveyor(), beltBefore - 1);
        EXPECT_EQ(BeltIndexOf(card), -1);
    } else if (drop.returnsToBelt) {
        EXPECT_NE(BeltIndexOf(card), -1) << "the card goes back to the belt";
        if (drop.target >= 0) {
            EXPECT_EQ(Slot(drop.target)._pCardCount(), slotBefore);
        }
    }
    if (drop.check) drop.check(*this, *card);
}

const DropCase DROPS[] = {
    {"EmptySlot", [](ScreenGameDropTests& t) { return t.BeltCard(0); }, 0, true, false,
     [](ScreenGameDropTests& t, DisplayCard& card) {
         EXPECT_TRUE(card._pInHand());
         EXPECT_FALSE(card._pDraggable());
         EXPECT_EQ(card._pHandHolder(), &t.Slot(0));
         EXPECT_EQ(ScreenGame::_pLastDroppedCard()->displayCard.Get(), &card);
     }},
    {"FullSlot",
     [](ScreenGameDropTests& t) {
         for (int i = 0; i < HandHolder::MAX_CARDS; ++i) {
             t.WaitForBeltCards(2);
             t.DropNewest(1);
         }
         EXPECT_EQ(t.Slot(1)._pCardCount(), HandHolder::MAX_CARDS);
         t.WaitForBeltCards(1);
         return t.BeltCard(0);
     },
     1, false, true,
     [](ScreenGameDropTests& t, DisplayCard& card) {
         EXPECT_TRUE(card._pDraggable());
         // It travels back to its belt place at 6000 units a second, drawn above the others until it is there.
         t.StepFrames(1);
         EXPECT_EQ(card._canvasCard->GetSortingOrder(), static_cast<int>(GameDefines::eCardCanvasOrder::DRAGGING));
         t.StepFrames(30);
         EXPECT_EQ(card._canvasCard->GetSortingOrder(), static_cast<int>(GameDefines::eCardCanvasOrder::CONVEYOR));
     }},
    {"Joker",
     [](ScreenGameDropTests& t) {
         t.DropNewest(0);
         t.WaitForBeltCards(1);
         DisplayCard* joker = t.BeltCard(0);
         joker->_card->SetCard(GameDefines::eSuit::INVALID, eValue::JOKER);
         return joker;
     },
     0, false, false,
     [](ScreenGameDropTests& t, DisplayCard& card) {
         EXPECT_EQ(ControllerRound::_pJokers(), 1u);
         EXPECT_EQ(t.BeltIndexOf(&card), -1) << "the joker left the belt";
         // It became a blocker in the slot, or a feature that used it up.
         const bool blocker = card._pInHand() && card._card->_pValue() == eValue::BLOCKER;
         EXPECT_TRUE(blocker || !card.GetGameObject().IsActiveSelf());
     }},
    {"RackCard",
     [](ScreenGameDropTests& t) {
         // A card the deck still holds: one of these has not been dealt yet.
         for (const char* rack : {"2AS", "2KH", "2QD"}) {
             t.Screen()->PopulateHandHolders(rack);
             if (t.Slot(2)._pCardCount() > 0) break;
         }
         return t.Slot(2)._pCardCount() > 0 ? t.Slot(2)._pHandCards()->back()->displayCard.Get() : nullptr;
     },
     0, false, false,
     [](ScreenGameDropTests& t, DisplayCard& card) {
         EXPECT_EQ(card._pHandHolder(), &t.Slot(2)) << "a rack card stays in its slot";
         EXPECT_EQ(t.Slot(0)._pCardCount(), 0);
     }},
    {"OntoASlotWithABubbleCard",
     [](ScreenGameDropTests& t) {
         t.DropNewest(2);
         if (t.Slot(2)._pCardCount() == 0) return static_cast<DisplayCard*>(nullptr);
         DisplayCard* bubbled = t.Slot(2)._pHandCards()->back()->displayCard.Get();
         bubbled->_hasBubble = true;
         bubbled->_bubbleCounter = 3;
         t.WaitForBeltCards(1);
         return t.BeltCard(0);
     },
     2, true, false,
     [](ScreenGameDropTests& t, DisplayCard&) {
         int bubbles = 0;
         for (const auto& entry : *t.Slot(2)._pHandCards()) {
             if (!entry->displayCard->_hasBubble) continue;
             ++bubbles;
             EXPECT_EQ(entry->displayCard->_bubbleCounter, 2) << "the slot ticked";
         }
         EXPECT_EQ(bubbles, 1);
     }},
    {"OutsideAnySlot", [](ScreenGameDropTests& t) { return t.BeltCard(0); }, -1, false, true,
     [](ScreenGameDropTests& t, DisplayCard& card) {
         EXPECT_TRUE(card._pDraggable());
         for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(t.Slot(slot)._pCardCount(), 0);
         t.StepFrames(30);
         // Back at its belt place, which moves on with the belt.
         EXPECT_LT((card._dragPosition - card._desiredPosition).SqrMagnitude(), 4.0f);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, ScreenGameDropTable, ::testing::ValuesIn(DROPS),
                         [](const ::testing::TestParamInfo<DropCase>& param) { return param.param.name; });

// Two fingers drag two cards and let go in the same frame over two slots: the screen drags one card at a
// time, so the first card lands and the second stays on the belt, and no drag is left over.
TEST_F(ScreenGameDropTests, TwoDropsInOneFrameLandTheFirstCardOnly) {
    DisplayCard* first = BeltCard(0);
    DisplayCard* second = BeltCard(1);
    auto& input = _game.GetInput();
    input.SetTouch(0, CardPoint(first));
    input.SetTouch(1, CardPoint(second));
    StepFrames(1);
    input.SetTouch(0, SlotPoint(0));
    input.SetTouch(1, SlotPoint(1));
    StepFrames(1);
    EXPECT_TRUE(first->_pDragging());
    EXPECT_FALSE(second->_pDragging()) << "the second finger lifts nothing";
    input.ReleaseTouch(0);
    input.ReleaseTouch(1);
    StepFrames(1);
    EXPECT_EQ(Slot(0)._pCardCount(), 1);
    EXPECT_EQ(Slot(1)._pCardCount(), 0);
    EXPECT_EQ(first->_pHandHolder(), &Slot(0));
    EXPECT_NE(BeltIndexOf(second), -1);
    EXPECT_EQ(ScreenGame::_pDraggedCard(), nullptr);
    // Later drags work as before.
    Drag(CardPoint(second), SlotPoint(1));
    EXPECT_EQ(Slot(1)._pCardCount(), 1);
}

// The application loses its focus, or pauses, under a dragging finger: the drag ends, the card goes back to
// the belt and the later lift over a slot drops nothing.
TEST_F(ScreenGameDropTests, ADragThatLosesItsPointerEndsCleanly) {
    for (const bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "pause" : "focus");
        WaitForBeltCards(1);
        DisplayCard* card = BeltCard(0);
        auto& input = _game.GetInput();
        input.SetTouch(0, CardPoint(card));
        StepFrames(1);
        input.SetTouch(0, SlotPoint(0));
        StepFrames(1);
        ASSERT_TRUE(card->_pDragging());
        ASSERT_EQ(ScreenGame::_pDraggedCard(), card);
        if (pause) {
            _game.SimulatePause(true);
            _game.SimulatePause(false);
        } else {
            _game.SimulateFocus(false);
            _game.SimulateFocus(true);
        }
        EXPECT_FALSE(card->_pDragging());
        EXPECT_EQ(ScreenGame::_pDraggedCard(), nullptr);
        input.ReleaseTouch(0);
        StepFrames(1);
        EXPECT_EQ(Slot(0)._pCardCount(), 0) << "the lift drops nothing";
        EXPECT_NE(BeltIndexOf(card), -1);
        StepFrames(30);  // the card travels back to its place
    }
}

// A drag begun on a card the tutorial holds back, or with no moves left, is refused.
TEST_F(ScreenGameDropTests, ARefusedDragLeavesTheCardOnTheBelt) {
    Screen()->SetAllConveyorDraggable(static_cast<int>(GameDefines::eHandHolderMask::ALL), false);
    DisplayCard* card = BeltCard(0);
    Drag(CardPoint(card), SlotPoint(0));
    EXPECT_EQ(Slot(0)._pCardCount(), 0);
    EXPECT_NE(BeltIndexOf(card), -1);
    // Draggable, but no slot takes it: it is lifted and falls back.
    Screen()->SetAllConveyorDraggable(static_cast<int>(GameDefines::eHandHolderMask::NONE), true);
    Drag(CardPoint(card), SlotPoint(0));
    EXPECT_EQ(Slot(0)._pCardCount(), 0);
    EXPECT_NE(BeltIndexOf(card), -1);
    // Back to the player, only into the second slot.
    Screen()->SetDraggable(static_cast<int>(card->_card->_pValue()), static_cast<int>(card->_card->_pSuit()),
                           static_cast<int>(GameDefines::eHandHolderMask::HOLDER2), true);
    Drag(CardPoint(card), SlotPoint(0));
    EXPECT_EQ(Slot(0)._pCardCount(), 0);
    Drag(CardPoint(card), SlotPoint(1));
    EXPECT_EQ(Slot(1)._pCardCount(), 1);
}

}  // namespace
