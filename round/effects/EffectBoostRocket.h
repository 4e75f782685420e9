#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"

class HandHolder;

// The boost rocket: a straight, even flight from its source to its target slot, scaled along its curve
// (over 0..1), that hits the slot when its time is up. Without the curve it waits in place and still hits
// its slot on time.
class EffectBoostRocket final : public engine::Component {
    ENGINE_TYPE(EffectBoostRocket, engine::Component)

public:
    EffectBoostRocket() = default;
    static void Describe(engine::TypeBuilder<EffectBoostRocket>& type);

    void Initialise(engine::Vector2 srcPos, engine::Vector2 dstPos, HandHolder* handHolder, float time);
    HandHolder* _pHandHolder() const { return _handHolder.Get(); }

    // Layout parts: the scale curve, present when it has keys.
    engine::AnimationCurve _animCurveScale;

protected:
    void OnFrame() override;

private:
    float _time = 0;
    float _maxTime = 0;
    engine::Vector2 _srcPos;
    engine::Vector2 _dstPos;
    engine::Ref<HandHolder> _handHolder;
};
