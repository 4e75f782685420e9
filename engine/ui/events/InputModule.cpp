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

bool IsAtOrAbove(const GameObject* ancestor, const GameObject* object) {
    for (; object != nullptr; object = object->GetParent()) {
        if (object == ancestor) return true;
    }
    return false;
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

void InputModule::Process(EventSystem& eventSystem) {
    InputSource& input = GetInput();
    const int count = input.TouchCount();
    for (int i = 0; i < count; ++i) ProcessTouch(eventSystem, input.GetTouch(i));
}

void InputModule::ProcessTouch(EventSystem& eventSystem, const Touch& touch) {
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    auto [entry, isNew] = _pointers.try_emplace(touch.fingerId);
    PointerEventData& pointer = entry->second;
    if (pressed || isNew) {
        EnterAndExit(pointer, nullptr);
        pointer = PointerEventData{};
        pointer.pointerId = touch.fingerId;
        pointer.position = touch.position;
    }
    pointer.delta = touch.position - pointer.position;
    pointer.position = touch.position;
    const std::vector<RaycastResult> hits = eventSystem.RaycastAll(touch.position);
    pointer.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* hit = pointer.pointerCurrentRaycast.gameObject.Get();

    if (pressed) Press(eventSystem, pointer, hit);
    if (released) {
        Release(pointer, hit);
        _pointers.erase(touch.fingerId);
        return;
    }
    EnterAndExit(pointer, hit);
    Drag(eventSystem, pointer);
}

void InputModule::Press(EventSystem& eventSystem, PointerEventData& pointer, GameObject* hit) {
    pointer.eligibleForClick = true;
    pointer.delta = Vector2::ZERO;
    pointer.dragging = false;
    pointer.pressPosition = pointer.position;
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
    if (EventDispatch::FindHandler<ISelectHandler>(hit) != eventSystem.GetCurrentSelectedGameObject()) {
        eventSystem.SetSelectedGameObject(nullptr);
    }
    EnterAndExit(pointer, hit);
    GameObject* pressed = EventDispatch::ExecuteHierarchy(hit, &IPointerDownHandler::OnPointerDown, "OnPointerDown", pointer);
    if (pressed == nullptr) pressed = EventDispatch::FindHandler<IPointerClickHandler>(hit);
    pointer.pointerPress = pressed;
    pointer.rawPointerPress = hit;
    pointer.pointerDrag = EventDispatch::FindHandler<IDragHandler>(hit);
}

void InputModule::Release(PointerEventData& pointer, GameObject* hit) {
    GameObject* pressed = pointer.pointerPress.Get();
    EventDispatch::Execute(pressed, &IPointerUpHandler::OnPointerUp, "OnPointerUp", pointer);
    if (pressed != nullptr && pointer.eligibleForClick && EventDispatch::FindHandler<IPointerClickHandler>(hit) == pressed) {
        EventDispatch::Execute(pressed, &IPointerClickHandler::OnPointerClick, "OnPointerClick", pointer);
    }
    GameObject* dragged = pointer.pointerDrag.Get();
    if (dragged != nullptr && pointer.dragging) {
        EventDispatch::ExecuteHierarchy(hit, &IDropHandler::OnDrop, "OnDrop", pointer);
    }
    pointer.eligibleForClick = false;
    pointer.pointerPress = nullptr;
    pointer.rawPointerPress = nullptr;
    if (dragged != nullptr && pointer.dragging) {
        EventDispatch::Execute(dragged, &IEndDragHandler::OnEndDrag, "OnEndDrag", pointer);
    }
    pointer.dragging = false;
    pointer.pointerDrag = nullptr;
    EnterAndExit(pointer, nullptr);
}

void InputModule::Drag(const EventSystem& eventSystem, PointerEventData& pointer) {
    GameObject* dragged = pointer.pointerDrag.Get();
    if (dragged == nullptr || !pointer.IsPointerMoving()) return;
    if (!pointer.dragging) {
        const auto threshold = static_cast<float>(eventSystem.GetPixelDragThreshold());
        if ((pointer.position - pointer.pressPosition).SqrMagnitude() < threshold * threshold) return;
        EventDispatch::Execute(dragged, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag", pointer);
        pointer.dragging = true;
    }
    if (GameObject* pressed = pointer.pointerPress.Get(); pressed != nullptr && pressed != dragged) {
        EventDispatch::Execute(pressed, &IPointerUpHandler::OnPointerUp, "OnPointerUp", pointer);
        pointer.eligibleForClick = false;
        pointer.pointerPress = nullptr;
        pointer.rawPointerPress = nullptr;
    }
    EventDispatch::Execute(dragged, &IDragHandler::OnDrag, "OnDrag", pointer);
}

void InputModule::EnterAndExit(PointerEventData& pointer, GameObject* target) {
    if (pointer.pointerEnter.Get() == target && target != nullptr) return;
    // `hovered` runs from the deepest object up. Entered objects that are not at or above the new
    // target get an exit, the deepest first.
    std::vector<Ref<GameObject>> kept;
    for (const Ref<GameObject>& entered : pointer.hovered) {
        GameObject* object = entered.Get();
        if (object == nullptr) continue;
        if (IsAtOrAbove(object, target)) {
            kept.push_back(entered);
        } else {
            EventDispatch::Execute(object, &IPointerExitHandler::OnPointerExit, "OnPointerExit", pointer);
        }
    }
    pointer.pointerEnter = target;
    // Then the new target and the objects above it not entered yet get an enter, the deepest first.
    std::vector<Ref<GameObject>> hovered;
    for (GameObject* object = target; object != nullptr; object = object->GetParent()) {
        const bool entered = std::any_of(kept.begin(), kept.end(),
                                         [object](const Ref<GameObject>& keptObject) { return keptObject.Get() == object; });
        if (entered) break;
        EventDispatch::Execute(object, &IPointerEnterHandler::OnPointerEnter, "OnPointerEnter", pointer);
        hovered.emplace_back(object);
    }
    hovered.insert(hovered.end(), kept.begin(), kept.end());
    pointer.hovered = std::move(hovered);
}

}  // namespace engine
