/*
 * Flies a rocket from one point to another on a countdown and then strikes a slot. Initialise
 * stores the route and shows the object; OnFrame derives the position from the remaining time
 * rather than adding up steps, so uneven frames cause no drift.
 */
#include "round/effects/EffectBoostRocket.h"

#include "round/slots/HandHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_TYPE(EffectBoostRocket)

namespace {

// The template is drawn pointing up; this turns it to face its target.
constexpr float FACING_OFFSET = 270;

}  // namespace

void EffectBoostRocket::Describe(engine::TypeBuilder<EffectBoostRocket>& type) { ENGINE_FIELD(type, _animCurveScale); }

void EffectBoostRocket::Initialise(engine::Vector2 srcPos, engine::Vector2 dstPos, HandHolder* handHolder, float time) {
    _srcPos = srcPos;
    _dstPos = dstPos;
    _handHolder = handHolder;
    _time = _maxTime = time;
    engine::Transform& rect = GetTransform();
    rect.SetLocalPosition({srcPos.x, srcPos.y, 0});
    // Degrees, counted from the x axis. A target straight above gives 90 + 270 = 360, the
    // template's own upward pose; one to the right gives 270, a quarter turn clockwise.
    const float angle = std::atan2(dstPos.y - srcPos.y, dstPos.x - srcPos.x) / engine::Mathf::DEG2RAD;
    rect.SetLocalEulerAngles({0, 0, angle + FACING_OFFSET});
    rect.SetLocalScale({1, 1, 1});
    GetGameObject().SetActive(true);
}

void EffectBoostRocket::OnFrame() {
    _time = std::max(_time - engine::Time::DeltaTime(), 0.0f);
    if (_animCurveScale.Length() > 0) {
        // The share of time left, 1 down to 0: with 0.5 of 2 seconds left, r is 0.25 and the
        // rocket is three quarters along. A zero flight time gives 0, the target itself.
        const float r = _maxTime > 0 ? engine::Mathf::Clamp01(_time / _maxTime) : 0.0f;
        const engine::Vector2 position = _srcPos + (_dstPos - _srcPos) * (1 - r);
        engine::Transform& rect = GetTransform();
        rect.SetLocalPosition({position.x, position.y, 0});
        const float scale = _animCurveScale.Evaluate(1 - r);
        rect.SetLocalScale({scale, scale, 0});
    }
    if (_time > 0) return;
    // The slot is taken out and the rocket put away before the hit, so a relaunch from within
    // RocketHit would not be undone here.
    HandHolder* slot = _handHolder.Get();
    _handHolder = nullptr;
    GetGameObject().SetActive(false);
    if (slot != nullptr) slot->RocketHit();
}
