/*
 * Gates presses on the widget's own flag and on the canvas groups, then hands the object to the
 * current event system as its selection; with no current event system, selecting does nothing.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {

void Selectable::Describe(TypeBuilder<Selectable>& type) { ENGINE_FIELD_UNPREFIXED(type, _interactable); }

ENGINE_REGISTER_TYPE(Selectable)

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(GetGameObject()); }

void Selectable::Select() {
    if (EventSystem* eventSystem = EventSystem::Current()) eventSystem->SetSelectedGameObject(&GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) Select();
}

}  // namespace engine
