#pragma once

#include "utilities/math/Easing.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

// A scale "pop": once triggered, the object's scale eases from its base up to _popScale times it over
// _popTime, then back over _unpopTime, and the callbacks of the pop run at its end. Untriggered, the
// object keeps its base scale (its local scale at the component's creation).
//   popper->TriggerPop({this, &Coin::OnPopped});
//   ScalePopper::Pop(icon, 1.5f, 0.1f, 0.2f, Easing::EaseType::EaseOutSine, Easing::EaseType::EaseInSine, {});
class ScalePopper final : public engine::Component {
    ENGINE_TYPE(ScalePopper, engine::Component)
public:
    using DOnEndPop = engine::Delegate<void()>;

    static void Describe(engine::TypeBuilder<ScalePopper>& type);

    // Editor values.
    float _popScale = 2.0f;
    float _popTime = 0.0f;
    float _unpopTime = 0.2f;
    Easing::EaseType _popEasing = Easing::EaseType::EaseInSine;
    Easing::EaseType _unpopEasing = Easing::EaseType::EaseInSine;

    // Starts (or restarts) popping with the clock at 0; onEnd joins the callbacks of the running pop.
    void TriggerPop(const DOnEndPop& onEnd = {});
    // A new popper on the object, popping once with these settings; at the end of the pop the popper is
    // destroyed, then onEndPop is called.
    static ScalePopper& Pop(engine::GameObject& object, float popScale, float popTime, float unpopTime,
                            Easing::EaseType popEasing, Easing::EaseType unpopEasing, const DOnEndPop& onEndPop);

    // One step of the pop: the scale factor for `deltaTime` more seconds, applied to the object.
    void UpdatePop(float deltaTime);

    bool _pIsPopping() const { return _isPopping; }
    float _pCurrentScale() const { return _currentScale; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Vector3 _baseScale = engine::Vector3::ONE;
    float _currentScale = 1.0f;
    float _popClock = 0.0f;
    bool _isPopping = false;
    engine::Event<> _onNextPopEnd;
};

}  // namespace BraskEngine
