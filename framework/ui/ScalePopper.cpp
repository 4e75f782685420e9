/*
 * Scales an object up and back in two eased phases timed by one clock. TriggerPop only arms the
 * pop, and the frame updates advance it and announce its end. Pop wraps this in a component added
 * for a single pop.
 */
#include "framework/ui/ScalePopper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Time.h"

#include <algorithm>

namespace BraskEngine {

void ScalePopper::Describe(engine::TypeBuilder<ScalePopper>& type) {
    ENGINE_FIELD(type, _popScale);
    ENGINE_FIELD(type, _popTime);
    ENGINE_FIELD(type, _unpopTime);
    ENGINE_FIELD(type, _popEasing);
    ENGINE_FIELD(type, _unpopEasing);
}

ENGINE_REGISTER_TYPE(ScalePopper)

void ScalePopper::OnCreate() { _baseScale = GetTransform().GetLocalScale(); }

void ScalePopper::OnFrame() { UpdatePop(engine::Time::DeltaTime()); }

void ScalePopper::TriggerPop(const DOnEndPop& onEnd) {
    _isPopping = true;
    // Triggering during a pop starts the rise again from the beginning.
    _popClock = 0.0f;
    if (onEnd) _onNextPopEnd.Subscribe(onEnd);
}

ScalePopper& ScalePopper::Pop(engine::GameObject& object, float popScale, float popTime, float unpopTime,
                              Easing::EaseType popEasing, Easing::EaseType unpopEasing, const DOnEndPop& onEndPop) {
    ScalePopper& popper = *object.AddComponent<ScalePopper>();
    popper._popScale = popScale;
    popper._popTime = popTime;
    popper._unpopTime = unpopTime;
    popper._popEasing = popEasing;
    popper._unpopEasing = unpopEasing;
    const engine::Ref<ScalePopper> held = &popper;
    popper.TriggerPop([held, onEndPop] {
        // The component is destroyed before the caller's callback is called.
        engine::Destroy(held.Get());
        if (onEndPop) onEndPop();
    });
    return popper;
}

void ScalePopper::UpdatePop(float deltaTime) {
    float factor = 1.0f;
    if (_isPopping) {
        _popClock += deltaTime;
        // The return phase uses the same clock less _popTime: with 0.1 up and 0.2 back, a clock of
        // 0.15 is 0.05 into the return.
        if (_popClock < _popTime) {
            factor = Easing::Ease(_popEasing, _popClock, _popTime, 1.0f, _popScale);
        } else {
            // A return phase without duration ends at once, instead of easing over no time.
            factor = _unpopTime > 0.0f ? Easing::Ease(_unpopEasing, _popClock - _popTime, _unpopTime, _popScale, 1.0f)
                                       : 1.0f;
            if (factor <= 1.0f) {
                // Cleared before the handlers run, so one that triggers another pop leaves it
                // running.
                _isPopping = false;
                _onNextPopEnd.RaiseOnce();
            }
        }
    }
    // Cuts off easings that overshoot, so with a _popScale of 1.2 a factor of 1.3 becomes 1.2 and
    // one of 0.9 becomes 1.
    factor = std::min(std::max(factor, 1.0f), _popScale);
    _currentScale = factor;
    // Multiplying the scale captured at creation keeps frames from compounding. It is written even
    // when no pop runs, so a scale set elsewhere is overwritten at the next frame.
    GetTransform().SetLocalScale(_baseScale * factor);
}

}  // namespace BraskEngine
