#pragma once

#include "engine/math/Rect.h"
#include "engine/systems/AssetTable.h"
#include "engine/systems/ComponentList.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class LayoutController;
class Resources;

// The canvas UI of one engine: the screen, the pictures, the canvases, the event systems and the
// layouts. The engine runs its two frame phases: pointer events (before the per-frame steps) and the
// canvas update (after the late steps).
class UiSystem {
public:
    explicit UiSystem(Resources& resources);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    ~UiSystem();

    AssetTable<Sprite>& Sprites() { return _sprites; }
    // Canvases in creation order; event systems, layout controllers and graphics (the candidates of hit
    // tests) while active and enabled, in the order they were enabled.
    ComponentList<Canvas>& Canvases() { return _canvases; }
    ComponentList<EventSystem>& EventSystems() { return _eventSystems; }
    ComponentList<LayoutController>& LayoutControllers() { return _layoutControllers; }
    ComponentList<Graphic>& Graphics() { return _graphics; }

    int ScreenWidth() const { return _width; }
    int ScreenHeight() const { return _height; }
    Rect SafeArea() const { return _safeArea; }
    int SleepTimeout() const { return _sleepTimeout; }
    void SetSleepTimeout(int timeout) { _sleepTimeout = timeout; }
    void SetResolution(int width, int height);
    void SetSafeArea(const Rect& area) { _safeArea = area; }

    // The first enabled event system, or null.
    EventSystem* CurrentEventSystem() const;

    // Pointer events: the current event system turns this frame's touches into UI events.
    void ProcessEvents();
    // Root canvases take the screen's size and layouts whose inputs changed are rebuilt.
    void UpdateCanvases();

private:
    AssetTable<Sprite> _sprites;
    ComponentList<Canvas> _canvases;
    ComponentList<EventSystem> _eventSystems;
    ComponentList<LayoutController> _layoutControllers;
    ComponentList<Graphic> _graphics;
    int _width = 1080;
    int _height = 1920;
    Rect _safeArea{0, 0, 1080, 1920};
    int _sleepTimeout = -2;
};

}  // namespace engine
