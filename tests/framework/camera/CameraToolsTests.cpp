/*
 * Exercises camera states, timed blends between two states, camera shake, and the casting of
 * viewport points onto planes. A fixture test has its own engine and one camera. Blends are
 * advanced by hand with chosen times, while shakes run through engine steps of fixed length, and
 * the results are read back from the camera's transform and lens values. Shake amount and duration
 * are static, so the tests set them after the engine exists, and a new engine starts with the
 * defaults again.
 */
#include "framework/camera/CameraBlend.h"
#include "framework/camera/CameraShake.h"
#include "framework/camera/CameraState.h"
#include "framework/camera/CameraUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using BraskEngine::CameraBlend;
using BraskEngine::CameraShake;
using BraskEngine::CameraState;
using BraskEngine::Easing::EaseType;
using engine::Quaternion;
using engine::Vector3;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    // The tolerance holds per axis, not for the distance. A not-a-number component fails, because
    // comparing it with anything is false. A tolerance of 0 asks for exact equality.
    const Vector3 d = actual - expected;
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.ToString() << " is not " << expected.ToString();
}

// A quaternion and its negation are the same rotation and their dot product is -1, hence the
// absolute value. Both must have unit length. The limit lets through rotations about half a degree
// apart: 1 - cos(h) < 0.00001 gives a half angle h of about 0.26 degrees.
bool SameRotation(const Quaternion& a, const Quaternion& b) { return 1.0f - std::fabs(Quaternion::Dot(a, b)) < 1e-5f; }

// Gives a test a running engine and a camera in it. The camera can be made in the constructor body
// because the engine, a member, is already built by then.
class CameraToolsTests : public ::testing::Test {
protected:
    CameraToolsTests() { _camera = MakeCamera("Camera"); }

    static engine::Camera* MakeCamera(const char* name) {
        return engine::GameObject::Create(name).AddComponent<engine::Camera>();
    }

    // The lens arguments come as near clip, far clip, field of view. The state's accessors write
    // when given a value and read when called without one.
    static CameraState State(const Vector3& position, const Quaternion& rotation, float nearClip, float farClip,
                             float fieldOfView) {
        CameraState state;
        state._pPosition(position);
        state._pRotation(rotation);
        state._pNearClip(nearClip);
        state._pFarClip(farClip);
        state._pFieldOfView(fieldOfView);
        return state;
    }

    engine::Engine _engine;
    // Not owned: the camera belongs to its game object, and the pointer must not be used once that
    // object is destroyed.
    engine::Camera* _camera = nullptr;
};

TEST_F(CameraToolsTests, StatesCaptureApplyAndBlendACamera) {
    _camera->GetTransform().SetPosition({1, 2, 3});
    _camera->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    _camera->SetNearClipPlane(0.5f);
    _camera->SetFarClipPlane(200);
    _camera->SetFieldOfView(45);
    // Converting a camera to a state takes its position, rotation and three lens values at this
    // moment.
    const CameraState captured = *_camera;
    EXPECT_TRUE(Near(captured._pPosition(), {1, 2, 3}));
    EXPECT_TRUE(SameRotation(captured._pRotation(), Quaternion::Euler(0, 90, 0)));
    EXPECT_FLOAT_EQ(captured._pNearClip(), 0.5f);
    EXPECT_FLOAT_EQ(captured._pFarClip(), 200);
    EXPECT_FLOAT_EQ(captured._pFieldOfView(), 45);

    // A second camera with values of its own shows that CopyTo really writes them.
    engine::Camera* other = MakeCamera("Other");
    captured.CopyTo(*other);
    EXPECT_TRUE(Near(other->GetTransform().GetPosition(), {1, 2, 3}));
    EXPECT_FLOAT_EQ(other->GetFarClipPlane(), 200);
    CameraState copy;
    copy.CopyFrom(captured);
    EXPECT_FLOAT_EQ(copy._pFieldOfView(), 45);

    const CameraState start = State({0, 0, 0}, Quaternion::IDENTITY, 0.3f, 100, 60);
    const CameraState end = State({10, 0, -4}, Quaternion::Euler(0, 90, 0), 1, 500, 90);
    CameraState blend;
    // At weight 0.5 the results are midpoints: near (0.3 + 1) / 2 = 0.65, far (100 + 500) / 2 =
    // 300, field of view (60 + 90) / 2 = 75, and half of the 90 degree turn. Normalised linear and
    // spherical interpolation agree at the midpoint, so this doesn't tell which one is used.
    blend.Lerp(start, end, 0.5f);
    EXPECT_TRUE(Near(blend._pPosition(), {5, 0, -2}));
    EXPECT_TRUE(SameRotation(blend._pRotation(), Quaternion::Euler(0, 45, 0)));
    EXPECT_FLOAT_EQ(blend._pNearClip(), 0.65f);
    EXPECT_FLOAT_EQ(blend._pFarClip(), 300);
    EXPECT_FLOAT_EQ(blend._pFieldOfView(), 75);
    blend.Lerp(start, end, 1.5f);  // clamped to the end state
    EXPECT_TRUE(Near(blend._pPosition(), {10, 0, -4}));
    EXPECT_TRUE(SameRotation(blend._pRotation(), Quaternion::Euler(0, 90, 0)));
    EXPECT_FLOAT_EQ(blend._pFieldOfView(), 90);
    blend.Lerp(start, end, -1.0f);  // and to the start state
    EXPECT_TRUE(Near(blend._pPosition(), {0, 0, 0}));
    EXPECT_FLOAT_EQ(blend._pNearClip(), 0.3f);
}

TEST_F(CameraToolsTests, ABlendReachesItsTargetAtTheDurationAndThenCompletesOnEveryUpdate) {
    int completions = 0;
    const CameraState start = State({0, 0, 0}, Quaternion::IDENTITY, 0.3f, 100, 60);
    const CameraState target = State({10, 0, 0}, Quaternion::Euler(0, 90, 0), 1, 500, 90);
    CameraBlend blend(*_camera, start, target, 2.0f, EaseType::Linear, [&completions] { ++completions; });
    EXPECT_TRUE(Near(_camera->GetTransform().GetPosition(), {0, 0, 0}));  // at the start at once
    EXPECT_FLOAT_EQ(_camera->GetFieldOfView(), 60);

    // Ten units in 2 s at a linear pace: an update of 0.5 s adds a quarter of the weight, so 2.5
    // units.
    const float expectedX[] = {2.5f, 5, 7.5f, 10};
    for (int i = 0; i < 4; ++i) {
        blend.Update(0.5f);
        EXPECT_TRUE(Near(_camera->GetTransform().GetPosition(), {expectedX[i], 0, 0})) << i;
        // The callback belongs to the update that brings the clock to the duration, here the
        // fourth: 4 x 0.5 s = 2 s.
        EXPECT_EQ(completions, i == 3 ? 1 : 0) << i;
    }
    EXPECT_FLOAT_EQ(_camera->GetFieldOfView(), 90);
    EXPECT_FLOAT_EQ(_camera->GetNearClipPlane(), 1);
    EXPECT_TRUE(SameRotation(_camera->GetTransform().GetRotation(), Quaternion::Euler(0, 90, 0)));
    blend.Update(0.5f);  // the clock stays at the duration
    EXPECT_FLOAT_EQ(blend.Clock(), 2.0f);
    // A finished blend calls back again on a further update, so an owner that wants one completion
    // has to stop updating it.
    EXPECT_EQ(completions, 2);
}

TEST_F(CameraToolsTests, ABlendEasesItsWeightAndCanFollowAMovingCamera) {
    const CameraState start = State({0, 0, 0}, Quaternion::IDENTITY, 0.3f, 100, 60);
    CameraBlend eased(*_camera, start, State({8, 0, 0}, Quaternion::IDENTITY, 0.3f, 100, 60), 2.0f, EaseType::EaseInOut,
                      {});
    // The weight is 2 x 0.25 x 0.25 = 0.125, and 0.125 x 8 units = 1.
    eased.Update(0.5f);  // a quarter of the time: an eighth of the way
    EXPECT_TRUE(Near(_camera->GetTransform().GetPosition(), {1, 0, 0}));

    engine::Camera* moving = MakeCamera("Moving");
    moving->GetTransform().SetPosition({0, 20, 0});
    // The target given here equals the start, so any movement below must come from the camera
    // passed to Update. The empty callback is never due: the clock ends at 0.75 s of 1 s.
    CameraBlend following(*_camera, start, start, 1.0f, EaseType::Linear, {});
    following.Update(*moving, 0.5f);
    EXPECT_TRUE(Near(_camera->GetTransform().GetPosition(), {0, 10, 0}));
    moving->GetTransform().SetPosition({0, 40, 0});
    // The blend runs from the stored start to where the moving camera is now: 0.75 x 40 = 30.
    // Continuing from the camera's current height of 10 would give 10 + 0.75 x 30 = 32.5 instead.
    following.Update(*moving, 0.25f);
    EXPECT_TRUE(Near(_camera->GetTransform().GetPosition(), {0, 30, 0}));
}

TEST_F(CameraToolsTests, ABlendOfNoDurationCutsToTheTarget) {
    int completions = 0;
    CameraBlend cut(*_camera, State({0, 0, 0}, Quaternion::IDENTITY, 0.3f, 100, 60),
                    State({3, 0, 0}, Quaternion::IDENTITY, 0.3f, 100, 30), 0.0f, EaseType::EaseInOut,
                    [&completions] { ++completions; });
    cut.Update(0.0f);  // easing over no time would give not-a-number positions
    EXPECT_TRUE(Near(_camera->GetTransform().GetPosition(), {3, 0, 0}));
    EXPECT_FLOAT_EQ(_camera->GetFieldOfView(), 30);
    EXPECT_EQ(completions, 1);
}

TEST_F(CameraToolsTests, ABlendWhoseCameraIsGoneChangesNothingButStillCompletes) {
    int completions = 0;
    const CameraState state = State({1, 1, 1}, Quaternion::IDENTITY, 0.3f, 100, 60);
    CameraBlend blend(*_camera, state, state, 0.5f, EaseType::Linear, [&completions] { ++completions; });
    // The step after Destroy gives the destruction a frame to be carried out, so the blend's next
    // update finds no camera. That update of 1 s passes the 0.5 s duration, which is what makes
    // the completion due.
    engine::Destroy(&_camera->GetGameObject());
    _engine.Step();
    blend.Update(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(CameraToolsTests, AShakeRunsWhileBothSharedValuesAreAboveZeroOnScaledTime) {
    // A fixed seed makes the random offsets, and so the checks on their lengths, the same in every
    // run.
    engine::Random::InitState(3);
    _camera->GetTransform().SetLocalPosition({1, 2, 3});
    // Added to an active object with no transform named, the shake takes its own object's
    // transform and keeps the local position found there as the one to return to.
    auto* shake = _camera->GetGameObject().AddComponent<CameraShake>();
    EXPECT_EQ(shake->camTransform.Get(), &_camera->GetTransform());
    EXPECT_TRUE(Near(shake->originalPos, {1, 2, 3}));
    EXPECT_FLOAT_EQ(CameraShake::shakeAmount, 0.7f);
    EXPECT_FLOAT_EQ(CameraShake::shakeDuration, 0.0f);

    engine::Time::SetTimeScale(0.5f);  // 0.25 s frames of 0.125 s game time
    CameraShake::shakeAmount = 0.75f;
    CameraShake::shakeDuration = 0.5f;
    // Four frames shake, the amplitude falling by 0.125 a frame; then the camera holds its last offset
    // while the amount runs out, and goes back at the frame that finds it at 0.
    const float amplitudes[] = {0.75f, 0.625f, 0.5f, 0.375f};
    Vector3 last;
    for (float amplitude : amplitudes) {
        _engine.Step(0.25);
        const Vector3 offset = _camera->GetTransform().GetLocalPosition() - Vector3{1, 2, 3};
        // The offset is held against the amount as it was before this frame's decay. The small
        // allowance covers rounding in the subtraction.
        EXPECT_LE(offset.Magnitude(), amplitude + 1e-6f);
        EXPECT_GT(offset.Magnitude(), 0.0f);
        last = _camera->GetTransform().GetLocalPosition();
    }
    // Four frames of 0.125 s use up the 0.5 duration and take the amount from 0.75 to 0.25. These
    // are exact binary fractions, so the values reach 0 without a remainder.
    EXPECT_FLOAT_EQ(CameraShake::shakeDuration, 0.0f);
    EXPECT_FLOAT_EQ(CameraShake::shakeAmount, 0.25f);
    // The amount goes from 0.25 to 0.125 to 0 in these two frames. The second one still began
    // above 0, so the original position isn't restored until the step after.
    _engine.StepFrames(2, 0.25);
    EXPECT_TRUE(Near(_camera->GetTransform().GetLocalPosition(), last));
    EXPECT_FLOAT_EQ(CameraShake::shakeAmount, 0.0f);
    _engine.Step(0.25);
    EXPECT_TRUE(Near(_camera->GetTransform().GetLocalPosition(), {1, 2, 3}));
    EXPECT_FLOAT_EQ(CameraShake::shakeAmount, 0.0f);
    EXPECT_FLOAT_EQ(CameraShake::shakeDuration, 0.0f);
}

TEST_F(CameraToolsTests, AShakeMovesTheTransformItNamesAndDecaysByItsFactor) {
    engine::GameObject& rig = engine::GameObject::Create("Rig");
    // Inactive while it is set up, so that the shake isn't enabled before its transform is named.
    // Otherwise it would start from the rig's own position.
    rig.SetActive(false);
    auto* shake = rig.AddComponent<CameraShake>();
    shake->camTransform = &_camera->GetTransform();
    shake->decreaseFactor = 2.0f;
    _camera->GetTransform().SetLocalPosition({0, 5, 0});
    rig.SetActive(true);  // enabled now: the named transform's position is the one kept
    EXPECT_TRUE(Near(shake->originalPos, {0, 5, 0}));
    CameraShake::shakeAmount = 1.0f;
    CameraShake::shakeDuration = 1.0f;
    _engine.Step(0.25);
    // With time unscaled, 0.25 s x factor 2 takes 0.5 from both values.
    EXPECT_FLOAT_EQ(CameraShake::shakeDuration, 0.5f);
    EXPECT_FLOAT_EQ(CameraShake::shakeAmount, 0.5f);
    // Zero tolerance: the slightest movement of the camera counts. The rig, which carries the
    // component, has to stay where it was.
    EXPECT_FALSE(Near(_camera->GetTransform().GetLocalPosition(), {0, 5, 0}, 0.0f));
    EXPECT_TRUE(Near(rig.GetTransform().GetLocalPosition(), {0, 0, 0}));
}

// Doesn't use the fixture, as it needs two engines one after the other. The inner scope ends the
// first before the second is built.
TEST(CameraShakeStaticsTests, EveryRunStartsWithTheDefaultValues) {
    {
        engine::Engine first;
        CameraShake::shakeAmount = 0.1f;
        CameraShake::shakeDuration = 3.0f;
    }
    engine::Engine second;
    EXPECT_FLOAT_EQ(CameraShake::shakeAmount, 0.7f);
    EXPECT_FLOAT_EQ(CameraShake::shakeDuration, 0.0f);
}

TEST_F(CameraToolsTests, ViewportPointsMeetPlanesInFrontOfTheRay) {
    // A square screen makes the horizontal and vertical view angles equal. At 90 degrees and 10
    // units above the ground, the view reaches 10 x tan(45) = 10 units to either side, which gives
    // the expected x and z of 10. Looking down, the top of the view points along +z.
    engine::Screen::SetResolution(1000, 1000);
    _camera->SetFieldOfView(90);
    _camera->GetTransform().SetPosition({0, 10, 0});
    _camera->GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));  // looking down
    const engine::Plane ground = engine::Plane::FromNormalAndPoint(Vector3::UP, Vector3::ZERO);
    struct Case {
        engine::Vector2 viewport;
        Vector3 point;
    };
    const Case cases[] = {{{0.5f, 0.5f}, {0, 0, 0}}, {{1, 0.5f}, {10, 0, 0}}, {{0.5f, 1}, {0, 0, 10}}};
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a call that leaves the point unwritten is noticed.
        Vector3 point{9, 9, 9};
        EXPECT_TRUE(BraskEngine::CameraUtils::ViewToWorldPositionOnPlane(_camera, c.viewport, ground, point));
        EXPECT_TRUE(Near(point, c.point)) << c.viewport.ToString();
    }

    Vector3 point{9, 9, 9};
    // The camera is at height 10 looking down and this plane lies at 20, so the ray's line meets
    // it only backwards. A miss returns false and also sets the point to zero.
    const engine::Plane ceiling = engine::Plane::FromNormalAndPoint(Vector3::DOWN, {0, 20, 0});
    EXPECT_FALSE(BraskEngine::CameraUtils::ViewToWorldPositionOnPlane(_camera, {0.5f, 0.5f}, ceiling, point));
    EXPECT_EQ(point, Vector3::ZERO);                            // behind the ray's start
    _camera->GetTransform().SetRotation(Quaternion::IDENTITY);  // looking along the ground
    point = {9, 9, 9};
    EXPECT_FALSE(BraskEngine::CameraUtils::ViewToWorldPositionOnPlane(_camera, {0.5f, 0.5f}, ground, point));
    EXPECT_EQ(point, Vector3::ZERO);
    point = {9, 9, 9};
    // A null camera is answered like a miss, with false and a zero point.
    EXPECT_FALSE(BraskEngine::CameraUtils::ViewToWorldPositionOnPlane(nullptr, {0.5f, 0.5f}, ground, point));
    EXPECT_EQ(point, Vector3::ZERO);
}

}  // namespace
