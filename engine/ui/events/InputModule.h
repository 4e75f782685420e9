#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Touch.h"
#include "engine/ui/events/InputSource.h"
#include "engine/ui/events/PointerEventData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class EventSystem;

// The event system's input module: it reads the frame's touches from its input source and turns each
// finger into pointer events on the objects hit under it (one hit test per finger and frame):
//   a finger goes down: exit / enter as the object under it changes, down (to the nearest object at or
//     above the hit with a down handler; if none, the press goes to the nearest click handler), and the
//     nearest drag handler becomes the drag target;
//   it moves: exit / enter; once it is farther than the drag threshold from its press, begin-drag (and
//     an up to the pressed object when that is not the drag target), then a drag event on every frame
//     it moves, carrying its current screen position. Once a drag has begun the press gives no click;
//   it lifts: first the move of that frame as above (so the last enter and drag come before the drop),
//     then up to the pressed object, click when the nearest click handler under it is the pressed
//     object, drop to the nearest drop handler under it when dragging, end-drag to the drag target,
//     then exit from everything it entered;
//   the input source cancels it (phase Canceled): it ends as when the module is turned off.
// Enter and exit follow the hit object and its ancestors as they stood at the hit test, before any
// handler ran: a handler that moves an object elsewhere in the tree does not send the finger into
// objects it is not over. A press on anything that does not take the current selection clears the
// selection.
//
// Turning the module or its event system off (disabling, deactivating, destroying) ends every finger:
// up to the pressed object (no click), end-drag to the drag target (no drop), exit from everything
// entered; the fingers are forgotten, and a finger still down afterwards presses nothing until it is
// lifted and put down again. A drag can also be ended from outside, for one pointer or for one object
// (a dragged card that a pause takes from the player): CancelDrag.
class InputModule : public Component {
    ENGINE_TYPE(InputModule, Component)
public:
    InputModule() = default;

    // The override when set, else the input source on the module's object (added when first needed).
    InputSource& GetInput();
    InputSource* GetInputOverride() const { return _inputOverride.Get(); }
    void SetInputOverride(InputSource* source) { _inputOverride = source; }

    void Process(EventSystem& eventSystem);

    // Ends the drag of that pointer (the pointer id of its event data): a drag under way gets its
    // end-drag and no drop; a press that has not begun to drag yet will not. The finger stays down: at
    // its lift the pressed object gets its up, and no click. False when the pointer has no drag.
    bool CancelDrag(int pointerId);
    // Ends the drag of every pointer that drags `dragged` (see above); false when none does.
    bool CancelDrag(const GameObject& dragged);
    // Ends every pointer as turning the module off does (see above).
    void EndAllPointers();

protected:
    void OnDisable() override;

private:
    using Chain = std::vector<Ref<GameObject>>;

    void ProcessTouch(EventSystem& eventSystem, const Touch& touch);
    // Each step answers false when a handler turned the module off or ended its pointers meanwhile.
    bool Press(EventSystem& eventSystem, PointerEventData& pointer, const Chain& chain);
    bool Release(PointerEventData& pointer, const Chain& chain);
    bool Drag(const EventSystem& eventSystem, PointerEventData& pointer);
    bool EnterAndExit(PointerEventData& pointer, const Chain& chain);
    // Up, end-drag and exit for a pointer that has been taken out of the pointer table.
    static void EndPointer(PointerEventData& pointer);
    static void EndDrag(PointerEventData& pointer);
    bool Interrupted(uint64_t ends) const { return ends != _ends || !IsActiveAndEnabled(); }

    Ref<InputSource> _inputOverride;
    Ref<InputSource> _defaultInput;
    // By pointer id. Shared, so that a pointer being processed outlives its removal by a handler.
    std::map<int, std::shared_ptr<PointerEventData>> _pointers;
    // Counts EndAllPointers calls, by which the processing of a finger sees that a handler ended it.
    uint64_t _ends = 0;
};

}  // namespace engine
