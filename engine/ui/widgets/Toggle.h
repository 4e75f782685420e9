#pragma once

#include "engine/ui/events/UiEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

// A switch: a click while interactable flips it; every change of its state raises its value event
// with the new state (bound calls that take a bool receive it).
// Data fields: "interactable", "isOn", "onValueChanged".
class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE(Toggle, Selectable)
public:
    Toggle() = default;
    static void Describe(TypeBuilder<Toggle>& type);

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { _isOn = on; }
    UiEvent<bool>& OnValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    bool _isOn = true;
    UiEvent<bool> _onValueChanged;
};

}  // namespace engine
