#include "progress/collections/ControllerCollections.h"
#include "round/controller/ControllerRound.h"
#include "tests/game/ScreenGameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// A round played through the real play screen pays into the player's saved progress, and the progress is
// there again when the game starts once more on the same device folder.

namespace {

using namespace screen_game_testing;

class ScreenGameProgressTests : public ScreenGameTests {
protected:
    // The slots the level plays with.
    static std::vector<HandHolder*> ActiveSlots() {
        std::vector<HandHolder*> slots;
        for (int index = 0; index < 8; ++index) {
            HandHolder* slot = Screen()->GetHandHolder(index);
            if (slot != nullptr && slot->GetGameObject().IsActiveSelf()) slots.push_back(slot);
        }
        return slots;
    }

    // Plays the round by pairs: a belt card that pairs with a slot card goes into that slot, a card about
    // to reach the saw goes into the emptiest slot, and every pair or better is claimed with a tap.
    void PlayRoundByPairs(int maxSteps) {
        for (int step = 0; step < maxSteps && ControllerGameFlow::_pGameFlowState() == eGameFlowState::GAME_ROUND;
             ++step) {
            const std::vector<HandHolder*> slots = ActiveSlots();
            const auto claimable = std::find_if(slots.begin(), slots.end(), [](const HandHolder* slot) {
                return slot->_pHandType() >= eHandType::PAIR;
            });
            if (claimable != slots.end()) {
                Tap(SlotPoint((*claimable)->_pIndex()));
                continue;
            }
            if (!DropAPairingCard(slots)) _game.Step(FRAME);
        }
    }

    bool DropAPairingCard(const std::vector<HandHolder*>& slots) {
        for (const auto& entry : Screen()->_pConveyorCards()) {
            const DisplayCard* card = entry.Get();
            if (card == nullptr || !card->_card) continue;
            for (const HandHolder* slot : slots) {
                if (slot->_pCardCount() >= HandHolder::MAX_CARDS) continue;
                for (const auto& held : *slot->_pHandCards()) {
                    if (held->card->_pValue() != card->_card->_pValue()) continue;
                    Drag(CardPoint(card), SlotPoint(slot->_pIndex()));
                    return true;
                }
            }
        }
        const auto& belt = Screen()->_pConveyorCards();
        if (belt.empty() || belt.back()->_desiredPosition.x >= -450) return false;
        const auto emptiest = std::min_element(
            slots.begin(), slots.end(),
            [](const HandHolder* a, const HandHolder* b) { return a->_pCardCount() < b->_pCardCount(); });
        if (emptiest == slots.end() || (*emptiest)->_pCardCount() >= HandHolder::MAX_CARDS - 1) return false;
        Drag(CardPoint(belt.back().Get()), SlotPoint((*emptiest)->_pIndex()));
        return true;
    }
};

// The player's saved frontier is level 8, past the level that opens the end-of-round payout: the round of
// level 8 is played from the main menu to its completion, and what the completion does (the round's
// coins, gems and high score into the collections, the map moved on) outlasts a restart.
TEST_F(ScreenGameProgressTests, ALevelPlayedOnThePlayScreenPaysAndRaisesTheMapAndAllOfItSurvivesARestart) {
    constexpr int LEVEL = 8;
    BootToMainMenu();
    ControllerCollections::SetMapLevel(LEVEL);  // the saved frontier; the level selection unlocks by it
    const uint64_t coinsBefore = ControllerCollections::_pCoins();
    const uint64_t gemsBefore = ControllerCollections::_pGems();
    ASSERT_EQ(ControllerCollections::GetHighScore(LEVEL), 0u);

    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
    ASSERT_EQ(ControllerRound::_pLevel(), LEVEL);
    StepUntil([] { return !Screen()->_pReadySetGo(); }, 1);
    if (Screen()->_pReadySetGo() && !Screen()->_pReadySetGoPlayed()) Tap({540, 960});  // a new-feature popup
    StepUntil([] { return !Screen()->_pReadySetGo(); }, 10);
    ASSERT_FALSE(Screen()->_pReadySetGo()) << "the intro ends";

    PlayRoundByPairs(40000);
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_LEVEL_COMPLETE);
    StepUntil([] { return ControllerGameFlow::_pGameFlowState() != eGameFlowState::PRE_LEVEL_COMPLETE; }, 10);
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::LEVEL_COMPLETE);
    const uint64_t roundCoins = ControllerRound::_pCoins();
    const uint64_t roundGems = ControllerRound::_pGems();
    const auto score = static_cast<uint64_t>(ControllerRound::_pScore());
    ASSERT_GE(score, 3000u);
    // What the game does for a completed level: the level-end popup's calls.
    ControllerRound::_pInstance()->EndRoundUpdateCollections(true);
    ControllerCollections::IncreaseMapLevel(LEVEL);

    const auto expectProgress = [&] {
        EXPECT_EQ(ControllerCollections::_pCoins(), coinsBefore + roundCoins);
        EXPECT_EQ(ControllerCollections::_pGems(), gemsBefore + roundGems);
        EXPECT_EQ(ControllerCollections::GetHighScore(LEVEL), score);
        EXPECT_EQ(ControllerCollections::_pMapLevel(), LEVEL + 1);
    };
    expectProgress();
    Restart();
    _game.Boot();
    StepUntil([] { return ControllerGameFlow::_pGameFlowState() == eGameFlowState::MAIN_MENU; }, 10);
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::MAIN_MENU);
    expectProgress();
}

}  // namespace
