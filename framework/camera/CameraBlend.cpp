/*
 * Moves a camera from a start state to a target state: each update advances a clock, eases it into
 * a weight and copies the interpolated state to the camera.
 */
#include "framework/camera/CameraBlend.h"

#include <algorithm>

namespace BraskEngine {

CameraBlend::CameraBlend(engine::Camera& blendCamera, const CameraState& start, const CameraState& target,
                         float duration, Easing::EaseType easeType, engine::Delegate<void()> onComplete)
    : _blendCamera(&blendCamera),
      _duration(duration),
      _easeType(easeType),
      _onComplete(std::move(onComplete)),
      _startState(start),
      _targetState(target),
      _blendState(start) {
    _blendState.CopyTo(blendCamera);
}

void CameraBlend::Update(float dt) {
    // Capped so the blend cannot overrun: 0.9 plus 0.25 of a 1.0 duration gives 1.0.
    _clock = std::min(_clock + dt, _duration);
    // Easing over no time at all would divide by zero: such a blend is a cut.
    const float weight = _duration > 0.0f ? Easing::Ease(_easeType, _clock, _duration, 0.0f, 1.0f) : 1.0f;
    _blendState.Lerp(_startState, _targetState, weight);
    if (engine::Camera* camera = _blendCamera.Get()) _blendState.CopyTo(*camera);
    if (_clock >= _duration && _onComplete) _onComplete();
}

void CameraBlend::Update(const engine::Camera& target, float dt) {
    // Read before the step, so the blend follows a moving target.
    _targetState.CopyFrom(target);
    Update(dt);
}

}  // namespace BraskEngine
