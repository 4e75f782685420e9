/*
 * Checks how a camera maps between world, viewport and screen coordinates, which planes bound its
 * view, and how the main camera is found. The fixture sets up an engine, an 800 x 400 screen and a
 * camera at (1, 2, -10) looking along +z, so a world point at z = 0 has depth 10. Tests then
 * choose the projection and compare with values worked out by hand from that position.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using engine::Vector3;

// Compares component by component with an absolute tolerance, because projecting and unprojecting
// in floats does not give exact results.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class CameraTests : public ::testing::Test {
protected:
    // The engine member is constructed before this body runs, so it already exists when the screen
    // size is set and the object is created.
    CameraTests() {
        engine::Screen::SetResolution(800, 400);
        _camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        _camera->GetTransform().SetPosition({1, 2, -10});
    }

    engine::Engine _engine;
    // Points at the component created through the GameObject; the fixture does not delete it.
    engine::Camera* _camera = nullptr;
};

TEST_F(CameraTests, AnOrthographicCameraMapsItsViewBoxOntoTheScreen) {
    _camera->SetOrthographic(true);
    _camera->SetOrthographicSize(5);  // 10 units high, 20 wide on a 2:1 screen
    // The camera's own x and y land in the middle of the screen, and z returns the distance ahead,
    // not a depth between 0 and 1.
    ExpectNear(_camera->WorldToScreenPoint({1, 2, 0}), {400, 200, 10});
    // The view reaches 10 to the right of x = 1 and 5 above y = 2, so (11, 7) is the top right
    // corner. Moving to z = 5 changes just the depth, to 15.
    ExpectNear(_camera->WorldToScreenPoint({11, 7, 5}), {800, 400, 15});
    ExpectNear(_camera->WorldToViewportPoint({-9, -3, 0}), {0, 0, 10});
    ExpectNear(_camera->ScreenToWorldPoint({800, 400, 10}), {11, 7, 0});
    const engine::Ray ray = _camera->ScreenPointToRay({0, 400, 0});
    ExpectNear(ray.Direction(), {0, 0, 1});
    // The ray starts on the near plane, 0.3 ahead of the camera. Pixel (0, 400) is the top left
    // corner, hence x = 1 - 10 and y = 2 + 5.
    ExpectNear(ray.Origin(), {-9, 7, -10 + 0.3f});
}

TEST_F(CameraTests, APerspectiveCameraProjectsThroughItsFieldOfView) {
    _camera->SetFieldOfView(90);  // half height = distance
    ExpectNear(_camera->WorldToViewportPoint({1, 12, 0}), {0.5f, 1.0f, 10});
    // At depth 10 the half height is 10 and, at aspect 2, the half width is 20, so x = 1 + 20 is
    // the right edge.
    ExpectNear(_camera->WorldToScreenPoint({21, 2, 0}), {800, 200, 10});
    // The z passed in is the wanted depth. At 5 the half view is 10 by 5, which puts the corner at
    // (11, 7) and z = -10 + 5.
    ExpectNear(_camera->ScreenToWorldPoint({800, 400, 5}), {11, 7, -5});
    const engine::Ray ray = _camera->ScreenPointToRay({400, 400, 0});
    ExpectNear(ray.Direction(), Vector3{0, 1, 1}.Normalized());
}

TEST_F(CameraTests, APointBehindAPerspectiveCameraProjectsMirrored) {
    _camera->SetFieldOfView(90);
    // 10 behind: the half view is -10 high and -20 wide, so x and y turn over; z stays negative.
    ExpectNear(_camera->WorldToViewportPoint({6, 2, -20}), {0.375f, 0.5f, -10});
    // 5 up divided by -10 is -0.5, which the viewport scale turns into 0.5 - 0.25 = 0.25.
    ExpectNear(_camera->WorldToViewportPoint({1, 7, -20}), {0.5f, 0.25f, -10});
}

TEST_F(CameraTests, TheFrustumPlanesFaceInwards) {
    _camera->SetFieldOfView(90);  // at 10 ahead: 10 up and down, 20 (aspect 2) left and right
    const std::array<engine::Plane, 6> planes = _camera->GetFrustumPlanes();
    const float root5 = std::sqrt(5.0f);
    // The left edge runs along (-2, 0, 1), and (1, 0, 2) is perpendicular to it and points into
    // the view. Dividing by the root of 5 gives it unit length, so plane distances are in world
    // units.
    ExpectNear(planes[0].normal, {1 / root5, 0, 2 / root5});       // left
    ExpectNear(planes[1].normal, {-1 / root5, 0, 2 / root5});      // right
    ExpectNear(planes[2].normal, Vector3{0, 1, 1}.Normalized());   // bottom
    ExpectNear(planes[3].normal, Vector3{0, -1, 1}.Normalized());  // top
    ExpectNear(planes[4].normal, {0, 0, 1});                       // near
    ExpectNear(planes[5].normal, {0, 0, -1});                      // far
    // Points on the edges of the view lie on their planes; the centre of the view is inside all six.
    EXPECT_NEAR(planes[0].GetDistanceToPoint({-19, 2, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(planes[1].GetDistanceToPoint({21, 2, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(planes[2].GetDistanceToPoint({1, -8, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(planes[3].GetDistanceToPoint({1, 12, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(planes[4].GetDistanceToPoint({1, 2, -9.7f}), 0.0f, 1e-4f);
    // The far plane lies 1000 ahead, at z = 990. The tolerance is wider because floats are coarser
    // at that size.
    EXPECT_NEAR(planes[5].GetDistanceToPoint({1, 2, 990}), 0.0f, 1e-3f);
    for (const engine::Plane& plane : planes) EXPECT_GT(plane.GetDistanceToPoint({1, 2, 0}), 0.0f);

    _camera->SetOrthographic(true);
    _camera->SetOrthographicSize(5);  // 10 high, 20 wide
    const std::array<engine::Plane, 6> box = _camera->GetFrustumPlanes();
    // Orthographic sides are parallel to the view direction, so the z = 50 of the points below has
    // no effect on their distances.
    ExpectNear(box[0].normal, {1, 0, 0});
    EXPECT_NEAR(box[0].GetDistanceToPoint({-9, 2, 50}), 0.0f, 1e-4f);
    EXPECT_NEAR(box[1].GetDistanceToPoint({11, 2, 50}), 0.0f, 1e-4f);
    EXPECT_NEAR(box[2].GetDistanceToPoint({1, -3, 50}), 0.0f, 1e-4f);
    EXPECT_NEAR(box[3].GetDistanceToPoint({1, 7, 50}), 0.0f, 1e-4f);
}

TEST_F(CameraTests, TheFrustumTurnsWithTheCamera) {
    _camera->SetFieldOfView(90);
    _camera->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // looking along +x
    const std::array<engine::Plane, 6> planes = _camera->GetFrustumPlanes();
    ExpectNear(planes[4].normal, {1, 0, 0});
    // This point is 10 ahead of the turned camera, so it must be inside all the planes, not just
    // the near one.
    for (const engine::Plane& plane : planes) EXPECT_GT(plane.GetDistanceToPoint({11, 2, -10}), 0.0f);
    EXPECT_LT(planes[4].GetDistanceToPoint({1, 2, 0}), 0.0f);  // beside the camera, behind its near plane
}

TEST_F(CameraTests, TheViewportRectanglePlacesTheViewOnTheScreen) {
    _camera->SetOrthographic(true);
    // The rectangle is given in fractions of the screen, and the aspect follows from it: 400 / 400
    // = 1, not the screen's 2.
    _camera->SetRect({0.5f, 0, 0.5f, 1});  // the right half: 400 x 400
    EXPECT_FLOAT_EQ(_camera->GetAspect(), 1.0f);
    // The centre of the right half is at x = 400 + 200. A point on the camera's axis lands there
    // whatever the orthographic size is.
    ExpectNear(_camera->WorldToScreenPoint({1, 2, 0}), {600, 200, 10});
}

TEST_F(CameraTests, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    // The fixture's camera exists and is working, but it has no tag, so it does not count.
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    engine::GameObject& main = engine::GameObject::Create("Main");
    main.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    auto* camera = main.AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), camera);
    // Disabling must take effect on the next lookup, and the untagged camera does not step in as a
    // substitute.
    camera->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

}  // namespace
