/*
 * Keeps the screen state and runs the UI's frame work, handing events to the first enabled event
 * system.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/widgets/Graphic.h"

namespace engine {

UiSystem::UiSystem(Resources& resources) : _sprites(resources, "Assets/Sprites") {}

UiSystem::~UiSystem() = default;

void UiSystem::SetResolution(int width, int height) {
    // Stored before the canvases are fitted, so they can read the new size. A custom safe area is
    // overwritten and has to be set again afterwards.
    _width = width;
    _height = height;
    _safeArea = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    _canvases.ForEach([](Canvas& canvas) { canvas.FitToScreen(); });
}

EventSystem* UiSystem::CurrentEventSystem() const {
    return _eventSystems.FindFirst([](const EventSystem& system) { return system.IsActiveAndEnabled(); });
}

void UiSystem::ProcessEvents() {
    if (EventSystem* current = CurrentEventSystem()) current->Process();
}

void UiSystem::UpdateCanvases() {
    // Fitting comes first so that layouts are rebuilt against the current canvas size.
    _canvases.ForEach([](Canvas& canvas) { canvas.FitToScreen(); });
    LayoutRebuilder::RebuildChangedLayouts(_layoutControllers);
}

}  // namespace engine
