/*
 * Exercises the geometry extensions as plain calls where they work on numbers, index lists and
 * text, and inside a live engine where they need cameras, transforms or renderers. Two fixtures
 * each own an engine and build on it: one adds a camera whose projections are easy to work out by
 * hand, the other a root object below which the tests grow a hierarchy. The engine's screen, world
 * and frame list are shared state, so order inside a test matters: objects come after the engine,
 * log capture starts before the call it watches, and a new frame begins before draws are counted
 * again.
 */
#include "tests/utilities/math/MathTestSupport.h"
#include "utilities/math/GeometryExtensions.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace Extensions = BraskEngine::Extensions;
using engine::Bounds;
using engine::GameObject;
using engine::Rect;
using engine::Vector3;
using math_helper_test::Near;

// Combine gives the smallest rectangle around both, gap included: {2, 2, 1, 1} and {0, 0, 1, 1} do
// not touch, yet the result spans 0 to 3 on both axes. In the first case y runs from -5 to 10,
// hence the height of 15.
TEST(GeometryExtensionsTests, RectanglesAndHorizontalMagnitudes) {
    EXPECT_EQ(Extensions::Combine({0, 0, 10, 10}, {5, -5, 10, 10}), (Rect{0, -5, 15, 15}));
    EXPECT_EQ(Extensions::Combine({2, 2, 1, 1}, {0, 0, 1, 1}), (Rect{0, 0, 3, 3}));
    EXPECT_EQ(Extensions::Translate({1, 2, 3, 4}, 10, -1), (Rect{11, 1, 3, 4}));
    EXPECT_EQ(Extensions::Translate({1, 2, 3, 4}, engine::Vector2{-1, -2}), (Rect{0, 0, 3, 4}));
    // The y of 100 must not count: 3 * 3 + 4 * 4 = 25, whose root is 5.
    EXPECT_FLOAT_EQ(Extensions::SqrMagnitudeXZ({3, 100, 4}), 25.0f);
    EXPECT_FLOAT_EQ(Extensions::MagnitudeXZ({3, 100, 4}), 5.0f);
    // Angles land in the range from -180 up to but not including 180: 540 - 720 = -180, 190 - 360
    // = -170 and -181 + 360 = 179.
    EXPECT_EQ(Extensions::WrapAngles({540, 190, -181}), (Vector3{-180, -170, 179}));
}

// A camera at the origin looking along +z with a 90 degree view on a square 1000 x 1000 screen: at
// distance d the view spans d to each side, so the viewport x of (x, y, d) is 0.5 + x / 2d.
class CameraSpaceTests : public ::testing::Test {
protected:
    // The engine member is constructed before this body runs, so the screen and the camera object
    // find an engine in place. The square resolution and the 90 degree angle work together;
    // changing either one invalidates the expected numbers in the tests below.
    CameraSpaceTests() {
        engine::Screen::SetResolution(1000, 1000);
        _camera = GameObject::Create("Camera").AddComponent<engine::Camera>();
        _camera->SetFieldOfView(90);
    }

    engine::Engine _engine;
    // The component belongs to its game object; the fixture keeps the address and does not delete
    // it.
    engine::Camera* _camera = nullptr;
};

// Runs one table of points through three tests that differ in their margin. IsPointInFrustrum
// moves the edge inwards and wants the viewport strictly between 0.25 and 0.75, IsInView moves it
// outwards to between -0.25 and 1.25, and IsOnScreen takes the screen itself with its edges
// included. The point (4.9, 4.9, 10) has viewport 0.5 + 4.9 / 20 = 0.745, just inside the
// narrowest range.
TEST_F(CameraSpaceTests, FrustumTestsAreStrictOnBothSides) {
    struct Case {
        Vector3 point;
        bool inFrustum;  // border 0.25
        bool inView;     // padding 0.25
        bool onScreen;
    };
    const Case cases[] = {
        {{0, 0, 10}, true, true, true},
        {{5, 0, 10}, false, true, true},   // viewport x 0.75 = 1 - border
        {{-5, 0, 10}, false, true, true},  // 0.25 = border
        {{4.9f, 4.9f, 10}, true, true, true},
        {{-12.5f, 0, 10}, false, true, false},  // -0.125, inside the padding
        {{-15, 0, 10}, false, false, false},    // -0.25 = -padding
        {{10, 10, 10}, false, true, true},      // the screen's top-right corner (1000, 1000) counts
        {{10.1f, 0, 10}, false, true, false},
        {{0, 0, -10}, false, false, true},  // behind: its projection lands on the screen's centre
        {{5, 0, -10}, false, false, true},  // behind and mirrored: viewport x 0.25
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Extensions::IsPointInFrustrum(*_camera, c.point, 0.25f), c.inFrustum) << c.point.ToString();
        EXPECT_EQ(Extensions::IsInView(*_camera, c.point, 0.25f), c.inView) << c.point.ToString();
        // IsOnScreen goes by the projected position alone, so a point behind the camera can pass
        // here while the two tests above refuse it.
        EXPECT_EQ(Extensions::IsOnScreen(c.point, _camera), c.onScreen) << c.point.ToString();
    }
    // Without a camera the answer is false, even for a point that the fixture's camera would see
    // at its centre.
    EXPECT_FALSE(Extensions::IsOnScreen({0, 0, 10}, nullptr));
}

// A box is in view as soon as part of it overlaps the view volume. The second triple of a box is
// its half size, so the box at x 20 begins at 19, while the view at its far face, 11 units away,
// ends at 11. The box at 10.5 begins at 9.5 and reaches in.
TEST_F(CameraSpaceTests, BoxesAreInViewInsideOrAcrossTheFrustum) {
    struct Case {
        Bounds box;
        bool inView;
    };
    // The depth limits work by overlap too: 0.3 +- 0.1 crosses the near plane, and 1000.5 - 1 =
    // 999.5 is still before the far one, while 1002 - 1 = 1001 is not. The last box has its
    // corners at z -1500 and 2500, all outside the view, so a test that looked at corners alone
    // would miss it.
    const Case cases[] = {
        {{{0, 0, 10}, {1, 1, 1}}, true},
        {{{20, 0, 10}, {1, 1, 1}}, false},         // beyond the right edge
        {{{10.5f, 0, 10}, {1, 1, 1}}, true},       // across it
        {{{0, -13, 10}, {1, 1, 1}}, false},        // below
        {{{0, 0, -10}, {1, 1, 1}}, false},         // behind the camera
        {{{0, 0, 0}, {0.1f, 0.1f, 0.1f}}, false},  // short of the near plane at 0.3
        {{{0, 0, 0.3f}, {0.1f, 0.1f, 0.1f}}, true},
        {{{0, 0, 1002}, {1, 1, 1}}, false},  // past the far plane at 1000
        {{{0, 0, 1000.5f}, {1, 1, 1}}, true},
        {{{0, 0, 500}, {2000, 2000, 2000}}, true},  // holding the whole frustum
    };
    for (const Case& c : cases)
        EXPECT_EQ(Extensions::AreBoundsInView(*_camera, c.box), c.inView) << c.box.center.ToString();
    // In orthographic mode the width no longer grows with distance: a size of 5 on a square screen
    // reaches 5 units to each side. The box at 6 begins at 5.5 and misses, the one at 5.25 begins
    // at 4.75 and overlaps. This changes the fixture's camera, so the perspective cases have to
    // run first.
    _camera->SetOrthographic(true);
    _camera->SetOrthographicSize(5);
    EXPECT_FALSE(Extensions::AreBoundsInView(*_camera, {{6, 0, 10}, {0.5f, 0.5f, 0.5f}}));
    EXPECT_TRUE(Extensions::AreBoundsInView(*_camera, {{5.25f, 0, 10}, {0.5f, 0.5f, 0.5f}}));
}

TEST_F(CameraSpaceTests, ScreenBoundsHoldTheCornersInTheirOrder) {
    std::vector<Vector3> corners;
    // The visiting order is checked as well as the set of corners, since vectors compare element
    // by element. The box spans x 0 to 2, y 1 to 3 and z 2 to 4, and the z = 4 face is visited
    // before the z = 2 face.
    Extensions::ForEachCorner({{1, 2, 3}, {1, 1, 1}}, [&corners](const Vector3& corner) { corners.push_back(corner); });
    const std::vector<Vector3> expected{{2, 3, 4}, {0, 3, 4}, {0, 1, 4}, {2, 1, 4},
                                        {2, 1, 2}, {2, 3, 2}, {0, 3, 2}, {0, 1, 2}};
    EXPECT_EQ(corners, expected);

    // The x and y of the result are pixels, while z stays a distance from the camera. One unit at
    // distance 10 is 1 / 20 of the 1000 pixels, so the half size is 50; a box without depth keeps
    // a z extent of 0.
    const Bounds flat = Extensions::WorldToScreenBounds(*_camera, {{0, 0, 10}, {1, 1, 0}});
    EXPECT_TRUE(Near(flat.center, {500, 500, 10}, 1e-3f));
    EXPECT_TRUE(Near(flat.extents, {50, 50, 0}, 1e-3f));
    // With depth the near corners spread further: 1000 / 18 pixels at 9 units, 1000 / 22 at 11.
    const Bounds deep = Extensions::WorldToScreenBounds(*_camera, {{0, 0, 10}, {1, 1, 1}});
    EXPECT_TRUE(Near(deep.center, {500, 500, 10}, 1e-3f));
    // The near face sets the size, because its 55.56 pixels enclose the 45.45 of the far face.
    // Depth runs from 9 to 11, hence the z extent of 1.
    EXPECT_TRUE(Near(deep.extents, {55.555557f, 55.555557f, 1}, 1e-3f));
}

// The first transform is measured from the second one along the second one's forward axis, and the
// distance must be greater than the limit. The target at (3, 0, 5) is 5 ahead, so 4.9 passes and
// 5.0 does not; the sideways 3 plays no part.
TEST_F(CameraSpaceTests, InFrontOfIsMeasuredAlongTheOthersForwardAxis) {
    GameObject& other = GameObject::Create("Other");
    GameObject& target = GameObject::Create("Target");
    target.GetTransform().SetPosition({3, 0, 5});
    EXPECT_TRUE(Extensions::IsInfrontOf(target.GetTransform(), other.GetTransform(), 4.9f));
    EXPECT_FALSE(Extensions::IsInfrontOf(target.GetTransform(), other.GetTransform(), 5.0f));
    other.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // now facing +x
    // After the turn the x offset of 3 is the one that counts.
    EXPECT_TRUE(Extensions::IsInfrontOf(target.GetTransform(), other.GetTransform(), 2.9f));
    // With the roles swapped the offset is (-3, 0, -5) and the target still faces +z, so the
    // distance is -5 and fails even a limit of 0.
    EXPECT_FALSE(Extensions::IsInfrontOf(other.GetTransform(), target.GetTransform(), 0.0f));
}

class HierarchyTests : public ::testing::Test {
protected:
    HierarchyTests() : _root(GameObject::Create("Root")) {}

    // Returns the new object, so calls nest from the top down: Child(Child(a, "A1"), "X") makes A1
    // below a, then X below A1, and hands back X.
    GameObject& Child(GameObject& parent, const std::string& name) {
        return engine::World::Current().CreateChild(parent, name, false);
    }

    // Two opposite corners are enough, because bounds depend on the extreme vertices alone. The
    // mesh has no triangles, and the tests here need none.
    std::shared_ptr<engine::Mesh> Cube(float from, float to) {
        auto mesh = std::make_shared<engine::Mesh>("Cube");
        mesh->SetVertices({{from, from, from}, {to, to, to}});
        return mesh;
    }

    // Has to stay declared before _root: members are initialised in declaration order, and the
    // root object is created in the initialiser list, when the engine must already exist.
    engine::Engine _engine;
    GameObject& _root;
};

TEST_F(HierarchyTests, LayersAndTagsReachInactiveDescendants) {
    GameObject& a = Child(_root, "A");
    GameObject& b = Child(a, "B");
    // Switched off before the calls, so the walk has to pass through an inactive object to reach
    // b.
    a.SetActive(false);
    Extensions::SetLayerRecursively(_root, 8);
    Extensions::SetTagRecursively(_root, "Prop");
    for (const GameObject* object : {&_root, &a, &b}) {
        EXPECT_EQ(object->GetLayer(), 8);
        EXPECT_EQ(object->GetTag(), "Prop");
    }
    // Capture starts here so that only the refused call is counted. One message, not three, shows
    // that the walk stops at the root, and the root keeps its old layer of 8.
    engine::LogCapture log;
    EXPECT_THROW(Extensions::SetLayerRecursively(_root, 40), engine::ArgumentOutOfRangeError);  // the engine refuses
    EXPECT_EQ(log.Count(engine::LogType::Log, "Layer: 40"), 1u);
    EXPECT_EQ(_root.GetLayer(), 8);
}

TEST_F(HierarchyTests, DeepChildSearchTriesThePathAtEachLevelBeforeGoingDeeper) {
    GameObject& a = Child(_root, "A");
    // This X lies three levels down and the one below B only two, yet a plain "X" finds this one:
    // the search finishes everything below A before it looks below B.
    GameObject& deep = Child(Child(a, "A1"), "X");
    GameObject& shallow = Child(Child(_root, "B"), "X");
    Child(_root, "C");
    EXPECT_EQ(Extensions::FindChildDeep(_root.GetTransform(), "X"), &deep.GetTransform());  // A's line comes first
    EXPECT_EQ(Extensions::FindChildDeep(_root.GetTransform(), "B/X"), &shallow.GetTransform());
    EXPECT_EQ(Extensions::FindChildDeep(_root.GetTransform(), "A1/X"), &deep.GetTransform());  // a path below A
    EXPECT_EQ(Extensions::FindChildDeep(_root.GetTransform(), "C"), &_root.FindChild("C")->GetTransform());
    // A name that matches nothing gives null and no exception.
    EXPECT_EQ(Extensions::FindChildDeep(_root.GetTransform(), "Nowhere"), nullptr);
}

TEST_F(HierarchyTests, TaggedChildrenComeParentFirstInOneSharedList) {
    _root.SetTag("Pickup");
    GameObject& a = Child(_root, "A");
    GameObject& a1 = Child(a, "A1");
    GameObject& b = Child(_root, "B");
    a1.SetTag("Pickup");
    b.SetTag("Pickup");
    a.SetActive(false);  // inactive ones count
    // The start object is part of the result when it carries the tag itself. The result is a
    // reference to a list that the next call overwrites, so a caller who needs it for longer must
    // copy it.
    const std::vector<engine::Transform*>& found = Extensions::FindChildrenWithTag(&_root.GetTransform(), "Pickup");
    EXPECT_EQ(found, (std::vector<engine::Transform*>{&_root.GetTransform(), &a1.GetTransform(), &b.GetTransform()}));
    // Starting at a, which has no tag, leaves a1 as the only match. The earlier reference
    // therefore shrinks from three entries to one.
    const std::vector<engine::Transform*>& again = Extensions::FindChildrenWithTag(&a.GetTransform(), "Pickup");
    EXPECT_EQ(&again, &found);  // the same list, refilled
    EXPECT_EQ(found.size(), 1u);

    // A null parent is reported as an error in the log and gives an empty list, so the caller can
    // still loop over the result.
    engine::LogCapture log;
    EXPECT_TRUE(Extensions::FindChildrenWithTag(nullptr, "Pickup").empty());
    EXPECT_EQ(log.Count(engine::LogType::Error, "FindChildrenWithTag() - Argument \"parent\" is null"), 1u);
}

TEST_F(HierarchyTests, LocalMeshBoundsHoldTheOriginAndTheActiveMeshes) {
    // The root is placed away from the world origin to show that the bounds are relative to the
    // root: a 10 in any result below would mean its position leaked in.
    _root.GetTransform().SetPosition({10, 0, 0});
    EXPECT_EQ(Extensions::GetLocalMeshBounds(_root), Bounds{});
    _root.AddComponent<engine::MeshFilter>()->SetSharedMesh(Cube(5, 6));
    // The cube runs from 5 to 6, but the minimum is 0, because the bounds grow from the root's
    // origin and not from the first mesh.
    Bounds bounds = Extensions::GetLocalMeshBounds(_root);
    EXPECT_TRUE(Near(bounds.Min(), {0, 0, 0}));
    EXPECT_TRUE(Near(bounds.Max(), {6, 6, 6}));

    // Scaling takes this cube to -2 to 2, and the offset moves its x range to -1 to 3. Joined with
    // the earlier 0 to 6 that gives a minimum of (-1, -2, -2) and an unchanged maximum. The hidden
    // cube would push both to 50 if inactive objects counted.
    GameObject& scaled = Child(_root, "Scaled");
    scaled.GetTransform().SetLocalPosition({1, 0, 0});
    scaled.GetTransform().SetLocalScale({2, 2, 2});
    scaled.AddComponent<engine::MeshFilter>()->SetSharedMesh(Cube(-1, 1));
    GameObject& hidden = Child(_root, "Hidden");
    hidden.AddComponent<engine::MeshFilter>()->SetSharedMesh(Cube(-50, 50));
    hidden.SetActive(false);
    bounds = Extensions::GetLocalMeshBounds(_root);
    EXPECT_TRUE(Near(bounds.Min(), {-1, -2, -2}));
    EXPECT_TRUE(Near(bounds.Max(), {6, 6, 6}));

    // A filter on an active object must have a mesh; one without a mesh ends the whole calculation
    // with an exception and is not skipped.
    Child(_root, "Empty").AddComponent<engine::MeshFilter>();
    EXPECT_THROW(Extensions::GetLocalMeshBounds(_root), engine::NullReferenceError);
}

// A type does not count as its own base, so callers who want "this type or derived from it" must
// compare for equality as well. The test is one-way too, and siblings below the same base do not
// match.
TEST_F(HierarchyTests, IsWalksTheBaseTypesOnly) {
    EXPECT_TRUE(Extensions::Is(engine::MeshRenderer::StaticType(), engine::Renderer::StaticType()));
    EXPECT_TRUE(Extensions::Is(engine::MeshRenderer::StaticType(), engine::Component::StaticType()));
    EXPECT_FALSE(Extensions::Is(engine::MeshRenderer::StaticType(), engine::MeshRenderer::StaticType()));
    EXPECT_FALSE(Extensions::Is(engine::Renderer::StaticType(), engine::MeshRenderer::StaticType()));
    EXPECT_FALSE(Extensions::Is(engine::MeshRenderer::StaticType(), engine::SkinnedMeshRenderer::StaticType()));
}

TEST_F(HierarchyTests, DrawSubmitsEverySubmeshRelativeToTheObject) {
    auto mesh = Cube(0, 1);
    mesh->SetSubMeshCount(2);
    auto floor = std::make_shared<engine::Material>("Floor");
    auto trim = std::make_shared<engine::Material>("Trim");
    // The root's own position must cancel out: the draws below place the object anew, and only the
    // children's offsets from the root survive.
    _root.GetTransform().SetPosition({100, 0, 0});
    _root.SetLayer(3);
    _root.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    _root.AddComponent<engine::MeshRenderer>()->SetSharedMaterials({floor, trim});
    GameObject& child = Child(_root, "Child");
    child.SetLayer(6);
    child.GetTransform().SetLocalPosition({0, 1, 0});
    child.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    child.AddComponent<engine::MeshRenderer>()->SetSharedMaterials({floor, trim});
    GameObject& body = Child(_root, "Body");
    body.SetLayer(9);
    body.GetTransform().SetLocalPosition({0, 0, 2});
    auto* skinned = body.AddComponent<engine::SkinnedMeshRenderer>();
    skinned->SetSharedMesh(Cube(0, 1));
    skinned->SetSharedMaterials({trim});
    engine::Camera* camera = GameObject::Create("Camera").AddComponent<engine::Camera>();

    // A layer of -1 keeps the layer of each object. With the root drawn at (0, 0, 5), the child's
    // offset gives (0, 1, 5) and the body's gives (0, 0, 7).
    Extensions::Draw(&_root, Vector3{0, 0, 5}, engine::Quaternion::IDENTITY, Vector3::ONE, camera, -1);
    std::vector<engine::DrawSubmission> drawn = engine::Graphics::FrameSubmissions();
    // Two submeshes each for root and child plus one for the body make five. A fatal assertion is
    // needed, since the loop below would read past the expected array if there were more.
    ASSERT_EQ(drawn.size(), 5u);
    struct Expected {
        Vector3 origin;
        const engine::Material* material;
        int layer;
        bool ownCamera;
        int subMesh;
    };
    // The renderers last to first, each submesh from the last; then the skinned one, for every camera.
    const Expected expected[] = {
        {{0, 1, 5}, trim.get(), 6, true, 1},  {{0, 1, 5}, floor.get(), 6, true, 0}, {{0, 0, 5}, trim.get(), 3, true, 1},
        {{0, 0, 5}, floor.get(), 3, true, 0}, {{0, 0, 7}, trim.get(), 9, false, 0},
    };
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_TRUE(Near(drawn[i].matrix.MultiplyPoint3x4(Vector3::ZERO), expected[i].origin, 1e-4f)) << i;
        EXPECT_EQ(drawn[i].material.get(), expected[i].material) << i;
        EXPECT_EQ(drawn[i].layer, expected[i].layer) << i;
        EXPECT_EQ(drawn[i].camera.Get(), expected[i].ownCamera ? camera : nullptr) << i;
        EXPECT_EQ(drawn[i].subMesh, expected[i].subMesh) << i;
    }

    // Starts a new frame, so that the next draw is counted from an empty list; without it the five
    // earlier submissions would still be there.
    _engine.Step();
    Extensions::Draw(&_root, child.GetTransform(), nullptr, 2);  // as if the object stood where the child does
    drawn = engine::Graphics::FrameSubmissions();
    ASSERT_EQ(drawn.size(), 5u);
    // The child stands at (100, 1, 0) in the world. Drawing the root there puts the child, which
    // is submitted first, one unit higher at (100, 2, 0).
    EXPECT_TRUE(Near(drawn[0].matrix.MultiplyPoint3x4(Vector3::ZERO), {100, 2, 0}, 1e-4f));
    EXPECT_EQ(drawn[0].layer, 2);
    EXPECT_EQ(drawn[4].layer, 9);  // skinned renderers keep their own layer

    // A skinned renderer without materials makes Draw throw, as does a null object.
    skinned->SetSharedMaterials({});
    EXPECT_THROW(Extensions::Draw(&_root, engine::Matrix4x4::IDENTITY, nullptr, 0), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(Extensions::Draw(nullptr, engine::Matrix4x4::IDENTITY, nullptr, 0), engine::NullReferenceError);
    // The skinned renderer still has no materials, but this renderer without a filter is reached
    // first, so the exception changes from out of range to null reference.
    Child(_root, "NoFilter").AddComponent<engine::MeshRenderer>();
    EXPECT_THROW(Extensions::Draw(&_root, engine::Matrix4x4::IDENTITY, nullptr, 0), engine::NullReferenceError);
}

TEST(GeometryExtensionsTests, TrianglesAreWholeTriplesOnly) {
    std::vector<std::string> seen;
    const Extensions::DTriangleAction record = [&seen](int triangle, int i0, int i1, int i2) {
        // Writes the triangle number, a colon and the three indices run together, so "1:345" is
        // the second triangle with corners 3, 4 and 5.
        seen.push_back(std::to_string(triangle) + ":" + std::to_string(i0) + std::to_string(i1) + std::to_string(i2));
    };
    // Seven indices hold two whole triangles; the seventh is left over and is not reported.
    Extensions::ForEachTriangle({0, 1, 2, 3, 4, 5, 6}, record);
    EXPECT_EQ(seen, (std::vector<std::string>{"0:012", "1:345"}));
    seen.clear();
    Extensions::ForEachTriangle({}, record);
    Extensions::ForEachTriangle({0, 1}, record);
    // A whole triangle with an empty callback: nothing is called and nothing is thrown.
    Extensions::ForEachTriangle({0, 1, 2}, {});
    EXPECT_TRUE(seen.empty());

    int calls = 0;
    // Counts its calls, so that an empty list can be shown to return without asking at all.
    const Extensions::DTriangleMatch hasFour = [&calls](int, int i0, int i1, int i2) {
        ++calls;
        return i0 == 4 || i1 == 4 || i2 == 4;
    };
    EXPECT_EQ(Extensions::FindTriangle({}, hasFour), -1);
    EXPECT_EQ(calls, 0);
    // Triangles 1 and 2 both contain a 4; the search returns the first match.
    EXPECT_EQ(Extensions::FindTriangle({0, 1, 2, 3, 4, 5, 4, 4, 4}, hasFour), 1);
    EXPECT_EQ(Extensions::FindTriangle({0, 1, 2, 3, 5, 6, 4}, hasFour), -1);  // the trailing 4 is no triangle
    // Without a match function nothing can be found, although this triangle has the 4.
    EXPECT_EQ(Extensions::FindTriangle({4, 4, 4}, {}), -1);
}

// The index counts from the beginning of the text and not from the start position: "bc" in
// "abcabc" from 2 is at 4. A start must be below the length, so an empty text refuses even start
// 0, while "abc" finds an empty string at 0.
TEST(GeometryExtensionsTests, SafeIndexOfRefusesStartsOutsideTheText) {
    struct Case {
        const char* str;
        const char* other;
        int start;
        int index;
    };
    const Case cases[] = {
        {"abc", "", 3, -1},  // a start at the end is refused before any search
        {"abcabc", "bc", 2, 4}, {"abc", "abcd", 0, -1}, {"abc", "a", -1, -1}, {"abc", "", 0, 0},
        {"", "", 0, -1},        {"abc", "c", 2, 2},     {"abc", "bc", 2, -1}, {"abcabc", "x", 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Extensions::SafeIndexOf(c.str, c.other, c.start), c.index)
            << c.str << " " << c.other << " " << c.start;
        // SafeContains has to agree with the index in every row, refused starts included.
        EXPECT_EQ(Extensions::SafeContains(c.str, c.other, c.start), c.index >= 0);
    }
}

}  // namespace
