/*
 * Touch reads go to a hook when one is set and to the device otherwise; the first live component
 * is the one others reach.
 */
#include "framework/input/OverridableInput.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

ENGINE_REGISTER_TYPE(OverridableInput)

void OverridableInput::OnCreate() {
    InputSource::OnCreate();
    if (!_instance) _instance = this;
}

void OverridableInput::OnRemove() {
    // Only the registered component clears the slot, so removing a later one leaves it intact.
    if (_instance.Get() == this) _instance.Reset();
    InputSource::OnRemove();
}

int OverridableInput::TouchCount() {
    // A copy: the hook may remove itself while it runs.
    const DGetTouchCount hook = _getTouchCountOverride;
    return hook ? hook() : InputSource::TouchCount();
}

engine::Touch OverridableInput::GetTouch(int index) {
    const DGetTouch hook = _getTouchOverride;
    return hook ? hook(index) : InputSource::GetTouch(index);
}

}  // namespace BraskEngine
