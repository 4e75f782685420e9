/*
 * Checks the conversions between screen pixels, world positions and points local to a rectangle,
 * for a canvas laid over the screen, a scaled one and one shown through a camera. The tests place
 * a box at a known offset from the canvas centre and compare computed points with results worked
 * out by hand; a null camera stands for the canvas over the screen. The test screen starts with
 * its centre at (540, 960).
 */
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::RectTransformUtility;
using engine::Vector2;
using engine::Vector3;

// Unchecked cast: the object must have a RectTransform, as the canvas and the boxes here do.
RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.GetTransform()); }

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class RectMappingTests : public ui_testing::UiTest {
protected:
    // Shows the test canvas through a camera at (0, 0, -10) looking along +z.
    engine::Camera& UseCamera(bool orthographic) {
        GameObject& holder = GameObject::Create("UICamera");
        holder.GetTransform().SetPosition({0, 0, -10});
        auto* camera = holder.AddComponent<engine::Camera>();
        camera->SetOrthographic(orthographic);
        auto* canvas = Canvas().GetComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        // Ten in front of a camera at z -10 puts the canvas at z 0.
        canvas->SetPlaneDistance(10);
        canvas->SetWorldCamera(camera);
        return *camera;
    }
};

TEST_F(RectMappingTests, ACanvasOverTheScreenMapsPixelsOneToOne) {
    GameObject& box = AddBox(Canvas(), "Box", {100, 50}, {200, 100});
    // The centre is at (540 + 100, 960 + 50) = (640, 1010); half the size back from it, 100 and
    // 50, lies corner 0 at (540, 960).
    const auto corners = RectOf(box).GetWorldCorners();
    ExpectNear(Vector2{corners[0].x, corners[0].y}, {540, 960});
    ExpectNear(RectTransformUtility::WorldToScreenPoint(nullptr, RectOf(box).GetPosition()), {640, 1010});
    ExpectNear(*RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(box), {640, 1010}, nullptr), {0, 0});
    ExpectNear(*RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(box), {740, 1060}, nullptr), {100, 50});
    // Any screen point maps onto the rectangle's plane, inside the rectangle or not.
    const auto far = RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(box), {0, 0}, nullptr);
    ASSERT_TRUE(far.has_value());
    ExpectNear(*far, {-640, -1010});
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(RectOf(box), {0, 0}, nullptr));
    // 5 pixels in from corner 0.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(RectOf(box), {545, 965}, nullptr));
}

TEST_F(RectMappingTests, AScaledCanvasCoversTheScreenInItsOwnUnits) {
    auto* scaler = Canvas().AddComponent<engine::CanvasScaler>();
    scaler->SetScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    // Half the screen both ways, so the scale is 2 whichever side is matched, and the canvas
    // measures 540 by 960 units.
    scaler->SetReferenceResolution({540, 960});
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(Canvas().GetComponent<engine::Canvas>()->GetScaleFactor(), 2.0f);
    EXPECT_EQ(RectOf(Canvas()).GetRect().Size(), (Vector2{540, 960}));
    GameObject& box = AddBox(Canvas(), "Box", {100, 50}, {200, 100});
    // Offsets double: 540 + 2 * 100 = 740 and 960 + 2 * 50 = 1060. The other way, 20 pixels right
    // of the centre are 10 units.
    ExpectNear(RectTransformUtility::WorldToScreenPoint(nullptr, RectOf(box).GetPosition()), {740, 1060});
    ExpectNear(*RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(box), {760, 1060}, nullptr), {10, 0});
}

TEST_F(RectMappingTests, ACanvasSeenThroughACameraMapsTheSamePixels) {
    for (const bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        engine::Camera& camera = UseCamera(orthographic);
        GameObject& box = AddBox(Canvas(), "Box", {100, 50}, {200, 100});
        EXPECT_NEAR(RectOf(Canvas()).GetPosition().z, 0.0f, 1e-4f);
        ExpectNear(RectTransformUtility::WorldToScreenPoint(&camera, RectOf(box).GetPosition()), {640, 1010});
        ExpectNear(*RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(box), {640, 1010}, &camera),
                   {0, 0});
        ExpectNear(*RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(box), {740, 1060}, &camera),
                   {100, 50});
        ExpectNear(*RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(box), {0, 0}, &camera),
                   {-640, -1010});
        // Destroyed at once, since the next round builds its own box and camera without a frame in
        // between.
        engine::DestroyImmediate(&box);
        engine::DestroyImmediate(&camera.GetGameObject());
    }
}

TEST_F(RectMappingTests, OnlyALineOfSightAlongThePlaneOrBehindTheCameraFindsNoPoint) {
    GameObject& box = AddBox(Canvas(), "Box", {0, 0}, {200, 100});
    box.GetTransform().SetLocalEulerAngles({0, 45, 0});
    EXPECT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(box), {600, 960}, nullptr).has_value());
    // Turned edge-on: the line of sight along z now runs parallel to the box's plane and cannot
    // cross it, while at 45 degrees it still did.
    box.GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(box), {600, 960}, nullptr).has_value());

    engine::Camera& camera = UseCamera(false);
    box.GetTransform().SetLocalEulerAngles({0, 0, 0});
    EXPECT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(box), {600, 960}, &camera).has_value());
    // The camera still looks along +z, now from z 10, and no frame runs before the check that
    // could place the canvas anew.
    camera.GetTransform().SetPosition({0, 0, 10});  // the canvas is behind the camera now
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(box), {600, 960}, &camera).has_value());
}

TEST_F(RectMappingTests, RootCanvasesFollowTheScreenSize) {
    engine::Screen::SetResolution(1920, 1080);
    EXPECT_EQ(RectOf(Canvas()).GetRect().Size(), (Vector2{1920, 1080}));
    EXPECT_EQ(engine::Screen::SafeArea(), (engine::Rect{0, 0, 1920, 1080}));
    GameObject& box = AddBox(Canvas(), "Box", {0, 0}, {10, 10});
    // The centre of the new size, 1920 / 2 and 1080 / 2.
    ExpectNear(RectTransformUtility::WorldToScreenPoint(nullptr, RectOf(box).GetPosition()), {960, 540});
}

}  // namespace
