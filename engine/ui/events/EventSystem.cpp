/*
 * Runs the UI event step of a frame and answers which elements lie under a screen point. Enabling
 * and disabling add the component to and remove it from the engine's list of event systems, and
 * disabling also ends the pointers of the input module on the same object. Process lets that
 * module send its pointer events, for which the module calls back into RaycastAll, and only then
 * updates the selected object. SetSelectedGameObject changes the selection and refuses nested
 * calls.
 */
#include "engine/ui/events/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TreeOrder.h"
#include "engine/ui/events/EventDispatch.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/InputModule.h"
#include "engine/ui/widgets/Graphic.h"

#include <algorithm>
#include <utility>

namespace engine {

void EventSystem::Describe(TypeBuilder<EventSystem>& type) { ENGINE_FIELD_UNPREFIXED(type, _pixelDragThreshold); }

ENGINE_REGISTER_TYPE(EventSystem)

EventSystem* EventSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetUi().CurrentEventSystem() : nullptr;
}

void EventSystem::OnEnable() { Engine::Current().GetUi().EventSystems().Add(*this); }

void EventSystem::OnDisable() {
    // Leaving the list comes first, so the up, end-drag and exit handlers run when this system is
    // no longer registered.
    Engine::Current().GetUi().EventSystems().Remove(*this);
    if (InputModule* module = GetComponent<InputModule>()) module->EndAllPointers();
}

bool EventSystem::CancelDrag(int pointerId) {
    InputModule* module = GetComponent<InputModule>();
    return module != nullptr && module->CancelDrag(pointerId);
}

bool EventSystem::CancelDrag(const GameObject& dragged) {
    InputModule* module = GetComponent<InputModule>();
    return module != nullptr && module->CancelDrag(dragged);
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (_selecting) {
        Log::Error("[EventSystem] Attempting to select '" +
                   (selected != nullptr ? selected->GetName() : std::string("null")) +
                   "' while already selecting an object");
        return;
    }
    if (_selected.Get() == selected) return;
    _selecting = true;
    EventDispatch::Execute(_selected.Get(), &IDeselectHandler::OnDeselect, "OnDeselect");
    // The deselect handler still sees the old object as the selected one; the select handler
    // already sees the new one.
    _selected = selected;
    EventDispatch::Execute(selected, &ISelectHandler::OnSelect, "OnSelect");
    _selecting = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    const std::vector<Scene*> scenes = World::Current().GetLoadedScenes();
    std::vector<std::pair<std::vector<size_t>, RaycastResult>> found;
    Engine::Current().GetUi().Graphics().ForEach([&](const Graphic& graphic) {
        if (!graphic.IsRaycastTarget() || !graphic.IsActiveAndEnabled()) return;
        GameObject& object = graphic.GetGameObject();
        const Canvas* canvas = graphic.GetCanvas();
        if (canvas == nullptr || !canvas->IsShown() || !CanvasGroup::AllowsHits(object)) return;
        if (!graphic.Raycast(screenPoint, canvas->GetEventCamera())) return;
        // Ordered by scene (as loaded), then by tree order within the scene.
        const auto scene = std::find(scenes.begin(), scenes.end(), object.GetRoot().GetScene());
        if (scene == scenes.end()) return;
        // Keys compare element by element, and a prefix sorts first: a parent at {0, 2} comes
        // before its child at {0, 2, 1}. The scene index leads, so the objects of different scenes
        // do not mix.
        std::vector<size_t> key = SiblingPath(object);
        key.insert(key.begin(), static_cast<size_t>(scene - scenes.begin()));
        found.emplace_back(std::move(key),
                           RaycastResult{&object, screenPoint, canvas->IsOverlay(), canvas->GetRenderOrder(), 0});
    });
    // One hit per object, numbered in scene and tree order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Several graphics on one object share a key and so are neighbours after the sort, which
    // unique needs.
    found.erase(
        std::unique(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        found.end());
    std::vector<RaycastResult> hits;
    hits.reserve(found.size());
    for (auto& [key, hit] : found) {
        hit.depth = static_cast<int>(hits.size()) + 1;
        hits.push_back(std::move(hit));
    }
    // Overlay canvases come first, then the higher render order, then the larger depth. Three hits
    // on one canvas with depths 1, 2 and 3 come out as 3, 2, 1.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.overlay != b.overlay) return a.overlay;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

void EventSystem::Process() {
    // The selected object still gets its update when the module is absent or disabled.
    if (InputModule* module = GetComponent<InputModule>(); module != nullptr && module->IsActiveAndEnabled()) {
        module->Process(*this);
    }
    if (!IsActiveAndEnabled()) return;  // a handler turned the event system off
    EventDispatch::Execute(_selected.Get(), &IUpdateSelectedHandler::OnUpdateSelected, "OnUpdateSelected");
}

}  // namespace engine
