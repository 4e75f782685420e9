#pragma once

#include "framework/camera/CameraState.h"

#include "utilities/math/Easing.h"

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"

namespace BraskEngine {

// Moves a camera from one state to another over a duration along an easing curve. Made with the camera
// at the start state; each Update advances the clock (clamped to the duration) and applies the blend.
// From the update that reaches the duration on, every update calls the completion action: the owner
// stops updating the blend when it completes. A duration of 0 or less cuts to the target state at once.
// A blend whose camera has been destroyed changes nothing.
//   CameraBlend blend(*camera, *camera, target, 2.0f, Easing::EaseType::EaseInOut, {this, &Rig::OnArrived});
//   blend.Update(engine::Time::DeltaTime());  // each frame
class CameraBlend {
public:
    CameraBlend(engine::Camera& blendCamera, const CameraState& start, const CameraState& target, float duration,
                Easing::EaseType easeType, engine::Delegate<void()> onComplete);

    void Update(float dt);
    // Follows a moving camera: takes its state as the target state first.
    void Update(const engine::Camera& target, float dt);

    const CameraState& BlendState() const { return _blendState; }
    float Clock() const { return _clock; }

private:
    engine::Ref<engine::Camera> _blendCamera;
    float _duration;
    Easing::EaseType _easeType;
    engine::Delegate<void()> _onComplete;
    CameraState _startState;
    CameraState _targetState;
    CameraState _blendState;
    float _clock = 0.0f;
};

}  // namespace BraskEngine
