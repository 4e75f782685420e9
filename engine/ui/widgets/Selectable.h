#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {

template <class T>
class TypeBuilder;

// Base of the widgets the player works (buttons, toggles, sliders, input fields): they react only
// while interactable, which also needs every canvas group above to allow interaction. A press on an
// interactable widget selects it in the event system.
class Selectable : public Component, public IPointerDownHandler {
    ENGINE_TYPE(Selectable, Component)
public:
    static void Describe(TypeBuilder<Selectable>& type);

    bool GetInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    // Makes this widget the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;

protected:
    Selectable() = default;

private:
    bool _interactable = true;
};

}  // namespace engine
