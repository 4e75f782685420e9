/*
 * Pointer handlers set the held flag, and each frame feeds it with the elapsed time to the core,
 * which turns it into a travel and a value.
 */
#include "framework/input/AnalogButton.h"

#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Time.h"

namespace BraskEngine {

void AnalogButton::Describe(engine::TypeBuilder<AnalogButton>& type) {
    ENGINE_FIELD(type, _params);
    ENGINE_FIELD(type, _oppositeButton)
        .Method("OnPressed", &AnalogButton::OnPressed)
        .Method("OnReleased", &AnalogButton::OnReleased);
}

ENGINE_REGISTER_TYPE(AnalogButton)

void AnalogButton::OnStart() { _core.SetParams(_params); }

void AnalogButton::OnFrame() {
    const AnalogButton* opposite = _oppositeButton.Get();
    if (opposite != nullptr && opposite->_buttonDown && !_buttonDown) _core.SetFullyUp();
    _core.Update(_buttonDown, engine::Time::DeltaTime());
}

void AnalogButton::OnPressed() {
    _buttonDown = true;
    // The zero time step switches to the held curve at once without moving the travel, unless the
    // down time is 0 or less.
    _core.Update(true, 0.0f);
}

void AnalogButton::OnReleased() {
    _buttonDown = false;
    _core.Update(false, 0.0f);
}

}  // namespace BraskEngine
