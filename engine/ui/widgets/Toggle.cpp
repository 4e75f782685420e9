/*
 * Exposes the toggle's state and value event as data fields, and routes clicks through SetIsOn.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _isOn);
    ENGINE_FIELD_UNPREFIXED(type, _onValueChanged);
}

ENGINE_REGISTER_TYPE(Toggle)

void Toggle::SetIsOn(bool on) {
    if (_isOn == on) return;
    // Stored before the event, so a bound call reading IsOn sees the new state.
    _isOn = on;
    _onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace engine
