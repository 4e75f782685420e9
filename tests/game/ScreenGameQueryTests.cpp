/*
 * Calls the play screen's query and switch methods directly and checks the answers against the
 * scene objects or against fixed defaults. Each test starts a level 11 round from the main menu
 * that the fixture has booted. Belt cards are addressed by index or by value and suit, slots and
 * anchors by index. The out-of-range lookups checked here return a default such as the zero point,
 * a null slot or -1. Switches are checked through the state of the cards and slots, and for
 * dropping also through real drags.
 */
#include "tests/game/ScreenGameTestSupport.h"

#include <gtest/gtest.h>

// What the tutorial and the round's parts ask of the real play screen (level 11, three slots): the belt's
// draggable switches, the screen points of cards, slots and anchors, and the slot switches.

namespace {

using namespace screen_game_testing;
using GameDefines::eHandHolderMask;
using GameDefines::eHandType;
using GameDefines::eSuit;
using GameDefines::eValue;

class ScreenGameQueryTests : public ScreenGameTests {
public:
    // Boots only as far as the main menu, so each test chooses how to enter the round and can look
    // at the screen before the intro has ended.
    void SetUp() override { BootToMainMenu(11); }
};

TEST_F(ScreenGameQueryTests, TheBeltQueriesFindTheCards) {
    // Enters the round without StartFromMainMenu, which would play out the intro first; the belt
    // has to be looked at while it is still empty.
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    EXPECT_EQ(Screen()->NumberOfCardsOnConveyor(), 0);
    EXPECT_EQ(Screen()->GetConveyorCardScreenPoint(-1), engine::Vector2::ZERO) << "an empty belt";
    EXPECT_EQ(Screen()->GetConveyorCardScreenPoint(0), engine::Vector2::ZERO);
    StepUntil([] { return !Screen()->_pReadySetGo(); }, 10);
    WaitForBeltCards(2);
    // Index 0 is the newest card and the last index the oldest. Pointers are kept because a newly
    // dealt card shifts the indices.
    DisplayCard* newest = BeltCard(0);
    DisplayCard* oldest = BeltCard(Screen()->NumberOfCardsOnConveyor() - 1);
    EXPECT_EQ(Screen()->GetConveyorCardScreenPoint(-1), ScreenPointOf(*oldest));
    EXPECT_EQ(Screen()->GetConveyorCardScreenPoint(0), ScreenPointOf(*newest));
    EXPECT_EQ(Screen()->GetConveyorCardScreenPoint(99), engine::Vector2::ZERO);
    // Both cards get the same face, so the lookup by value and suit below has two matches to
    // choose from.
    newest->_card->SetCard(eSuit::HEARTS, eValue::SEVEN);
    oldest->_card->SetCard(eSuit::HEARTS, eValue::SEVEN);
    // This overload takes the value first and then the suit, the reverse of SetCard; both are
    // plain ints, so the compiler does not catch a swap.
    EXPECT_EQ(Screen()->GetConveyorCardScreenPoint(static_cast<int>(eValue::SEVEN), static_cast<int>(eSuit::HEARTS)),
              ScreenPointOf(*newest))
        << "the first from the newest on";
    EXPECT_EQ(Screen()->GetConveyorCardScreenPoint(static_cast<int>(eValue::TWO), static_cast<int>(eSuit::CLUBS)),
              engine::Vector2::ZERO);

    // Two cards that share a value and suit both change.
    Screen()->SetAllConveyorDraggable(static_cast<int>(eHandHolderMask::NONE), true);
    // Every card was just set draggable with an empty mask, so the values checked next can only
    // come from this call.
    Screen()->SetDraggable(static_cast<int>(eValue::SEVEN), static_cast<int>(eSuit::HEARTS),
                           static_cast<int>(eHandHolderMask::HOLDER1), false);
    EXPECT_FALSE(newest->_pDraggable());
    EXPECT_FALSE(oldest->_pDraggable());
    EXPECT_EQ(newest->_pHandHolderMask(), static_cast<int>(eHandHolderMask::HOLDER1));
    // New cards are dealt as the tutorial asks; the switch reaches the cards already there.
    Screen()->DealDraggable(false);
    // The count is taken after the switch. With 2 cards on the belt the wait runs until there are
    // 3, so index 0 must then be a card dealt while dragging was off.
    const int count = Screen()->NumberOfCardsOnConveyor();
    WaitForBeltCards(count + 1);
    EXPECT_FALSE(BeltCard(0)->_pDraggable());
    Screen()->DealDraggable(true);
    for (const auto& card : Screen()->_pConveyorCards()) EXPECT_TRUE(card->_pDraggable());
    EXPECT_EQ(oldest->_pHandHolderMask(), static_cast<int>(eHandHolderMask::HOLDER1)) << "masks stay";
}

TEST_F(ScreenGameQueryTests, TheSlotQueriesAnswerDefaultsOutsideTheSlots) {
    StartFromMainMenu();
    // Three slots make 0 to 2 the valid indices, so 3 is the first one past the end.
    EXPECT_EQ(Screen()->GetNumHandHolders(), 3);
    EXPECT_EQ(Screen()->GetHandHolder(-1), nullptr);
    EXPECT_EQ(Screen()->GetHandHolder(3), nullptr);
    EXPECT_EQ(Screen()->GetHandHolderHandType(7), static_cast<int>(eHandType::NO_HAND));
    EXPECT_EQ(Screen()->GetHandHolderPlayedHandType(0), -1) << "never claimed from";
    EXPECT_EQ(Screen()->GetHandHolderPlayedHandType(-1), -1);
    EXPECT_EQ(Screen()->GetHandHolderCardCount(5), 0);
    EXPECT_EQ(Screen()->GetHandHolderScreenPoint(3, engine::Vector3::ZERO), engine::Vector2::ZERO);
    Screen()->SetHandHolderPlayedHandType(1, static_cast<int>(eHandType::PAIR));
    EXPECT_EQ(Screen()->GetHandHolderPlayedHandType(1), static_cast<int>(eHandType::PAIR));
    Screen()->SetHandHolderPlayedHandType(9, 3);  // changes nothing

    // Dropping switched off in one slot, claiming in all.
    Screen()->SetHandHolderDroppableEnabled(0, false);
    WaitForBeltCards(1);
    Drag(CardPoint(BeltCard(0)), SlotPoint(0));
    EXPECT_EQ(Screen()->GetHandHolderCardCount(0), 0);
    // The newest card is looked up again, since the belt kept running during the three frames of
    // the refused drag. Slot 1 still accepts it, which shows the switch acts per slot.
    Drag(CardPoint(BeltCard(0)), SlotPoint(1));
    EXPECT_EQ(Screen()->GetHandHolderCardCount(1), 1);
    EXPECT_EQ(Screen()->GetHandHoldersTotalCardCount(), 1);
    // Claiming goes off everywhere first, so that slot 2 being enabled at the end is the work of
    // the single-slot call.
    Screen()->SetAllHandHoldersClaimEnabled(false);
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(Slot(slot)._pClaimHandEnabled());
    Screen()->SetAllHandHoldersDropEnabled(true);
    EXPECT_TRUE(Slot(0)._pDroppableEnabled());
    Screen()->SetHandHolderClaimEnabled(2, true);
    EXPECT_TRUE(Slot(2)._pClaimHandEnabled());
}

// The fixed places of the screen project to points on it; an index outside the anchors gives the zero
// point.
TEST_F(ScreenGameQueryTests, TheAnchorsProjectToScreenPoints) {
    StartFromMainMenu();
    // The bounds are strict, so the zero point that stands for a failed lookup does not count as
    // on screen.
    const auto onScreen = [](engine::Vector2 point) {
        return point.x > 0 && point.x < 1080 && point.y > 0 && point.y < 1920;
    };
    EXPECT_TRUE(onScreen(Screen()->GetTimerScreenPoint()));
    EXPECT_TRUE(onScreen(Screen()->GetCoinScreenPoint()));
    EXPECT_TRUE(onScreen(Screen()->GetGemScreenPoint()));
    EXPECT_TRUE(onScreen(Screen()->GetMultiplierScreenPoint()));
    EXPECT_TRUE(onScreen(Screen()->GetInfoScreenPoint()));
    EXPECT_TRUE(onScreen(Screen()->GetConveyorButtonScreenPoint()));
    EXPECT_TRUE(onScreen(Screen()->GetDeathScreenPoint()) || Screen()->GetDeathScreenPoint().x <= 0)
        << "the saw may sit at the screen's edge";
    for (int boost = 0; boost < ScreenGame::BOOST_COUNT; ++boost)
        EXPECT_TRUE(onScreen(Screen()->GetBoostScreenPoint(boost)));
    EXPECT_EQ(Screen()->GetBoostScreenPoint(4), engine::Vector2::ZERO);
    for (int nuke = 0; nuke < 3; ++nuke) EXPECT_TRUE(onScreen(Screen()->GetNukeScreenPoint(nuke)));
    EXPECT_EQ(Screen()->GetNukeScreenPoint(-1), engine::Vector2::ZERO);
    const engine::Vector2 slot = SlotPoint(1);
    EXPECT_TRUE(onScreen(slot));
    EXPECT_NE(Screen()->GetHandHolderScreenPoint(1, {0, 0.5f, 0}), slot) << "the offset is added in world units";
}

}  // namespace
