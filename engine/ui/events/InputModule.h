#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Touch.h"
#include "engine/ui/events/InputSource.h"
#include "engine/ui/events/PointerEventData.h"

#include <map>

namespace engine {

class EventSystem;

// The event system's input module: it reads the frame's touches from its input source and turns each
// finger into pointer events on the objects hit under it:
//   a finger goes down: exit / enter as the object under it changes, down (to the nearest object at or
//     above the hit with a down handler; if none, the press goes to the nearest click handler), and the
//     nearest drag handler becomes the drag target;
//   it moves: exit / enter; once it is farther than the drag threshold from its press, begin-drag (and
//     an up to the pressed object when that is not the drag target, which then gets no click), then a
//     drag event on every frame it moves, carrying its current screen position;
//   it lifts: up to the pressed object, click when the nearest click handler under it is the pressed
//     object, drop to the nearest drop handler under it when dragging, end-drag to the drag target,
//     then exit from everything it entered.
// A press on anything that does not take the current selection clears the selection.
class InputModule : public Component {
    ENGINE_TYPE(InputModule, Component)
public:
    InputModule() = default;

    // The override when set, else the input source on the module's object (added when first needed).
    InputSource& GetInput();
    InputSource* GetInputOverride() const { return _inputOverride.Get(); }
    void SetInputOverride(InputSource* source) { _inputOverride = source; }

    void Process(EventSystem& eventSystem);

private:
    void ProcessTouch(EventSystem& eventSystem, const Touch& touch);
    void Press(EventSystem& eventSystem, PointerEventData& pointer, GameObject* hit);
    void Release(PointerEventData& pointer, GameObject* hit);
    void Drag(const EventSystem& eventSystem, PointerEventData& pointer);
    static void EnterAndExit(PointerEventData& pointer, GameObject* target);

    Ref<InputSource> _inputOverride;
    Ref<InputSource> _defaultInput;
    std::map<int, PointerEventData> _pointers;
};

}  // namespace engine
