/*
 * Registers the button type with its click event as a data field, and passes pointer clicks on to
 * that event.
 */
#include "engine/ui/widgets/Button.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& type) { ENGINE_FIELD_UNPREFIXED(type, _onClick); }

ENGINE_REGISTER_TYPE(Button)

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) _onClick.Invoke();
}

}  // namespace engine
