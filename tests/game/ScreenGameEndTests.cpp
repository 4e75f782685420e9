#include "progress/collections/ControllerCollections.h"
#include "round/controller/ControllerRound.h"
#include "round/effects/EffectCollectable.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/flow/GameFlowScreens.h"
#include "round/services/FrontEndScreens.h"
#include "tests/game/ScreenGameTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The ends of a round on the shipped play screen: a level won by play, with its completion bonus counted into
// the round before the level-end popup pays, and a round lost when its time runs out.

namespace {

using namespace screen_game_testing;

class EndState : public ScreenGame {
public:
    static float LevelCompleteTimer() { return _pInstance()->*(&EndState::_levelCompleteTimer); }
    static bool NewCompletion() { return _pInstance()->*(&EndState::_newCompletion); }
    static uint64_t BonusCoins() { return _pInstance()->*(&EndState::_bonusCoinAmount); }
    static uint64_t BonusGems() { return _pInstance()->*(&EndState::_bonusGemAmount); }
};

// What the flights in the air still carry, coins and gems.
std::pair<uint64_t, uint64_t> InFlight() {
    std::pair<uint64_t, uint64_t> carried{0, 0};
    const ScreenLayerEffects* layer = ScreenLayerEffects::_pInstance();
    if (layer == nullptr || !layer->_poolCollectable) return carried;
    for (const auto& object : *layer->_poolCollectable) {
        const auto* flight = object ? object->GetComponent<EffectCollectable>() : nullptr;
        if (flight == nullptr || !flight->IsFlying()) continue;
        (flight->_pEffectType() == GameDefines::eCollectableEffect::GEM ? carried.second : carried.first) +=
            flight->_pAmount();
    }
    return carried;
}

// Level 11 (250 coins and 1 gem of completion bonus) won by play: as the player's frontier level, with its
// bonus rows shown and the bonus flown in, also when one long frame takes the sequence from before the bonus
// to its end; replayed below the frontier, without a bonus.
struct WinCase {
    const char* name;
    int frontier;
    bool longLastFrame;
    bool bonus;
};

class ScreenGameWinTable : public ScreenGameTests, public ::testing::WithParamInterface<WinCase> {};

TEST_P(ScreenGameWinTable, ALevelWonPaysItsRoundAndItsBonusOnce) {
    constexpr int LEVEL = 11;
    const WinCase& c = GetParam();
    BootToMainMenu();
    ASSERT_FALSE(HasFatalFailure());
    ControllerCollections::SetMapLevel(c.frontier);
    ControllerCollections::CalculatePermissionsForMapLevel();
    const uint64_t walletCoins = ControllerCollections::_pCoins();
    const uint64_t walletGems = ControllerCollections::_pGems();
    StartLevel(LEVEL);
    ASSERT_FALSE(HasFatalFailure());
    PlayRoundByPairs(40000);
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_LEVEL_COMPLETE);

    EXPECT_EQ(EndState::NewCompletion(), c.bonus);
    EXPECT_EQ(Screen()->_bonusCoinRow->IsActiveSelf(), c.bonus);
    EXPECT_EQ(Screen()->_bonusGemRow->IsActiveSelf(), c.bonus);
    if (c.bonus) {
        EXPECT_EQ(EndState::BonusCoins(), 250u);
        EXPECT_EQ(EndState::BonusGems(), 1u);
        EXPECT_EQ(Screen()->_txtBonusCoins->GetText(), "250");
        EXPECT_EQ(Screen()->_txtBonusGems->GetText(), "1");
    }

    // Everything that has landed or is in the air just before the bonus flies in.
    StepUntil120([] { return EndState::LevelCompleteTimer() <= 2.1f; }, 3);
    const auto [coinsInAir, gemsInAir] = InFlight();
    const uint64_t coinsDue = ControllerRound::_pCoins() + coinsInAir + (c.bonus ? 250 : 0);
    const uint64_t gemsDue = ControllerRound::_pGems() + gemsInAir + (c.bonus ? 1 : 0);
    if (c.longLastFrame) {
        _game.Step(3.0);
    } else {
        StepUntil120([] { return ControllerGameFlow::_pGameFlowState() != eGameFlowState::PRE_LEVEL_COMPLETE; }, 3);
    }
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::LEVEL_COMPLETE);
    EXPECT_EQ(InFlight(), std::make_pair(uint64_t{0}, uint64_t{0})) << "nothing is left in the air";
    EXPECT_EQ(ControllerRound::_pCoins(), coinsDue);
    EXPECT_EQ(ControllerRound::_pGems(), gemsDue);
    EXPECT_GT(ControllerRound::_pCoins(), c.bonus ? 250u : 0u) << "the claims paid coins too";
    const auto* levelEnd = GameFlowScreens::Find<FrontEndScreens::ILevelEndPopup>(FrontEndScreens::POPUP_LEVEL_END);
    ASSERT_NE(levelEnd, nullptr);
    EXPECT_EQ(levelEnd->GetLevelEndType(), FrontEndScreens::eLevelEndType::COMPLETE);
    EXPECT_EQ(levelEnd->GetScore(), static_cast<uint64_t>(ControllerRound::_pScore()));

    // The level-end popup, shown as the flow reached LEVEL_COMPLETE, has paid the round once.
    EXPECT_EQ(ControllerCollections::_pCoins(), walletCoins + coinsDue);
    EXPECT_EQ(ControllerCollections::_pGems(), walletGems + gemsDue);
    Step120(3);
    EXPECT_EQ(ControllerRound::_pCoins(), coinsDue) << "nothing lands later";
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenGameWinTable,
                         ::testing::Values(WinCase{"AtTheFrontier", 11, false, true},
                                           WinCase{"AtTheFrontierInOneLongLastFrame", 11, true, true},
                                           WinCase{"BelowTheFrontier", 12, false, false}),
                         [](const ::testing::TestParamInfo<WinCase>& param) { return std::string(param.param.name); });

// Level 14's clock runs out: the time-up banner shows for a second, then the belt's cards explode one by one,
// oldest first, 0.1 seconds apart, and the flow moves on to GAME_OVER.
TEST_F(ScreenGameTests, ARoundWhoseTimeRunsOutIsLostAfterItsSequence) {
    BootToMainMenu();
    ASSERT_FALSE(HasFatalFailure());
    ControllerCollections::SetMapLevel(14);
    StartLevel(14);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ControllerRound::_pHasTimeLimit());
    WaitForBeltCards(3);
    ControllerRound::_pGameTime(0.05f);
    _game.StepFrames(12, FRAME_120);
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_GAME_OVER);
    EXPECT_TRUE(Screen()->_timeUpBanner->IsActiveSelf());
    const int cards = Screen()->NumberOfCardsOnConveyor();
    const DisplayCard* oldest = BeltCard(cards - 1);
    Step120(0.9);
    EXPECT_EQ(Screen()->NumberOfCardsOnConveyor(), cards) << "the banner shows for a second first";
    Step120(0.15);
    EXPECT_EQ(Screen()->NumberOfCardsOnConveyor(), cards - 1);
    EXPECT_NE(BeltCard(cards - 2), oldest) << "the oldest went first";
    Step120(0.1);
    EXPECT_EQ(Screen()->NumberOfCardsOnConveyor(), cards - 2);
    StepUntil120([] { return ControllerGameFlow::_pGameFlowState() != eGameFlowState::PRE_GAME_OVER; }, 3);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_OVER);
    EXPECT_EQ(Screen()->NumberOfCardsOnConveyor(), 0);
    const auto* levelEnd = GameFlowScreens::Find<FrontEndScreens::ILevelEndPopup>(FrontEndScreens::POPUP_LEVEL_END);
    ASSERT_NE(levelEnd, nullptr);
    EXPECT_EQ(levelEnd->GetLevelEndType(), FrontEndScreens::eLevelEndType::FAILED);
    EXPECT_EQ(levelEnd->GetScore(), static_cast<uint64_t>(ControllerRound::_pScore()));
}

}  // namespace

namespace {

// Level 1's one slot filled with a dead hand (five cards, no poker hand), by drags: the round fails once the
// hand has been dead for over a second, unless the player holds a rocket (or a nuke) to clear it.
struct DeadHandCase {
    const char* name;
    int rockets;
    bool fails;
};

class ScreenGameDeadHandTable : public ScreenGameTests, public ::testing::WithParamInterface<DeadHandCase> {
protected:
    // The card would make a pair, a straight or a flush with the slot's cards.
    static bool MakesAHand(const HandHolder& slot, const Card& candidate) {
        std::vector<int> values{static_cast<int>(candidate._pValue())};
        bool sameSuit = true;
        for (const auto& held : *slot._pHandCards()) {
            if (held->card->_pValue() == candidate._pValue()) return true;
            values.push_back(static_cast<int>(held->card->_pValue()));
            sameSuit = sameSuit && held->card->_pSuit() == candidate._pSuit();
        }
        if (values.size() < HandHolder::MAX_CARDS) return false;
        std::sort(values.begin(), values.end());
        const bool straight = values.back() - values.front() == 4 || (values.back() == static_cast<int>(eValue::ACE) &&
                                                                      values[3] == static_cast<int>(eValue::FIVE));
        return sameSuit || straight;
    }

    void FillADeadHand() {
        HandHolder& slot = Slot(0);
        for (int step = 0; step < 3000 && slot._pCardCount() < HandHolder::MAX_CARDS; ++step) {
            bool dropped = false;
            for (const auto& entry : Screen()->_pConveyorCards()) {
                const DisplayCard* card = entry.Get();
                const int value = card != nullptr && card->_card ? static_cast<int>(card->_card->_pValue()) : 0;
                if (value < static_cast<int>(eValue::TWO) || value > static_cast<int>(eValue::ACE)) continue;
                if (MakesAHand(slot, *card->_card)) continue;
                Drag(CardPoint(card), SlotPoint(0));
                dropped = true;
                break;
            }
            if (!dropped) _game.Step(FRAME_120);
        }
        ASSERT_TRUE(slot.IsDeadHand());
    }
};

TEST_P(ScreenGameDeadHandTable, ADeadHandFailsTheRoundAfterASecondWithoutARocketOrNuke) {
    const DeadHandCase& c = GetParam();
    BootToMainMenu();
    ASSERT_FALSE(HasFatalFailure());
    const int rockets = c.rockets;
    PlayerCollections::Source source;
    source.mapLevel = [] { return 1; };
    source.getBoost = [rockets](int boost) {
        return boost == static_cast<int>(GameDefines::eBoost::ROCKET) ? rockets : 0;
    };
    PlayerCollections::InstallSource(std::move(source));
    StartFromMainMenu();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(ActiveSlots().size(), 1u);
    FillADeadHand();
    ASSERT_FALSE(HasFatalFailure());
    Step120(0.9);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
    Step120(0.2);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState() == eGameFlowState::PRE_GAME_OVER, c.fails);
    Step120(2);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState() == eGameFlowState::GAME_ROUND, !c.fails);
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenGameDeadHandTable,
                         ::testing::Values(DeadHandCase{"WithoutBoosts", 0, true},
                                           DeadHandCase{"WithARocketInStock", 1, false}),
                         [](const ::testing::TestParamInfo<DeadHandCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
