#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class CameraTests : public ::testing::Test {
protected:
    CameraTests() {
        engine::Screen::SetResolution(800, 400);
        _camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        _camera->GetTransform().SetPosition({1, 2, -10});
    }

    engine::Engine _engine;
    engine::Camera* _camera = nullptr;
};

TEST_F(CameraTests, AnOrthographicCameraMapsItsViewBoxOntoTheScreen) {
    _camera->SetOrthographic(true);
    _camera->SetOrthographicSize(5);  // 10 units high, 20 wide on a 2:1 screen
    ExpectNear(_camera->WorldToScreenPoint({1, 2, 0}), {400, 200, 10});
    ExpectNear(_camera->WorldToScreenPoint({11, 7, 5}), {800, 400, 15});
    ExpectNear(_camera->WorldToViewportPoint({-9, -3, 0}), {0, 0, 10});
    ExpectNear(_camera->ScreenToWorldPoint({800, 400, 10}), {11, 7, 0});
    const engine::Ray ray = _camera->ScreenPointToRay({0, 400, 0});
    ExpectNear(ray.Direction(), {0, 0, 1});
    ExpectNear(ray.Origin(), {-9, 7, -10 + 0.3f});
}

TEST_F(CameraTests, APerspectiveCameraProjectsThroughItsFieldOfView) {
    _camera->SetFieldOfView(90);  // half height = distance
    ExpectNear(_camera->WorldToViewportPoint({1, 12, 0}), {0.5f, 1.0f, 10});
    ExpectNear(_camera->WorldToScreenPoint({21, 2, 0}), {800, 200, 10});
    ExpectNear(_camera->ScreenToWorldPoint({800, 400, 5}), {11, 7, -5});
    const engine::Ray ray = _camera->ScreenPointToRay({400, 400, 0});
    ExpectNear(ray.Direction(), Vector3{0, 1, 1}.Normalized());
}

TEST_F(CameraTests, TheViewportRectanglePlacesTheViewOnTheScreen) {
    _camera->SetOrthographic(true);
    _camera->SetRect({0.5f, 0, 0.5f, 1});  // the right half: 400 x 400
    EXPECT_FLOAT_EQ(_camera->GetAspect(), 1.0f);
    ExpectNear(_camera->WorldToScreenPoint({1, 2, 0}), {600, 200, 10});
}

TEST_F(CameraTests, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    engine::GameObject& main = engine::GameObject::Create("Main");
    main.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    auto* camera = main.AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

}  // namespace
