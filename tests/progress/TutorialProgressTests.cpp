#include "progress/collections/ControllerCollections.h"
#include "progress/tutorial/ControllerFtue.h"
#include "progress/tutorial/FingerMotion.h"
#include "progress/tutorial/FtueScript.h"
#include "round/services/TutorialSignals.h"
#include "round/services/TutorialTriggers.h"
#include "tests/progress/ProgressTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"

#include <gtest/gtest.h>

// What the tutorial keeps of the player's progress (the boosts its lessons give) and its controller's life.

namespace {

using FtueScript::eBoostGrant;
using GameDefines::eBoost;
using GameDefines::eFtueFingerDirection;
using GameDefines::eHandType;

// A lesson's boost is given once, on the first play of its level, and never lowers what the player owns; a
// replay gives none. The stock is saved: the next run finds it.
TEST_F(ProgressTests, ALessonGivesItsBoostOnTheFirstPlayOnlyAndNeverLowersTheStock) {
    struct Case {
        int mapLevel;
        int stock;
        eBoostGrant grant;
        int after;
        bool holdsOne;
    };
    const Case cases[] = {
        {7, 0, eBoostGrant::AT_LEAST_ONE, 1, true},  {7, 3, eBoostGrant::AT_LEAST_ONE, 3, true},
        {8, 0, eBoostGrant::AT_LEAST_ONE, 0, false}, {8, 2, eBoostGrant::AT_LEAST_ONE, 2, true},
        {7, 2, eBoostGrant::ONE_MORE, 3, true},      {9, 0, eBoostGrant::ONE_MORE, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map level " + std::to_string(c.mapLevel) + ", stock " + std::to_string(c.stock));
        Start();
        ControllerCollections::SetMapLevel(c.mapLevel);
        ControllerCollections::SetBoost(static_cast<int>(eBoost::FRENZY), c.stock);
        EXPECT_EQ(FtueScript::GiveLessonBoost(eBoost::FRENZY, 7, c.grant), c.holdsOne);
        EXPECT_EQ(ControllerCollections::GetBoost(static_cast<int>(eBoost::FRENZY)), c.after);
        Quit();
        Start();
        EXPECT_EQ(ControllerCollections::GetBoost(static_cast<int>(eBoost::FRENZY)), c.after) << "saved once";
        Quit();
    }
}

// The controller serves the round's tutorial services while it exists; a second one is turned away; without
// an overlay a trigger point starts nothing.
TEST_F(ProgressTests, TheTutorialControllerServesTheRoundWhileItExists) {
    Start();
    EXPECT_EQ(ControllerFtue::_pInstance(), nullptr);
    EXPECT_EQ(ControllerFtue::_pFtuePotentialClaimedHand(), eHandType::NO_HAND);

    engine::GameObject& object = engine::GameObject::Create("Tutorial");
    ControllerFtue* controller = object.AddComponent<ControllerFtue>();
    ASSERT_EQ(ControllerFtue::_pInstance(), controller);
    TutorialSignals::ReportPotentialClaimedHand(eHandType::PAIR);
    EXPECT_EQ(ControllerFtue::_pFtuePotentialClaimedHand(), eHandType::PAIR);
    TutorialTriggers::CheckActivate(1, GameDefines::eFtueStage::START_LEVEL);  // no overlay: nothing

    engine::GameObject::Create("Second").AddComponent<ControllerFtue>();
    Engine().Step();
    EXPECT_EQ(_log.CountContaining("ControllerFtue - controller already exists, deleting this duplicate: Second"), 1u);
    EXPECT_EQ(ControllerFtue::_pInstance(), controller);

    engine::Destroy(&object);
    Engine().Step();
    EXPECT_EQ(ControllerFtue::_pInstance(), nullptr);
    TutorialSignals::ReportPotentialClaimedHand(eHandType::FLUSH);  // heard by nobody
    EXPECT_EQ(ControllerFtue::_pFtuePotentialClaimedHand(), eHandType::NO_HAND);
}

// The finger's bob: a tap is pressed from 0.2 to 0.6 of each second and nudges along its direction; a point
// nudges twice as far, twice a second, never pressed.
TEST(FingerMotionTests, TheFingerBobsAlongItsDirection) {
    struct Case {
        eFtueFingerDirection direction;
        engine::Vector2 tapAtZero;  // at the start of a cycle, a = 1
        float rotation;
    };
    const Case cases[] = {
        {eFtueFingerDirection::REGULAR, {10, -25}, 0},     {eFtueFingerDirection::POINT_L, {25, 0}, 90},
        {eFtueFingerDirection::POINT_R, {-25, 0}, 270},    {eFtueFingerDirection::POINT_DL, {20, 20}, 135},
        {eFtueFingerDirection::POINT_UL, {20, -20}, 30},   {eFtueFingerDirection::POINT_DR, {-20, 20}, 220},
        {eFtueFingerDirection::POINT_UR, {-20, -20}, 310},
    };
    for (const Case& c : cases) {
        const FingerMotion::Pose tap = FingerMotion::Tap(3.0, c.direction);
        EXPECT_EQ(tap.offset, c.tapAtZero);
        EXPECT_EQ(tap.rotation, c.rotation);
        EXPECT_FALSE(tap.pressed);
        EXPECT_TRUE(FingerMotion::Tap(3.4, c.direction).pressed);
        EXPECT_FALSE(FingerMotion::Tap(3.7, c.direction).pressed);
        const FingerMotion::Pose point = FingerMotion::Point(3.25, c.direction);  // half a cycle: a = 1
        EXPECT_EQ(point.offset, c.tapAtZero * 2.0f);
        EXPECT_FALSE(point.pressed);
    }
}

}  // namespace
