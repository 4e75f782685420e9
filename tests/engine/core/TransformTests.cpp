/*
 * Places objects in small hierarchies and compares the resulting positions, scales, paths and
 * rectangles with values worked out by hand. Local values are set on parent and child, and the
 * transform combines them on reading; setting a world value goes the other way. The fixture's
 * engine has to exist first, as the tests create objects through static calls. Rectangles add
 * anchors, pivot and offsets, measured against the parent's size.
 */
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

namespace {

// Rotations leave small rounding errors, so components are compared within 0.0001.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTests : public ::testing::Test {
protected:
    engine::Engine _engine;
};

TEST_F(TransformTests, WorldValuesComposeThroughTheHierarchy) {
    auto& parent = engine::GameObject::Create("Parent");
    auto& child = engine::GameObject::Create("Child");
    child.SetParent(&parent, false);
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about z to (0, 2, 0),
    // then moved by the parent's (10, 0, 0).
    ExpectNear(child.GetTransform().GetPosition(), {10, 2, 0});
    ExpectNear(child.GetTransform().GetLossyScale(), {2, 2, 2});
    ExpectNear(child.GetTransform().InverseTransformPoint(child.GetTransform().TransformPoint({3, 4, 5})), {3, 4, 5});

    child.GetTransform().SetPosition({10, 4, 0});
    // The inverse path: (10, 4, 0) less the parent's position is (0, 4, 0), turned back it is (4,
    // 0, 0), and halved it is (2, 0, 0).
    ExpectNear(child.GetTransform().GetLocalPosition(), {2, 0, 0});
}

TEST_F(TransformTests, ReparentingKeepsWorldOrLocalPlacement) {
    auto& from = engine::GameObject::Create("From");
    auto& to = engine::GameObject::Create("To");
    auto& item = engine::GameObject::Create("Item");
    from.GetTransform().SetLocalPosition({5, 0, 0});
    to.GetTransform().SetLocalPosition({0, 3, 0});
    item.SetParent(&from, false);
    item.GetTransform().SetLocalPosition({1, 1, 0});

    // With true the world position (5, 0, 0) + (1, 1, 0) = (6, 1, 0) is kept, so the local one
    // becomes (6, 1, 0) - (0, 3, 0) = (6, -2, 0).
    item.SetParent(&to, true);
    ExpectNear(item.GetTransform().GetPosition(), {6, 1, 0});
    ExpectNear(item.GetTransform().GetLocalPosition(), {6, -2, 0});

    // With false the local values stay as they are and the item moves in the world.
    item.SetParent(&from, false);
    ExpectNear(item.GetTransform().GetLocalPosition(), {6, -2, 0});
    EXPECT_EQ(item.GetParent(), &from);
    EXPECT_EQ(from.GetChildCount(), 1u);
    EXPECT_EQ(to.GetChildCount(), 0u);
}

TEST_F(TransformTests, SiblingOrderAndPathLookups) {
    auto& root = engine::GameObject::Create("Root");
    auto& world = engine::World::Current();
    auto& a = world.CreateChild(root, "A", false);
    auto& b = world.CreateChild(root, "B", false);
    world.CreateChild(b, "Deep", false);
    // Moving B to the front pushes A from index 0 to 1.
    b.SetSiblingIndex(0);
    EXPECT_EQ(&root.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1u);
    // The lookup path starts below root, while GetPath includes root itself.
    EXPECT_EQ(root.FindChild("B/Deep")->GetPath(), "Root/B/Deep");
    EXPECT_EQ(root.FindChild("A/Deep"), nullptr);
    EXPECT_EQ(root.FindChildDeep("Deep"), root.FindChild("B/Deep"));
}

TEST_F(TransformTests, RectanglesFollowAnchorsPivotAndParentSize) {
    auto& canvas = engine::GameObject::Create("Canvas", true);
    auto& panel = engine::GameObject::Create("Panel", true);
    panel.SetParent(&canvas, false);
    // The cast is valid because the objects were created with true, which gives them a
    // RectTransform in place of a plain Transform.
    auto& parentRect = static_cast<engine::RectTransform&>(canvas.GetTransform());
    auto& rect = static_cast<engine::RectTransform&>(panel.GetTransform());
    parentRect.SetSizeDelta({800, 600});

    // Stretched horizontally with 10-unit margins, 50 high, pinned to the top.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetOffsetMin({10, -50});
    rect.SetOffsetMax({-10, 0});
    const engine::Rect local = rect.GetRect();
    // The width is 800 - 10 - 10 = 780, and the height is the distance between the offsets, 0 -
    // (-50) = 50.
    EXPECT_FLOAT_EQ(local.width, 780);
    EXPECT_FLOAT_EQ(local.height, 50);
    const auto corners = rect.GetWorldCorners();
    // The canvas spans -400 to 400 and -300 to 300, so the lower left corner is at -400 + 10 and
    // 300 - 50. Index 2 is the upper right corner.
    ExpectNear(corners[0], {-390, 250, 0});
    ExpectNear(corners[2], {390, 300, 0});

    rect.SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Left, 20, 100);
    // The left edge now lies 20 units in from -400, and the vertical placement is unchanged.
    ExpectNear(rect.GetWorldCorners()[0], {-380, 250, 0});
    rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 80);
    EXPECT_FLOAT_EQ(rect.GetRect().height, 80);
}

}  // namespace
