/*
 * Pins down what callers get when the round is not there. The first test creates an engine without
 * a controller, flow, screen or effects layer and uses their static members directly; the second
 * uses the static services before, during and after a callback is installed. Because the services
 * keep their callbacks between calls, the second test has to hand them back empty.
 */
#include "round/controller/ControllerRound.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/screens/ScreenGame.h"
#include "round/services/FeatureUnlocks.h"
#include "round/services/PlayerUpgrades.h"
#include "round/services/TutorialSignals.h"

#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

using GameDefines::eFeature;
using GameDefines::eHandType;

// Without the round's controllers and screens, their static properties answer neutral values and their
// setters and spawning operations do nothing; the services answer their defaults until installed.
TEST(RoundNeutralValuesTests, MissingControllersAndScreensAnswerNeutralValues) {
    engine::Engine engine;
    EXPECT_EQ(ControllerRound::_pInstance(), nullptr);
    EXPECT_FALSE(ControllerRound::_pIsEvent());
    EXPECT_EQ(ControllerRound::_pZone(), 0);
    // Neutral does not mean zero throughout: blocker life answers 5 and the vine's grow delay 3.
    EXPECT_EQ(ControllerRound::_pBlockerLife(), 5);
    EXPECT_EQ(ControllerRound::_pBombCounter(), 0);
    EXPECT_EQ(ControllerRound::_pDynamiteCounter(), 0);
    EXPECT_FLOAT_EQ(ControllerRound::_pVineGrowDelay(), 3);
    EXPECT_EQ(ControllerRound::_pScoreMultiplier(), 0);
    // Values set without a controller are dropped, so both getters still answer 0 below.
    ControllerRound::_pCoins(10);
    ControllerRound::_pMovesRemaining(3);
    EXPECT_EQ(ControllerRound::_pCoins(), 0u);
    EXPECT_EQ(ControllerRound::_pMovesRemaining(), 0);

    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), ControllerGameFlow::eGameFlowState::INVALID);

    EXPECT_EQ(ScreenGame::_pInstance(), nullptr);
    EXPECT_EQ(ScreenGame::_pDraggedCard(), nullptr);
    ScreenGame::_pLastDroppedCard(std::make_shared<HandHolder::HandCard>());
    EXPECT_EQ(ScreenGame::_pLastDroppedCard(), nullptr);
    EXPECT_FALSE(ScreenGame::_pSwirlActive());
    EXPECT_EQ(ScreenGame::_pSwirlTime(), 0);
    ScreenLayerEffects::AddRocketExplosion({1, 2});
    // Without a layer nothing flies, and what the flight carried arrives at once.
    uint64_t landed = 0;
    ScreenLayerEffects::AddCollectableEffect(GameDefines::eCollectableEffect::COIN, {}, {}, {}, {}, 1, 0, 1, 1, 5,
                                             [&landed](uint64_t amount) { landed += amount; });
    // The whole amount of 5 has been handed over by the time the call returns, with no engine step
    // in between.
    EXPECT_EQ(landed, 5u);
}

TEST(RoundNeutralValuesTests, TheServicesAnswerTheirDefaultsUntilInstalled) {
    EXPECT_FALSE(FeatureUnlocks::CheckPermission(eFeature::ENDLEVEL_COLLECTIONS));
    EXPECT_FALSE(FeatureUnlocks::CheckPermission(eFeature::NONE));
    EXPECT_EQ(PlayerUpgrades::GetUpgradeLevel(4), 0);
    // With no receiver installed these reports must simply return.
    TutorialSignals::ReportPotentialTap();
    TutorialSignals::ReportPotentialClaimedHand(eHandType::PAIR);

    FeatureUnlocks::InstallCheck([](eFeature feature) { return feature == eFeature::SHOP; });
    // Index 4 gives 4 * 2 = 8, which differs from the default 0 and so proves that the source was
    // asked.
    PlayerUpgrades::InstallSource([](int index) { return index * 2; });
    int taps = 0;
    eHandType hand = eHandType::INVALID;
    // The callbacks hold references to locals of this test, so they must be removed before it
    // ends.
    TutorialSignals::InstallPotentialTap([&taps] { ++taps; });
    TutorialSignals::InstallPotentialClaimedHand([&hand](eHandType type) { hand = type; });
    EXPECT_TRUE(FeatureUnlocks::CheckPermission(eFeature::SHOP));
    EXPECT_EQ(PlayerUpgrades::GetUpgradeLevel(4), 8);
    TutorialSignals::ReportPotentialTap();
    TutorialSignals::ReportPotentialClaimedHand(eHandType::FLUSH);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(hand, eHandType::FLUSH);

    // An empty function uninstalls the callback and brings the default answer back. Without this,
    // later tests in the same process would see these callbacks.
    FeatureUnlocks::InstallCheck({});
    PlayerUpgrades::InstallSource({});
    TutorialSignals::InstallPotentialTap({});
    TutorialSignals::InstallPotentialClaimedHand({});
    EXPECT_FALSE(FeatureUnlocks::CheckPermission(eFeature::SHOP));
    EXPECT_EQ(PlayerUpgrades::GetUpgradeLevel(4), 0);
}
