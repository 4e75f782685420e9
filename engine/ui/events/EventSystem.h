#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/events/PointerEventData.h"

#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

// The UI event system. The current one (the first enabled, in the order they were enabled) runs in
// each frame's pointer phase: the input module on its object turns the frame's touches into pointer
// events, then the selected object gets its update. A disabled event system delivers nothing; turning
// it off (disabling, deactivating, destroying) ends the pointers of its input module (see InputModule).
//
// Hit-testing finds the UI elements (images, texts) under a screen point that take hits: active and
// enabled, hit-testing on, their canvases enabled, every canvas group above letting hits through,
// the point inside their rectangle and masks. The topmost in draw order (see Canvas) comes first.
class EventSystem : public Component {
    ENGINE_TYPE(EventSystem, Component)
public:
    EventSystem() = default;
    static void Describe(TypeBuilder<EventSystem>& type);

    static EventSystem* Current();

    GameObject* GetCurrentSelectedGameObject() const { return _selected.Get(); }
    // Sends the deselect event to the object selected before and the select event to the new one.
    // Selecting from inside a select or deselect event is refused (logged).
    void SetSelectedGameObject(GameObject* selected);
    // How far (pixels) a pointer must move from its press before a drag begins.
    int GetPixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels; }

    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

    // Ends a drag from outside, through the input module on this object (see InputModule::CancelDrag):
    // the drag of one pointer, or every drag of one object. False when there was none to end.
    //   if (engine::EventSystem* events = engine::EventSystem::Current()) events->CancelDrag(GetGameObject());
    bool CancelDrag(int pointerId);
    bool CancelDrag(const GameObject& dragged);

    // One frame of event processing.
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> _selected;
    bool _selecting = false;
    int _pixelDragThreshold = 10;
};

}  // namespace engine
