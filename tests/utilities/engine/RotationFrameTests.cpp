/*
 * Checks that a rotation, a rotation with a position, and a wrapper around a live engine transform
 * agree on one set of axis rules. Plain values are tested first against results worked out by
 * hand, with right, up and forward as the images of the unit x, y and z axes. The fixture then
 * builds a small parent and child scene, where the value types are compared with the engine's own
 * world placement. The wrapper is compared with a Rotation3d given the same writes, so the earlier
 * tests carry the meaning of the later ones.
 */
#include "tests/utilities/math/MathTestSupport.h"
#include "utilities/engine/HalvoTransformRotationWrapper.h"
#include "utilities/engine/Rotation3d.h"
#include "utilities/engine/SimpleTransform.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

namespace {

using BraskEngine::HalvoTransformRotationWrapper;
using BraskEngine::Rotation3d;
using BraskEngine::SimpleTransform;
using engine::Quaternion;
using engine::Vector3;
using math_helper_test::Near;
using math_helper_test::SameRotation;

const Quaternion QUARTER_ABOUT_Y{0.0f, 0.7071068f, 0.0f, 0.7071068f};

// Starts from a turned rotation so that SetIdentity has something to undo. The last line checks
// that a default rotation has w at 1, not an all-zero quaternion.
TEST(RotationFrameTests, TheIdentityHasTheUnitAxesAndLeavesVectorsAlone) {
    Rotation3d rotation(QUARTER_ABOUT_Y);
    rotation.SetIdentity();
    EXPECT_EQ(rotation._pRight(), (Vector3{1, 0, 0}));
    EXPECT_EQ(rotation._pUp(), (Vector3{0, 1, 0}));
    EXPECT_EQ(rotation._pForward(), (Vector3{0, 0, 1}));
    EXPECT_EQ(rotation.RotateVector({3, -4, 5}), (Vector3{3, -4, 5}));
    EXPECT_EQ(rotation.ToString(), "[(1.00, 0.00, 0.00),(0.00, 1.00, 0.00),(0.00, 0.00, 1.00)]");
    EXPECT_EQ(Rotation3d()._pQuaternion().w, 1.0f);
}

TEST(RotationFrameTests, AQuarterTurnAboutUpMapsForwardToRight) {
    const Rotation3d rotation(QUARTER_ABOUT_Y);
    EXPECT_TRUE(Near(rotation.RotateVector({0, 0, 1}), {1, 0, 0}));
    EXPECT_TRUE(Near(rotation.InverseRotateVector({1, 0, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(rotation._pRight(), {0, 0, -1}));
    EXPECT_TRUE(Near(rotation[0], {0, 0, -1}));
    EXPECT_TRUE(Near(rotation[2], {1, 0, 0}));
    // An axis index outside 0..2 gives the zero vector instead of throwing.
    EXPECT_EQ(rotation[3], Vector3::ZERO);
    EXPECT_EQ(rotation[-1], Vector3::ZERO);
    // The first index picks the axis and the second its component: (0, 2) is the z of right, -1,
    // and (2, 0) is the x of forward, 1. A bad axis reads as 0, but a bad component throws.
    EXPECT_NEAR(rotation(0, 2), -1.0f, 1e-6f);
    EXPECT_NEAR(rotation(2, 0), 1.0f, 1e-6f);
    EXPECT_EQ(rotation(3, 1), 0.0f);
    EXPECT_THROW(rotation(0, 3), engine::ArgumentOutOfRangeError);
}

TEST(RotationFrameTests, TheQuaternionIsKeptAsGivenAndTheAxesFollowIt) {
    Rotation3d rotation;
    rotation._pQuaternion({1, 0, 0, 1});  // not a unit quaternion
    EXPECT_EQ(rotation._pQuaternion().x, 1.0f);
    EXPECT_EQ(rotation._pQuaternion().w, 1.0f);
    // Nothing is normalised on the way. With x = w = 1, up has y = 1 - 2*x*x = -1 and z = 2*w*x =
    // 2, while the unit form of the same quaternion would give (0, 0, 1).
    EXPECT_TRUE(Near(rotation._pUp(), {0, -1, 2}));
    EXPECT_TRUE(Near(rotation._pForward(), {0, -2, -1}));
}

TEST(RotationFrameTests, WritingAnAxisTurnsAsLittleAsItAllows) {
    struct Case {
        const char* axis;
        Vector3 value;
        Vector3 right;
        Vector3 up;
        Vector3 forward;
    };
    // Each row gives the axis written, its new value and the three axes expected afterwards. In
    // the first row up is kept, so right becomes up x forward = (0, 1, 0) x (1, 0, 0) = (0, 0,
    // -1).
    const Case cases[] = {
        {"forward", {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},  // the current up stays
        {"forward", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   // the current forward: no change
        {"up", {0, 0, -1}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},      // the current right stays
        {"right", {0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},    // the current up stays
    };
    for (const Case& c : cases) {
        // A fresh rotation for each row, so the axes that stay are those of the identity.
        Rotation3d rotation;
        const std::string axis = c.axis;
        if (axis == "forward") rotation._pForward(c.value);
        if (axis == "up") rotation._pUp(c.value);
        if (axis == "right") rotation._pRight(c.value);
        EXPECT_TRUE(Near(rotation._pRight(), c.right)) << axis << " " << c.value.ToString();
        EXPECT_TRUE(Near(rotation._pUp(), c.up)) << axis << " " << c.value.ToString();
        EXPECT_TRUE(Near(rotation._pForward(), c.forward)) << axis << " " << c.value.ToString();
    }
    // Writing back the current forward must change nothing. The start is tilted about all three
    // axes, so a result that matched only in forward would fail here.
    Rotation3d turned(Quaternion::Euler(20, 30, 40));
    const Quaternion before = turned._pQuaternion();
    turned._pForward(turned._pForward());
    EXPECT_TRUE(SameRotation(turned._pQuaternion(), before));
}

TEST(RotationFrameTests, SimpleTransformsMapPointsAndDirectionsBothWays) {
    const SimpleTransform placed({1, 2, 3}, Quaternion::IDENTITY);
    // The origin maps to the position itself, while a direction ignores the position.
    EXPECT_EQ(placed.TransformPoint({}), (Vector3{1, 2, 3}));
    EXPECT_EQ(placed.TransformDirection({0, 0, 1}), (Vector3{0, 0, 1}));
    EXPECT_EQ(placed.InverseTransformPoint({1, 2, 3}), Vector3::ZERO);
    EXPECT_EQ(placed.ToString(), "[(1.00, 0.00, 0.00),(0.00, 1.00, 0.00),(0.00, 0.00, 1.00),(1.00, 2.00, 3.00)]");

    SimpleTransform turned({1, 0, 0}, QUARTER_ABOUT_Y);
    // Rotation comes first, then the position: (0, 0, 2) turns to (2, 0, 0) and moves to (3, 0,
    // 0). The inverse has to take the position off before it turns back.
    EXPECT_TRUE(Near(turned.TransformPoint({0, 0, 2}), {3, 0, 0}));
    EXPECT_TRUE(Near(turned.InverseTransformPoint({3, 0, 0}), {0, 0, 2}));
    EXPECT_TRUE(Near(turned.InverseTransformDirection({1, 0, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(turned[2], {1, 0, 0}));
    EXPECT_EQ(turned[5], Vector3::ZERO);
    turned.position({0, 0, 0});
    turned.rotation(Quaternion::IDENTITY);
    EXPECT_TRUE(Near(turned.forward(), {0, 0, 1}));
    // Gives both parts a value other than the identity, so SetIdentity must clear the position as
    // well as the rotation.
    turned = SimpleTransform({4, 4, 4}, QUARTER_ABOUT_Y);
    turned.SetIdentity();
    EXPECT_EQ(turned.position(), Vector3::ZERO);
    EXPECT_EQ(turned.right(), (Vector3{1, 0, 0}));
}

// The parent's quarter turn carries the child's local (0, 0, 1) to (1, 0, 0), so the child stands
// at (6, 0, 0) in the world. Local and world values differ, and a mix-up of the two shows.
class TransformWrapperTests : public ::testing::Test {
protected:
    TransformWrapperTests() {
        engine::GameObject& parent = engine::GameObject::Create("Parent");
        parent.GetTransform().SetPosition({5, 0, 0});
        parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
        _child = &engine::World::Current().CreateChild(parent, "Child", false).GetTransform();
        _child->SetLocalPosition({0, 0, 1});
        _child->SetLocalRotation(Quaternion::Euler(30, 0, 0));
    }

    // Members are initialised before the constructor body runs, so the engine exists by the time
    // the objects are created.
    engine::Engine _engine;
    engine::Transform* _child = nullptr;
};

TEST_F(TransformWrapperTests, AnEngineTransformGivesItsWorldPlacement) {
    // The conversion from an engine transform is implicit and takes world values: the position is
    // (6, 0, 0), not the local (0, 0, 1).
    const SimpleTransform simple = *_child;
    EXPECT_TRUE(Near(simple.position(), _child->GetPosition()));
    EXPECT_TRUE(Near(simple.position(), {6, 0, 0}));
    EXPECT_TRUE(SameRotation(simple.rotation(), _child->GetRotation()));
    EXPECT_TRUE(Near(simple.TransformPoint({0, 0, 1}), _child->TransformPoint({0, 0, 1})));
    EXPECT_TRUE(SameRotation(Rotation3d(*_child)._pQuaternion(), _child->GetRotation()));
}

TEST_F(TransformWrapperTests, TheWrapperSteersTheWorldRotationByTheRotationRules) {
    HalvoTransformRotationWrapper wrapper(*_child);
    EXPECT_TRUE(Near(wrapper._pForward(), _child->Forward()));
    EXPECT_TRUE(Near(wrapper._pRight(), _child->Right()));
    EXPECT_TRUE(Near(wrapper._pUp(), _child->Up()));

    const Vector3 axes[] = {{0, 0, 1}, {1, 1, 0}, {0, -1, 0.5f}};
    for (const Vector3& axis : axes) {
        // Seeded from the live transform, so each pass starts where the wrapper's last write left
        // it. Both sides then take the same three writes in the same order, and two of the axes
        // are not of unit length.
        Rotation3d expected(_child->GetRotation());
        expected._pForward(axis);
        wrapper._pForward(axis);
        EXPECT_TRUE(SameRotation(wrapper._pQuaternion(), expected._pQuaternion())) << axis.ToString();
        expected._pUp(axis);
        wrapper._pUp(axis);
        EXPECT_TRUE(SameRotation(wrapper._pQuaternion(), expected._pQuaternion())) << axis.ToString();
        expected._pRight(axis);
        wrapper._pRight(axis);
        EXPECT_TRUE(SameRotation(wrapper._pQuaternion(), expected._pQuaternion())) << axis.ToString();
    }
    // The wrapper writes the world rotation through to the transform, whatever the parent's own
    // turn is.
    wrapper._pQuaternion(Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(SameRotation(_child->GetRotation(), Quaternion::Euler(0, 45, 0)));

    // The step after Destroy comes before the check. From then on a read through the wrapper
    // throws instead of returning the last known axis.
    engine::Destroy(&_child->GetGameObject());
    _engine.Step();
    EXPECT_THROW(wrapper._pForward(), engine::NullReferenceError);
}

}  // namespace
