/*
 * Checks helpers for scene objects and a form post builder, mostly by comparing results with
 * values worked out by hand. The fixture owns a running engine, which the object tests need for
 * the current world, canvas layout and destruction at the end of a frame. Its two functions build
 * and reach the rectangles for the screen tests, where layout must be forced before a rectangle is
 * measured. The colour, text and web parts are plain conversions, and the post is inspected
 * without being sent.
 */
#include "utilities/extensions/EngineObjectExtensions.h"
#include "utilities/web/HttpPost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "tests/support/TraceComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Ext = BraskEngine::Extensions;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

class EngineObjectExtensionsTests : public ::testing::Test {
protected:
    // The cast is unchecked, so pass just objects created with the rectangle flag set to true; for
    // an ordinary transform the behaviour would be undefined.
    static engine::RectTransform& RectOf(GameObject& object) {
        return static_cast<engine::RectTransform&>(object.GetTransform());
    }

    // A rectangle of that size centred on its parent.
    static engine::RectTransform& AddBox(GameObject& parent, Vector2 size) {
        GameObject& box = engine::World::Current().CreateChild(parent, "Box", true);
        RectOf(box).SetSizeDelta(size);
        return RectOf(box);
    }

    engine::Engine _engine;
};

}  // namespace

TEST_F(EngineObjectExtensionsTests, FullNamesRunFromTheRootWithTheSeparator) {
    GameObject& root = GameObject::Create("Root");
    GameObject& mid = engine::World::Current().CreateChild(root, "Mid", false);
    GameObject& leaf = engine::World::Current().CreateChild(mid, "Leaf", false);
    auto& trace = *leaf.AddComponent<testing_support::TraceComponent>();
    EXPECT_EQ(Ext::GetFullName(leaf), "/Root/Mid/Leaf");
    EXPECT_EQ(Ext::GetFullName(root), "/Root");
    // A component is named by the object it sits on, and its own type does not appear. The
    // separator also leads the text, even for a root.
    EXPECT_EQ(Ext::GetFullName(trace), "/Root/Mid/Leaf");
    EXPECT_EQ(Ext::GetFullName(leaf, '.'), ".Root.Mid.Leaf");
    EXPECT_EQ(Ext::GetFullName(root, '.'), ".Root");
}

TEST_F(EngineObjectExtensionsTests, LocalMappingsUseTheLocalPlacement) {
    engine::Transform& transform = GameObject::Create("T").GetTransform();
    transform.SetLocalPosition({1, 2, 3});
    transform.SetLocalRotation(engine::Quaternion::Euler({0, 0, 90}));
    transform.SetLocalScale({2, 2, 2});
    // The rotation is computed in floating point, so results are compared within 1e-5 and not
    // exactly.
    const auto near = [](const Vector3& a, const Vector3& b) {
        return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f;
    };
    EXPECT_TRUE(near(Ext::LocalTransformPoint(transform, Vector3::ZERO), {1, 2, 3}));
    // The point (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about z to (0, 2, 0) and
    // moved by (1, 2, 3), which gives (1, 4, 3).
    EXPECT_TRUE(near(Ext::LocalTransformPoint(transform, {1, 0, 0}), {1, 4, 3}));
    EXPECT_TRUE(near(Ext::LocalTransformVector(transform, {1, 0, 0}), {0, 2, 0}));     // no position
    EXPECT_TRUE(near(Ext::LocalTransformDirection(transform, {1, 0, 0}), {0, 1, 0}));  // no scale either
    // Both work component by component: 6 / 3 and 1 / 4, then 6 * 3 and 1 * 4.
    EXPECT_EQ(Ext::Divide({6, 1}, {3, 4}), (Vector2{2, 0.25f}));
    EXPECT_EQ(Ext::Multiply({6, 1}, {3, 4}), (Vector2{18, 4}));
}

TEST_F(EngineObjectExtensionsTests, ColoursAsHexadecimalText) {
    struct Case {
        engine::Color color;
        const char* text;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each channel is multiplied by 255 and cut to an integer, and alpha is ignored: 0.5 gives
    // 127.5, then 127, or 7F. Nothing is clamped and two digits are a minimum, so 1.5 gives 382 or
    // 17E, and -0.1 gives -25, printed as the 32-bit pattern FFFFFFE7. NaN and values too large
    // for an int come out as 80000000.
    const Case cases[] = {
        {{1, 1, 1, 1}, "#FFFFFF"},           {{0.5f, 0, 1, 0.2f}, "#7F00FF"},     {{0, 0, 0, 0}, "#000000"},
        {{1.5f, 0, 0, 1}, "#17E0000"},       {{-0.1f, 0, 0, 1}, "#FFFFFFE70000"}, {{nan, 0, 0, 1}, "#800000000000"},
        {{1e10f, 0, 0, 1}, "#800000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ext::ToRGBHash(c.color), c.text);
    EXPECT_EQ(Ext::PrintFormatXML("<b>5 > 3</b>"), "&lt;b&gt;5 &gt; 3&lt;/b&gt;");
}

TEST_F(EngineObjectExtensionsTests, AHardDestroyClearsTheVariableAndDestroysAtTheEndOfTheFrame) {
    GameObject* object = &GameObject::Create("Doomed");
    // A second reference is needed because the helper clears the variable it is given; this one
    // turns false when the object itself is destroyed.
    const engine::Ref<GameObject> watch = object;
    Ext::hardDestroySceneObject(object);
    EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(watch);  // deferred while the application plays
    _engine.Step();
    EXPECT_FALSE(watch);

    engine::Ref<GameObject> kept = &GameObject::Create("Kept");
    const engine::Ref<GameObject> watchKept = kept;
    Ext::hardDestroySceneObject(kept);
    // kept is false because it was cleared, which says nothing about the object. watchKept shows
    // after the step that the object is gone.
    EXPECT_FALSE(kept);
    _engine.Step();
    EXPECT_FALSE(watchKept);
}

TEST_F(EngineObjectExtensionsTests, ScreenRectanglesOfUiRectangles) {
    GameObject& overlay = GameObject::Create("Overlay", true);
    overlay.AddComponent<engine::Canvas>();
    engine::RectTransform& box = AddBox(overlay, {200, 100});
    // No frame is stepped in this test, so the layout has to be brought up to date by hand before
    // corners are read.
    engine::Canvas::ForceUpdateCanvases();
    // The box is centred on a screen of 1080 by 1920: 540 - 100 gives 440, and 960 - 50 gives 910.
    EXPECT_EQ(Ext::GetScreenSpaceRect(box, true), (engine::Rect{440, 910, 200, 100}));

    // A canvas drawn by a camera: the corners go through the camera.
    GameObject& cameraObject = GameObject::Create("Camera");
    auto* camera = cameraObject.AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    GameObject& byCamera = GameObject::Create("ByCamera", true);
    auto* canvas = byCamera.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    engine::RectTransform& seen = AddBox(byCamera, {200, 100});
    engine::Canvas::ForceUpdateCanvases();
    const std::array<Vector3, 4> corners = seen.GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their projections give the origin of the
    // rectangle and, by subtraction, its size.
    const Vector3 min = camera->WorldToScreenPoint(corners[0]);
    const Vector3 max = camera->WorldToScreenPoint(corners[2]);
    const engine::Rect rect = Ext::GetScreenSpaceRect(seen);
    EXPECT_NEAR(rect.x, min.x, 1e-3f);
    EXPECT_NEAR(rect.y, min.y, 1e-3f);
    EXPECT_NEAR(rect.width, max.x - min.x, 1e-3f);
    EXPECT_NEAR(rect.height, max.y - min.y, 1e-3f);
    EXPECT_NEAR(rect.width, 200, 1e-2f);  // the camera's view covers the screen as the canvas does

    // A world-space canvas gives world units.
    GameObject& world = GameObject::Create("World", true);
    world.AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    RectOf(world).SetSizeDelta({10, 10});
    RectOf(world).SetPosition({0, 0, 0});
    engine::RectTransform& inWorld = AddBox(world, {4, 2});
    // The canvas is centred on the origin, so a box of 4 by 2 starts at (-2, -1). No camera or
    // pixel scale enters into it.
    EXPECT_EQ(Ext::GetScreenSpaceRect(inWorld), (engine::Rect{-2, -1, 4, 2}));
}

TEST_F(EngineObjectExtensionsTests, AFormPostIsBuiltWithItsFieldsInOrderAndNotSent) {
    // The names are not in alphabetical order, so a builder that sorted the fields would fail the
    // checks below.
    const std::vector<std::pair<std::string, std::string>> ordered = {{"score", "120"}, {"name", "A & B"}};
    const engine::WebRequest post = Ext::HttpPost("https://api.example/submit", ordered);
    EXPECT_EQ(post.GetMethod(), "POST");
    EXPECT_EQ(post.GetUrl(), "https://api.example/submit");
    EXPECT_EQ(post.GetContentType(), "application/x-www-form-urlencoded");
    EXPECT_EQ(post.GetForm().Fields(), ordered);
    // The space becomes a plus sign and the ampersand %26; left as it is, the ampersand would
    // start a new field.
    EXPECT_EQ(post.GetBody(), "score=120&name=A+%26+B");

    // The value is one accented letter in UTF-8. Its two bytes are escaped separately, giving
    // %C3%A9.
    const std::map<std::string, std::string> sorted = {{"b", "2"}, {"a", "\xC3\xA9"}};
    EXPECT_EQ(Ext::HttpPost("u", sorted).GetBody(), "a=%C3%A9&b=2");  // the map's own order
    // A form without fields is accepted and gives an empty body.
    EXPECT_EQ(Ext::HttpPost("u", std::map<std::string, std::string>{}).GetBody(), "");
}
