#include "round/controller/ControllerRound.h"
#include "round/effects/EffectBlocker.h"
#include "round/effects/EffectBonusMoves.h"
#include "round/effects/EffectCollectable.h"
#include "round/effects/EffectFireBallImpact.h"
#include "round/effects/ScreenLayerEffects.h"
#include "tests/game/ScreenGameTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Random.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

// The effects layer of the shipped game over the play screen: its flights move as tuned at the game's target
// rate of 120 frames per second, and whatever a flight carries reaches the round exactly once, whether the
// flight plays, cannot be played, or is still in the air when the round ends.

namespace {

using namespace screen_game_testing;
using GameDefines::eCollectableEffect;

class ScreenLayerEffectsTests : public ScreenGameTests {
protected:
    void SetUp() override {
        BootToMainMenu(1);
        ASSERT_FALSE(HasFatalFailure());
        StartFromMainMenu();
    }

    static ScreenLayerEffects& Layer() { return *ScreenLayerEffects::_pInstance(); }

    // The pool's objects that play.
    template <class T>
    static std::vector<T*> Playing(const ScreenLayerEffects::Pool& pool) {
        std::vector<T*> playing;
        if (!pool) return playing;
        for (const auto& object : *pool) {
            if (object && object->IsActiveSelf()) playing.push_back(object->template GetComponent<T>());
        }
        return playing;
    }

    // A screen point inside the layer, and one elsewhere inside it.
    static constexpr engine::Vector2 FROM{300, 400};
    static constexpr engine::Vector2 TO{800, 1600};
    static engine::Vector2 Local(engine::Vector2 screenPoint) {
        return *engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*Layer()._pRectTrans(), screenPoint,
                                                                                 Layer()._pUiCamera());
    }
};

// A flight of 1 second that starts easing at 0.5: it keeps to its (here still) start for half a second, then
// eases into its target and lands exactly once, in the frame that completes its second.
TEST_F(ScreenLayerEffectsTests, ACoinFlightHoldsItsStartThenEasesInAndLandsOnceOnTime) {
    int landings = 0;
    uint64_t landed = 0;
    ScreenLayerEffects::AddCollectableEffect(eCollectableEffect::COIN, FROM, TO, {0, 0}, {1, 1}, 1.0f, 0.5f, 1, 0.5f, 7,
                                             {[&](uint64_t amount) { ++landings, landed += amount; }});
    const std::vector<EffectCollectable*> flights = Playing<EffectCollectable>(Layer()._poolCollectable);
    ASSERT_EQ(flights.size(), 1u);
    const EffectCollectable& flight = *flights.front();
    EXPECT_EQ(flight._txtAmount->GetText(), "7");
    const engine::Vector2 start = Local(FROM);
    const engine::Vector2 target = Local(TO);
    int frame = 0;
    for (; frame < 59; ++frame) _game.Step(FRAME_120);
    const engine::Vector3 held = flight.GetTransform().GetLocalPosition();
    EXPECT_NEAR(held.x, start.x, 0.01f);
    EXPECT_NEAR(held.y, start.y, 0.01f);
    for (; frame < 90; ++frame) _game.Step(FRAME_120);
    const engine::Vector3 easing = flight.GetTransform().GetLocalPosition();
    const float e = 1 - std::cos(0.5f * engine::Mathf::PI / 2);  // three quarters of the way: t = 0.5
    EXPECT_NEAR(easing.x, start.x + (target.x - start.x) * e, 2.0f);
    EXPECT_NEAR(flight.GetTransform().GetLocalScale().x, 0.75f, 0.01f);
    while (landings == 0 && frame < 200) {
        _game.Step(FRAME_120);
        ++frame;
    }
    EXPECT_EQ(frame, 120) << "it lands in the frame that completes its second";
    StepFrames(60);
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(landed, 7u);
    EXPECT_FALSE(flight.GetGameObject().IsActiveSelf());
}

// What the flights' texts show.
TEST_F(ScreenLayerEffectsTests, TheFlightsShowTheirAmounts) {
    ScreenLayerEffects::AddCollectableEffect(eCollectableEffect::GEM, FROM, TO, {}, {1, 1}, 1, 0, 1, 1, 3, {});
    ScreenLayerEffects::AddCollectableEffect(eCollectableEffect::COIN, FROM, TO, {}, {1, 1}, 1, 0, 1, 1, 0, {});
    for (const EffectCollectable* flight : Playing<EffectCollectable>(Layer()._poolCollectable)) {
        EXPECT_FALSE(flight->_txtAmount->GetGameObject().IsActiveSelf()) << "a gem, or a coin flight of 0";
        EXPECT_EQ(flight->_image->GetSprite()->Name(),
                  flight->_pEffectType() == eCollectableEffect::GEM ? "Cards/Gem" : "Effects/Coin");
    }
    ScreenLayerEffects::AddBonusMovesEffect(FROM, TO, {}, {1, 1}, 1, 0, 1, 1, -2, {});
    ScreenLayerEffects::AddBonusMovesEffect(FROM, TO, {}, {1, 1}, 1, 0, 1, 1, 2, {});
    const std::vector<EffectBonusMoves*> moves = Playing<EffectBonusMoves>(Layer()._poolBonusMoves);
    ASSERT_EQ(moves.size(), 2u);
    for (const EffectBonusMoves* flight : moves) {
        const bool negative = flight->_pAmount() < 0;
        EXPECT_EQ(flight->_txtAmount->GetText(), negative ? "-2" : "+2");
        EXPECT_EQ(flight->_txtAmount->GetColor(),
                  negative ? EffectBonusMoves::_colourNegativeBonusMoves : engine::Color::WHITE);
    }
    _game.Step(FRAME_120);
    EXPECT_NEAR(moves[0]->GetTransform().GetLocalScale().x, 2.0f, 0.05f);
    _game.StepFrames(59, FRAME_120);
    EXPECT_NEAR(moves[0]->GetTransform().GetLocalScale().x, 3.0f, 0.05f) << "half way";
    _game.StepFrames(59, FRAME_120);
    EXPECT_NEAR(moves[0]->GetTransform().GetLocalScale().x, 2.0f, 0.1f);
}

// Every way a flight can go credits exactly what it carries, once: played to its end, not playable (a point
// that cannot be mapped, no object to play it on, a hidden layer), or landed at once because the round ended.
struct PayoutCase {
    const char* name;
    std::function<void(ScreenLayerEffects&)> before;
    std::function<void(ScreenLayerEffects&)> after;
    bool creditedAtOnce;
    bool endTheRound;
};

class ScreenLayerEffectsPayout : public ScreenLayerEffectsTests, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(ScreenLayerEffectsPayout, AFlightCreditsExactlyItsAmountOnce) {
    const PayoutCase& c = GetParam();
    uint64_t coins = 0;
    int coinLandings = 0;
    int64_t moves = 0;
    int moveLandings = 0;
    if (c.before) c.before(Layer());
    ScreenLayerEffects::AddCollectableEffect(eCollectableEffect::COIN, FROM, TO, {3, 4}, {0.9f, 0.9f}, 1.1f, 0.6f, 1,
                                             0.75f, 1010, {[&](uint64_t amount) { ++coinLandings, coins += amount; }});
    ScreenLayerEffects::AddBonusMovesEffect(FROM, TO, {1, 2}, {0.9f, 0.9f}, 0.8f, 0, 1, 1, -2,
                                            {[&](int amount) { ++moveLandings, moves += amount; }});
    if (c.after) c.after(Layer());
    EXPECT_EQ(coins, c.creditedAtOnce ? 1010u : 0u);
    EXPECT_EQ(moves, c.creditedAtOnce ? -2 : 0);
    if (c.endTheRound) ScreenLayerEffects::EndAllEffects();
    Step120(2);
    EXPECT_EQ(coins, 1010u);
    EXPECT_EQ(coinLandings, 1);
    EXPECT_EQ(moves, -2);
    EXPECT_EQ(moveLandings, 1);
}

void TurnEdgeOn(ScreenLayerEffects& layer) { layer._pRectTrans()->SetLocalEulerAngles({0, 90, 0}); }
void TurnBack(ScreenLayerEffects& layer) { layer._pRectTrans()->SetLocalEulerAngles({0, 0, 0}); }

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenLayerEffectsPayout,
    ::testing::Values(PayoutCase{"ThePlayedFlightLands", {}, {}, false, false},
                      // Seen edge-on, the layer's plane holds no screen point.
                      PayoutCase{"ThePointsCannotBeMapped", &TurnEdgeOn, &TurnBack, true, false},
                      PayoutCase{"NoObjectToPlayItOn",
                                 [](ScreenLayerEffects& layer) {
                                     layer._templateCollectable = nullptr;
                                     layer._templateBonusMoves = nullptr;
                                     for (auto* pool : {&layer._poolCollectable, &layer._poolBonusMoves})
                                         for (auto& object : **pool) object->SetActive(true);
                                 },
                                 [](ScreenLayerEffects& layer) {
                                     for (auto* pool : {&layer._poolCollectable, &layer._poolBonusMoves})
                                         for (auto& object : **pool) object->SetActive(false);
                                 },
                                 true, false},
                      PayoutCase{"TheLayerIsHidden",
                                 [](ScreenLayerEffects& layer) { layer.GetGameObject().SetActive(false); },
                                 [](ScreenLayerEffects& layer) { layer.GetGameObject().SetActive(true); }, true, false},
                      PayoutCase{"TheRoundEndsMidFlight", {}, {}, false, true}),
    [](const ::testing::TestParamInfo<PayoutCase>& param) { return std::string(param.param.name); });

// The completion bonus flies as 20 coin flights that carry the whole amount between them (the last one the
// remainder too) and one flight per gem; it all reaches the round, also when the round ends with the flights
// still in the air.
struct BonusCase {
    uint64_t coins;
    uint64_t gems;
    bool endMidFlight;
};

class ScreenGameBonusPayout : public ScreenLayerEffectsTests, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(ScreenGameBonusPayout, TheCompletionBonusReachesTheRoundWhole) {
    const BonusCase& c = GetParam();
    const uint64_t coinsBefore = ControllerRound::_pCoins();
    const uint64_t gemsBefore = ControllerRound::_pGems();
    Screen()->CreateBonusCoinEffects(c.coins);
    Screen()->CreateBonusGemEffects(c.gems);
    EXPECT_EQ(Playing<EffectCollectable>(Layer()._poolCollectable).size(), 20 + std::min<uint64_t>(c.gems, 100))
        << "a gem flight each, at most 100";
    if (c.endMidFlight) {
        _game.StepFrames(30, FRAME_120);
        ScreenLayerEffects::EndAllEffects();
        EXPECT_TRUE(Playing<EffectCollectable>(Layer()._poolCollectable).empty());
    }
    Step120(1.5);
    EXPECT_EQ(ControllerRound::_pCoins(), coinsBefore + c.coins);
    EXPECT_EQ(ControllerRound::_pGems(), gemsBefore + c.gems);
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenGameBonusPayout,
                         ::testing::Values(BonusCase{1010, 1, false}, BonusCase{7, 0, false}, BonusCase{1000, 3, false},
                                           BonusCase{1010, 2, true}, BonusCase{19, 0, true}, BonusCase{0, 250, false}));

// Debris is damped per frame at the target rate: after half a second its sideways speed is the same share of
// its throw at 60 and at 120 frames per second, 0.985 to the power 60.
TEST_F(ScreenLayerEffectsTests, DebrisDampingFollowsTheTargetRateWhateverTheFrameRate) {
    WaitForBeltCards(1);
    DisplayCard* card = BeltCard(0);
    card->_angularArc = {1, 0};
    for (const double frame : {FRAME_120, 1.0 / 60.0}) {
        ScreenLayerEffects::AddBlocker(ScreenPointOf(*card), card);
        const std::vector<EffectBlocker*> debris = Playing<EffectBlocker>(Layer()._poolBlocker);
        ASSERT_EQ(debris.size(), 1u);
        const float thrown = debris.front()->_pVelocity().x;
        EXPECT_GT(thrown, 1500.0f);
        _game.StepSeconds(0.5, frame);
        EXPECT_NEAR(debris.front()->_pVelocity().x / thrown, std::pow(0.985f, 60.0f), 0.002f);
        StepFrames(120);
        EXPECT_FALSE(debris.front()->GetGameObject().IsActiveSelf()) << "it has faded out";
    }
}

// A fireball's impact counts its eight frames at 20 per second and ends where the count reaches 7.9: in the
// 48th frame at 120 frames per second.
TEST_F(ScreenLayerEffectsTests, AFireBallImpactEndsWhenItsFramesAreDone) {
    ScreenLayerEffects::AddFireBallImpactEffect(FROM, 1);
    const std::vector<EffectFireBallImpact*> impacts = Playing<EffectFireBallImpact>(Layer()._poolFireBallImpact);
    ASSERT_EQ(impacts.size(), 1u);
    _game.StepFrames(47, FRAME_120);
    EXPECT_TRUE(impacts.front()->GetGameObject().IsActiveSelf());
    _game.Step(FRAME_120);
    EXPECT_FALSE(impacts.front()->GetGameObject().IsActiveSelf());
}

// A fireball aimed at a card sets it on fire when it lands, unless the card left play on the way.
TEST_F(ScreenLayerEffectsTests, AFireBallSetsItsCardOnFireUnlessTheCardIsGone) {
    WaitForBeltCards(2);
    DisplayCard* burning = BeltCard(0);
    DisplayCard* exploded = BeltCard(1);
    ScreenLayerEffects::AddFireBallEffect(FROM, 1, burning);
    ScreenLayerEffects::AddFireBallEffect(FROM, 1, exploded);
    exploded->ExplodeCard(true);
    Step120(0.6);
    EXPECT_TRUE(burning->_hasFire);
    EXPECT_FALSE(exploded->_hasFire);
}

}  // namespace
