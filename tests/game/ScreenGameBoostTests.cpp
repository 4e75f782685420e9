#include "progress/collections/ControllerCollections.h"
#include "round/controller/ControllerRound.h"
#include "round/effects/EffectBoostRocket.h"
#include "round/effects/EffectCollectable.h"
#include "round/effects/ScreenLayerEffects.h"
#include "tests/game/ScreenGameTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/events/EventSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The boost buttons of the shipped play screen, tapped as a player taps them, with the stock taken from the
// player's collections.

namespace {

using namespace screen_game_testing;
using GameDefines::eBoost;

// The boost state the screen keeps.
class BoostState : public ScreenGame {
public:
    static float Timer(eBoost boost) { return (_pInstance()->*(&BoostState::_boostTimer))[static_cast<size_t>(boost)]; }
    static float FreezeConveyorTime() { return _pInstance()->*(&BoostState::_freezeConveyorTime); }
    static bool FrenzySoundHeld() { return static_cast<bool>(_pInstance()->*(&BoostState::_sfxFrenzy)); }
    static float FrenzyValue() { return _pInstance()->*(&BoostState::_frenzyValue); }
};

class ScreenGameBoostTests : public ScreenGameTests {
protected:
    // Level 8 (the academy's boost level) from the main menu, with the player holding `stock` of each boost.
    void StartWithStock(const std::array<int, 4>& stock) {
        BootToMainMenu();
        ASSERT_FALSE(HasFatalFailure());
        ControllerCollections::SetMapLevel(LEVEL);
        for (int boost = 0; boost < 4; ++boost) {
            ControllerCollections::RemoveBoost(boost, ControllerCollections::GetBoost(boost));
            ControllerCollections::AddBoost(boost, stock[static_cast<size_t>(boost)]);
        }
        ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
        ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
        StepUntil([] { return !Screen()->_pReadySetGo(); }, 10);
        ASSERT_FALSE(Screen()->_pReadySetGo());
    }

    void TapBoost(eBoost boost) { Tap(Screen()->GetBoostScreenPoint(static_cast<int>(boost))); }
    static bool Active(eBoost boost) { return Screen()->GetBoostActive(static_cast<int>(boost)); }
    static int Stock(eBoost boost) { return ControllerCollections::GetBoost(static_cast<int>(boost)); }

    // Fills the first slot with belt cards, by drags.
    void PutCardsInSlot(int slot, int count) {
        for (int i = 0; i < count; ++i) {
            WaitForBeltCards(1);
            Drag(CardPoint(BeltCard(Screen()->NumberOfCardsOnConveyor() - 1)), SlotPoint(slot));
        }
        ASSERT_EQ(Slot(slot)._pCardCount(), count);
    }

    // A point where a finger reaches the empty play area and nothing on it.
    static engine::Vector2 EmptyPlayArea() {
        for (float y = 100; y < 1900; y += 50) {
            for (float x = 40; x < 1080; x += 100) {
                const auto hits = engine::EventSystem::Current()->RaycastAll({x, y});
                if (!hits.empty() && hits.front().gameObject->GetName() == "DeadSpace") return {x, y};
            }
        }
        ADD_FAILURE() << "no empty play area";
        return {};
    }

    static uint64_t CoinsInFlight() {
        uint64_t coins = 0;
        const ScreenLayerEffects* layer = ScreenLayerEffects::_pInstance();
        if (layer == nullptr || !layer->_poolCollectable) return 0;
        for (const auto& object : *layer->_poolCollectable) {
            const auto* flight = object ? object->GetComponent<EffectCollectable>() : nullptr;
            if (flight != nullptr && flight->IsFlying()) coins += flight->_pAmount();
        }
        return coins;
    }

    static int RocketsInFlight() {
        int count = 0;
        const ScreenLayerEffects* layer = ScreenLayerEffects::_pInstance();
        if (layer == nullptr || !layer->_poolRocket) return 0;
        for (const auto& rocket : *layer->_poolRocket) count += rocket && rocket->IsActiveSelf() ? 1 : 0;
        return count;
    }

    static constexpr int LEVEL = 8;
};

// Each boost from its button: FREEZE, FRENZY and NUKE are paid at once and run for their design time (the
// shipped 8, 15 and 2 seconds), ROCKET is armed without being paid; a second tap spends nothing more (and
// disarms the rocket); a boost with no stock does nothing.
struct BoostCase {
    const char* name;
    eBoost boost;
    int stock;
    bool activeAfterTap;
    int stockAfterTap;
    float timer;
    float beltStop;
    bool activeAfterSecondTap;
};

class ScreenGameBoostTable : public ScreenGameBoostTests, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(ScreenGameBoostTable, ATapStartsTheBoostWithItsStock) {
    const BoostCase& c = GetParam();
    std::array<int, 4> stock{};
    stock[static_cast<size_t>(c.boost)] = c.stock;
    StartWithStock(stock);
    ASSERT_FALSE(HasFatalFailure());
    TapBoost(c.boost);
    EXPECT_EQ(Active(c.boost), c.activeAfterTap);
    EXPECT_EQ(Stock(c.boost), c.stockAfterTap);
    if (c.activeAfterTap) {
        EXPECT_NEAR(BoostState::Timer(c.boost), c.timer, 0.05f);
    }
    EXPECT_NEAR(BoostState::FreezeConveyorTime(), c.beltStop, 0.05f);
    TapBoost(c.boost);
    EXPECT_EQ(Active(c.boost), c.activeAfterSecondTap);
    EXPECT_EQ(Stock(c.boost), c.stockAfterTap) << "a second tap spends nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenGameBoostTable,
    ::testing::Values(BoostCase{"Freeze", eBoost::FREEZE, 2, true, 1, 8, 8, true},
                      BoostCase{"Frenzy", eBoost::FRENZY, 2, true, 1, 15, 0, true},
                      BoostCase{"Nuke", eBoost::NUKE, 2, true, 1, 2, 2, true},
                      BoostCase{"RocketArmsUnpaidAndASecondTapDisarms", eBoost::ROCKET, 2, true, 2, 4, 0, false},
                      BoostCase{"FreezeWithoutStock", eBoost::FREEZE, 0, false, 0, 0, 0, false},
                      BoostCase{"FrenzyWithoutStock", eBoost::FRENZY, 0, false, 0, 0, 0, false},
                      BoostCase{"NukeWithoutStock", eBoost::NUKE, 0, false, 0, 0, 0, false},
                      BoostCase{"RocketWithoutStock", eBoost::ROCKET, 0, false, 0, 0, 0, false}),
    [](const ::testing::TestParamInfo<BoostCase>& param) { return std::string(param.param.name); });

// FREEZE breaks the belt cards' ice 0.6 seconds before it ends, and ends after its 8 seconds.
TEST_F(ScreenGameBoostTests, FreezeBreaksTheIceBeforeItEnds) {
    StartWithStock({1, 0, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    WaitForBeltCards(2);
    TapBoost(eBoost::FREEZE);
    ASSERT_TRUE(Active(eBoost::FREEZE));
    StepUntil120([] { return BoostState::Timer(eBoost::FREEZE) <= 0.7f; }, 10);
    for (const auto& card : Screen()->_pConveyorCards()) EXPECT_FALSE(card->_shatter);
    Step120(0.1);
    for (const auto& card : Screen()->_pConveyorCards()) EXPECT_TRUE(card->_shatter) << "the ice breaks at 0.6 s";
    EXPECT_TRUE(Active(eBoost::FREEZE));
    Step120(0.6);
    EXPECT_FALSE(Active(eBoost::FREEZE));
}

// FRENZY holds its loop sound and the overlay while it runs; at its end both go.
TEST_F(ScreenGameBoostTests, FrenzyRunsItsTimeWithItsSoundAndOverlay) {
    StartWithStock({0, 1, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    TapBoost(eBoost::FRENZY);
    ASSERT_TRUE(Active(eBoost::FRENZY));
    EXPECT_TRUE(BoostState::FrenzySoundHeld());
    Step120(1);
    EXPECT_EQ(BoostState::FrenzyValue(), 1.0f);
    EXPECT_TRUE(Screen()->_frenzyOverlay->IsActiveSelf());
    Step120(14.1);
    EXPECT_FALSE(Active(eBoost::FRENZY));
    EXPECT_FALSE(BoostState::FrenzySoundHeld());
    Step120(0.6);
    EXPECT_EQ(BoostState::FrenzyValue(), 0.0f);
    EXPECT_FALSE(Screen()->_frenzyOverlay->IsActiveSelf());
}

// NUKE sends a rocket to every shown slot; each hit destroys the slot's cards.
TEST_F(ScreenGameBoostTests, NukeRocketsEmptyEveryShownSlot) {
    StartWithStock({0, 0, 1, 0});
    ASSERT_FALSE(HasFatalFailure());
    PutCardsInSlot(0, 2);
    ASSERT_FALSE(HasFatalFailure());
    TapBoost(eBoost::NUKE);
    EXPECT_EQ(RocketsInFlight(), static_cast<int>(ActiveSlots().size()));
    EXPECT_EQ(Slot(0)._pCardCount(), 2) << "the rocket is in the air";
    Step120(0.8);
    EXPECT_EQ(RocketsInFlight(), 0);
    EXPECT_EQ(Slot(0)._pCardCount(), 0);
    EXPECT_EQ(ControllerRound::_pInstance()->GetBoostUsedCount(static_cast<int>(eBoost::NUKE)), 1);
}

// ROCKET: armed by its button, fired and paid by a tap on a slot with cards, which it empties after 0.6 s;
// a tap on the empty play area, or its 4 seconds running out, disarm it unpaid.
TEST_F(ScreenGameBoostTests, TheRocketIsPaidOnlyWhenFiredAtASlot) {
    StartWithStock({0, 0, 0, 3});
    ASSERT_FALSE(HasFatalFailure());
    PutCardsInSlot(0, 2);
    ASSERT_FALSE(HasFatalFailure());

    TapBoost(eBoost::ROCKET);
    ASSERT_TRUE(Active(eBoost::ROCKET));
    Tap(EmptyPlayArea());
    EXPECT_FALSE(Active(eBoost::ROCKET)) << "disarmed";
    EXPECT_EQ(Stock(eBoost::ROCKET), 3);

    TapBoost(eBoost::ROCKET);
    Step120(4.1);
    EXPECT_FALSE(Active(eBoost::ROCKET)) << "its time ran out";
    EXPECT_EQ(Stock(eBoost::ROCKET), 3);

    TapBoost(eBoost::ROCKET);
    Tap(SlotPoint(0));
    EXPECT_FALSE(Active(eBoost::ROCKET));
    EXPECT_EQ(Stock(eBoost::ROCKET), 2) << "fired and paid";
    EXPECT_EQ(RocketsInFlight(), 1);
    Step120(0.5);
    EXPECT_EQ(Slot(0)._pCardCount(), 2);
    Step120(0.2);
    EXPECT_EQ(Slot(0)._pCardCount(), 0) << "the slot's cards are destroyed";
}

// A boost tapped while a claimed hand's coins are in the air starts as ever, and the coins still land.
TEST_F(ScreenGameBoostTests, ABoostDuringAClaimFlightStartsAndTheCoinsStillLand) {
    StartWithStock({1, 0, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    // Pairs are built over every slot: four odd cards in one slot may find no partner before the belt runs
    // dry.
    const std::vector<HandHolder*> slots = ActiveSlots();
    const auto paired = [&slots] {
        return std::find_if(slots.begin(), slots.end(),
                            [](const HandHolder* slot) { return slot->_pHandType() >= eHandType::PAIR; });
    };
    for (int step = 0; step < 20000 && paired() == slots.end(); ++step)
        if (!DropAPairingCard(slots)) _game.Step(FRAME);
    ASSERT_NE(paired(), slots.end());
    const uint64_t coinsBefore = ControllerRound::_pCoins();
    Tap(SlotPoint((*paired())->_pIndex()));
    ASSERT_GT(CoinsInFlight(), 0u) << "the claim's coins fly";
    TapBoost(eBoost::FREEZE);
    EXPECT_TRUE(Active(eBoost::FREEZE));
    EXPECT_EQ(Stock(eBoost::FREEZE), 0);
    const uint64_t due = coinsBefore + CoinsInFlight();
    Step120(2);
    EXPECT_EQ(CoinsInFlight(), 0u);
    EXPECT_EQ(ControllerRound::_pCoins(), due);
}

// A button that names no boost is refused with a log line; a nuke whose rockets cannot fly (the effects layer
// is hidden) still hits every slot, at once.
TEST_F(ScreenGameBoostTests, ABadBoostIsRefusedAndANukeWithoutItsLayerStillHits) {
    StartWithStock({0, 0, 1, 0});
    ASSERT_FALSE(HasFatalFailure());
    {
        engine::LogCapture log;
        Screen()->OnBtnBoost(7);
        EXPECT_EQ(
            log.Count(engine::LogType::Warning, "[ScreenGame] A boost button names boost 7, which does not exist"), 1u);
    }
    PutCardsInSlot(0, 2);
    ASSERT_FALSE(HasFatalFailure());
    ScreenLayerEffects::_pInstance()->GetGameObject().SetActive(false);
    TapBoost(eBoost::NUKE);
    EXPECT_EQ(Stock(eBoost::NUKE), 0);
    EXPECT_EQ(Slot(0)._pCardCount(), 0) << "hit at once";
    ScreenLayerEffects::_pInstance()->GetGameObject().SetActive(true);
}

// Once the round has ended no boost can be started: the stock stays.
TEST_F(ScreenGameBoostTests, ABoostAtTheRoundsEndDoesNothing) {
    StartWithStock({1, 1, 1, 1});
    ASSERT_FALSE(HasFatalFailure());
    Screen()->SetGameOverState();
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_GAME_OVER);
    for (const eBoost boost : {eBoost::FREEZE, eBoost::FRENZY, eBoost::NUKE, eBoost::ROCKET}) {
        Screen()->OnBtnBoost(static_cast<int>(boost));
        EXPECT_FALSE(Active(boost));
        EXPECT_EQ(Stock(boost), 1);
    }
}

}  // namespace
