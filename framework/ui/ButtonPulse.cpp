/*
 * Drives the scale from a cosine whose phase advances each frame and is reset on enabling.
 */
#include "framework/ui/ButtonPulse.h"

#include "engine/core/RectTransform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"

#include <cmath>

namespace BraskEngine {

void ButtonPulse::Describe(engine::TypeBuilder<ButtonPulse>& type) {
    ENGINE_FIELD(type, _speed);
    ENGINE_FIELD(type, _scaleFactor);
}

ENGINE_REGISTER_TYPE(ButtonPulse)

void ButtonPulse::OnCreate() { _buttonRect = dynamic_cast<engine::RectTransform*>(&GetTransform()); }

// The cosine is -1 at this phase, so the swing starts at its smallest scale, 1.
void ButtonPulse::OnEnable() { _pulseTimer = engine::Mathf::PI; }

void ButtonPulse::OnFrame() {
    constexpr float TWO_PI = 2.0f * engine::Mathf::PI;
    // Wrapping at a full turn keeps the phase small, so float precision does not fade over a long
    // run.
    _pulseTimer = engine::Mathf::Repeat(_pulseTimer + engine::Time::DeltaTime() * _speed, TWO_PI);
    // With a _scaleFactor of 0.1, the scale is 1.2 at phase 0 and 1 at phase PI.
    const float scale = (std::cos(_pulseTimer) + 1.0f) * _scaleFactor + 1.0f;
    if (engine::RectTransform* rect = _buttonRect.Get()) rect->SetLocalScale({scale, scale, scale});
}

}  // namespace BraskEngine
