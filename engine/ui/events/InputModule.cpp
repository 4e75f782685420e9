/*
 * Turns the touches of a frame into pointer, click, drag and drop events, keeping one
 * PointerEventData per finger between frames. ProcessTouch hit-tests the finger once and passes
 * the resulting ancestor chain through Press, EnterAndExit, Drag and Release. Handlers may disable
 * the module or end its pointers at any time, so each step copies _ends at its start, checks
 * Interrupted after dispatching, and answers false to stop the rest. Press and drag state is
 * cleared before the up or end-drag event goes out, which keeps EndPointer from sending it again.
 */
#include "engine/ui/events/InputModule.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/events/EventDispatch.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/InputSource.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_TYPE(InputModule)

namespace {

bool Contains(const std::vector<Ref<GameObject>>& objects, const Ref<GameObject>& object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

}  // namespace

InputSource& InputModule::GetInput() {
    if (InputSource* source = _inputOverride.Get()) return *source;
    if (!_defaultInput) {
        _defaultInput = GetComponent<InputSource>();
        if (!_defaultInput) _defaultInput = GetGameObject().AddComponent<InputSource>();
    }
    return *_defaultInput;
}

void InputModule::OnDisable() { EndAllPointers(); }

void InputModule::Process(EventSystem& eventSystem) {
    InputSource& input = GetInput();
    const uint64_t ends = _ends;
    const int count = input.TouchCount();
    for (int i = 0; i < count && !Interrupted(ends) && eventSystem.IsActiveAndEnabled(); ++i) {
        ProcessTouch(eventSystem, input.GetTouch(i));
    }
}

void InputModule::ProcessTouch(EventSystem& eventSystem, const Touch& touch) {
    const uint64_t ends = _ends;
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool lifted = touch.phase == TouchPhase::Ended;
    const bool cancelled = touch.phase == TouchPhase::Canceled;
    std::shared_ptr<PointerEventData>& entry = _pointers[touch.fingerId];
    if (entry && pressed) {
        // The finger went down again without a lift this module saw: the old press ends first.
        const std::shared_ptr<PointerEventData> old = std::exchange(entry, nullptr);
        EndPointer(*old);
        if (Interrupted(ends)) return;
    }
    std::shared_ptr<PointerEventData>& slot = _pointers[touch.fingerId];
    // A finger without an entry gets one in any phase, not just Began. Starting at the touch
    // position makes its first delta zero instead of a jump from the default position.
    if (!slot) {
        slot = std::make_shared<PointerEventData>();
        slot->pointerId = touch.fingerId;
        slot->position = touch.position;
    }
    const std::shared_ptr<PointerEventData> pointer = slot;
    pointer->delta = touch.position - pointer->position;
    pointer->position = touch.position;
    const std::vector<RaycastResult> hits = eventSystem.RaycastAll(touch.position);
    pointer->pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    const Chain chain = EventDispatch::AncestorChain(pointer->pointerCurrentRaycast.gameObject.Get());

    if (cancelled) {
        _pointers.erase(touch.fingerId);
        EndPointer(*pointer);
        return;
    }
    if (pressed && !Press(eventSystem, *pointer, chain)) return;
    // Press has already done the enter and exit for this chain, so after it the first call usually
    // sends nothing. A finger that is not lifting stays in the table for the next frame.
    if (!EnterAndExit(*pointer, chain) || !Drag(eventSystem, *pointer) || !lifted) return;
    if (!Release(*pointer, chain)) return;
    if (const auto found = _pointers.find(touch.fingerId); found != _pointers.end() && found->second == pointer) {
        _pointers.erase(found);
    }
}

bool InputModule::Press(EventSystem& eventSystem, PointerEventData& pointer, const Chain& chain) {
    const uint64_t ends = _ends;
    pointer.eligibleForClick = true;
    pointer.delta = Vector2::ZERO;
    pointer.dragging = false;
    pointer.pressPosition = pointer.position;
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
    // This only clears the selection, and does so before the down event, so an object that selects
    // itself in OnPointerDown keeps the selection. With nothing selected and no select handler
    // under the finger both sides are null and nothing happens.
    if (EventDispatch::FindHandler<ISelectHandler>(chain) != eventSystem.GetCurrentSelectedGameObject()) {
        eventSystem.SetSelectedGameObject(nullptr);
        if (Interrupted(ends)) return false;
    }
    if (!EnterAndExit(pointer, chain)) return false;
    GameObject* hit = chain.empty() ? nullptr : chain.front().Get();
    GameObject* pressed = EventDispatch::FindHandler<IPointerDownHandler>(chain);
    // When only a click handler is found, it is remembered for the later up and click but gets no
    // down, since `pressed` stays null.
    pointer.pointerPress = pressed != nullptr ? pressed : EventDispatch::FindHandler<IPointerClickHandler>(chain);
    pointer.rawPointerPress = hit;
    pointer.pointerDrag = EventDispatch::FindHandler<IDragHandler>(chain);
    EventDispatch::Execute(pressed, &IPointerDownHandler::OnPointerDown, "OnPointerDown", pointer);
    return !Interrupted(ends);
}

bool InputModule::Release(PointerEventData& pointer, const Chain& chain) {
    const uint64_t ends = _ends;
    // Each part of the pointer's state is cleared before its event goes out, so that a handler that
    // ends the pointers meanwhile does not send it twice.
    const Ref<GameObject> pressed = pointer.pointerPress;
    // Decided before the up event, whose handler could disable or destroy the click handler. If a
    // child takes the down and only its parent handles clicks, the pressed object is the child,
    // the click handler is the parent, and no click is sent.
    const bool click =
        pressed && pointer.eligibleForClick && pressed == EventDispatch::FindHandler<IPointerClickHandler>(chain);
    pointer.eligibleForClick = false;
    pointer.pointerPress = nullptr;
    pointer.rawPointerPress = nullptr;
    EventDispatch::Execute(pressed.Get(), &IPointerUpHandler::OnPointerUp, "OnPointerUp", pointer);
    if (Interrupted(ends)) return false;
    if (click) {
        EventDispatch::Execute(pressed.Get(), &IPointerClickHandler::OnPointerClick, "OnPointerClick", pointer);
        if (Interrupted(ends)) return false;
    }
    // The drop goes out while pointerDrag is still set, so its handler can read what was dragged;
    // EndDrag clears it afterwards.
    if (pointer.dragging && pointer.pointerDrag) {
        GameObject* target = EventDispatch::FindHandler<IDropHandler>(chain);
        EventDispatch::Execute(target, &IDropHandler::OnDrop, "OnDrop", pointer);
        if (Interrupted(ends)) return false;
    }
    EndDrag(pointer);
    if (Interrupted(ends)) return false;
    return EnterAndExit(pointer, {});
}

bool InputModule::Drag(const EventSystem& eventSystem, PointerEventData& pointer) {
    const uint64_t ends = _ends;
    const Ref<GameObject> dragged = pointer.pointerDrag;
    if (!dragged || !pointer.IsPointerMoving()) return true;
    if (!pointer.dragging) {
        const auto threshold = static_cast<float>(eventSystem.GetPixelDragThreshold());
        // Reaching the threshold exactly is enough: with 10, a move of (6, 8) gives 100 and starts
        // the drag, while (6, 7) gives 85 and does not.
        if ((pointer.position - pointer.pressPosition).SqrMagnitude() < threshold * threshold) return true;
        pointer.dragging = true;
        pointer.eligibleForClick = false;  // a press that dragged is no click, even on the object it dragged
        EventDispatch::Execute(dragged.Get(), &IBeginDragHandler::OnBeginDrag, "OnBeginDrag", pointer);
        if (Interrupted(ends)) return false;
        if (!pointer.dragging || pointer.pointerDrag != dragged) return true;  // a handler cancelled the drag
        // The press gives way to the drag, and clearing pointerPress keeps Release from sending a
        // second up.
        if (const Ref<GameObject> pressed = pointer.pointerPress; pressed && pressed != dragged) {
            pointer.pointerPress = nullptr;
            pointer.rawPointerPress = nullptr;
            EventDispatch::Execute(pressed.Get(), &IPointerUpHandler::OnPointerUp, "OnPointerUp", pointer);
            if (Interrupted(ends)) return false;
            if (!pointer.dragging || pointer.pointerDrag != dragged) return true;
        }
    }
    EventDispatch::Execute(dragged.Get(), &IDragHandler::OnDrag, "OnDrag", pointer);
    return !Interrupted(ends);
}

bool InputModule::EnterAndExit(PointerEventData& pointer, const Chain& chain) {
    const uint64_t ends = _ends;
    const Ref<GameObject> target = chain.empty() ? Ref<GameObject>() : chain.front();
    // The same deepest object counts as no change, even if its ancestors differ now. A null target
    // goes on, since leaving everything must still send exits.
    if (target && pointer.pointerEnter == target) return true;
    // `hovered` runs from the deepest object up. Entered objects that are not in the new chain get an
    // exit, the deepest first; then the objects of the chain not entered yet get an enter, the deepest
    // first. Both lists are fixed before any handler runs.
    std::vector<Ref<GameObject>> exits;
    std::vector<Ref<GameObject>> kept;
    for (const Ref<GameObject>& entered : pointer.hovered) {
        if (!entered) continue;
        (Contains(chain, entered) ? kept : exits).push_back(entered);
    }
    std::vector<Ref<GameObject>> enters;
    for (const Ref<GameObject>& object : chain) {
        if (!object) continue;
        // Everything above a kept object is taken as entered already. With hovered {A, P, R} and
        // chain {B, P, R}, exits is {A}, kept is {P, R}, enters is {B}, and hovered ends as {B, P,
        // R}.
        if (Contains(kept, object)) break;
        enters.push_back(object);
    }
    pointer.pointerEnter = target;
    pointer.hovered = kept;
    for (const Ref<GameObject>& object : exits) {
        EventDispatch::Execute(object.Get(), &IPointerExitHandler::OnPointerExit, "OnPointerExit", pointer);
        if (Interrupted(ends)) return false;
    }
    for (size_t i = 0; i < enters.size(); ++i) {
        // Listed just before its own enter event, ahead of the kept ancestors, so pointers ended
        // by a handler send exits only to objects whose enter has gone out.
        pointer.hovered.insert(pointer.hovered.begin() + static_cast<std::ptrdiff_t>(i), enters[i]);
        EventDispatch::Execute(enters[i].Get(), &IPointerEnterHandler::OnPointerEnter, "OnPointerEnter", pointer);
        if (Interrupted(ends)) return false;
    }
    return true;
}

bool InputModule::CancelDrag(int pointerId) {
    const auto found = _pointers.find(pointerId);
    // A drag target chosen at the press counts as a drag here, so true can be answered without an
    // OnEndDrag having been sent.
    if (found == _pointers.end() || !found->second || !found->second->pointerDrag) return false;
    const std::shared_ptr<PointerEventData> pointer = found->second;
    EndDrag(*pointer);
    return true;
}

bool InputModule::CancelDrag(const GameObject& dragged) {
    // Gathered first, because an OnEndDrag handler may change _pointers during the loop.
    std::vector<std::shared_ptr<PointerEventData>> dragging;
    for (const auto& [id, pointer] : _pointers) {
        if (pointer && pointer->pointerDrag == &dragged) dragging.push_back(pointer);
    }
    for (const std::shared_ptr<PointerEventData>& pointer : dragging) EndDrag(*pointer);
    return !dragging.empty();
}

void InputModule::EndAllPointers() {
    // The count rises and the table is emptied before any handler runs: steps further up the call
    // stack see the change, and a nested call finds no pointers left.
    ++_ends;
    std::map<int, std::shared_ptr<PointerEventData>> pointers = std::exchange(_pointers, {});
    for (const auto& [id, pointer] : pointers) {
        if (pointer) EndPointer(*pointer);
    }
}

void InputModule::EndDrag(PointerEventData& pointer) {
    const Ref<GameObject> dragged = std::exchange(pointer.pointerDrag, nullptr);
    const bool dragging = std::exchange(pointer.dragging, false);
    // The handler sees pointerDrag null and dragging false; a press that never became a drag sends
    // nothing.
    if (dragging) EventDispatch::Execute(dragged.Get(), &IEndDragHandler::OnEndDrag, "OnEndDrag", pointer);
}

void InputModule::EndPointer(PointerEventData& pointer) {
    const Ref<GameObject> pressed = std::exchange(pointer.pointerPress, nullptr);
    pointer.rawPointerPress = nullptr;
    pointer.eligibleForClick = false;
    // No interruption checks follow, because the pointer is already out of the table and must
    // still get its remaining events.
    EventDispatch::Execute(pressed.Get(), &IPointerUpHandler::OnPointerUp, "OnPointerUp", pointer);
    EndDrag(pointer);
    const std::vector<Ref<GameObject>> hovered = std::exchange(pointer.hovered, {});
    pointer.pointerEnter = nullptr;
    for (const Ref<GameObject>& object : hovered) {
        EventDispatch::Execute(object.Get(), &IPointerExitHandler::OnPointerExit, "OnPointerExit", pointer);
    }
}

}  // namespace engine
