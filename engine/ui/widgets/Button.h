#pragma once

#include "engine/ui/events/UiEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

// A button: a click while it is active and interactable raises its click event.
// Data fields: "interactable", "onClick" (bound calls).
class Button : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE(Button, Selectable)
public:
    Button() = default;
    static void Describe(TypeBuilder<Button>& type);

    UiEvent<>& OnClick() { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    UiEvent<> _onClick;
};

}  // namespace engine
