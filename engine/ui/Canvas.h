#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <cstdint>

namespace engine {

class Camera;
template <class T>
class TypeBuilder;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
ENGINE_ENUM_NAMES(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

// The root of a tree of UI elements. A root canvas in screen space covers the screen: drawn over it
// (one canvas unit is `scaleFactor` pixels and world x, y are pixels), or in front of its camera at
// the plane distance (without a camera it is drawn over the screen). A world-space canvas keeps its
// own transform and is seen through its camera (or the main camera).
// Draw order: canvases drawn over the screen come after camera and world canvases; then the sorting
// order that applies (a root's own, a nested canvas's own with override sorting, else its parent's);
// within one order, elements draw in scene and tree order. Hit-testing takes the last drawn first.
class Canvas : public Component {
    ENGINE_TYPE(Canvas, Component)
public:
    Canvas() = default;
    static void Describe(TypeBuilder<Canvas>& type);

    // Brings every canvas up to date at once: root canvases follow the screen and layouts whose inputs
    // changed are rebuilt. The engine does the same in every frame after the late steps.
    static void ForceUpdateCanvases();
    // The camera through which screen points reach the canvas above `object`; null for a canvas drawn
    // over the screen and for objects under no canvas.
    static const Camera* EventCameraOf(const GameObject& object);

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    Camera* GetWorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    float GetPlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool GetOverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { _overrideSorting = overrideSorting; }
    // Pixels per canvas unit of a root canvas; a canvas scaler on the canvas sets it.
    float GetScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);

    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    const Canvas& GetRootCanvas() const;
    // The sorting order that applies to the canvas's elements.
    int GetRenderOrder() const;
    // Whether this canvas and every canvas above it are enabled (a disabled canvas shows nothing).
    bool IsShown() const;
    // Whether the root canvas is drawn over the screen (no camera).
    bool IsOverlay() const;
    const Camera* GetEventCamera() const;

    // A root canvas in screen space takes the screen's size and covers it; other canvases are left alone.
    void FitToScreen();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnRemove() override;

private:
    // The nearest canvas above this one, worked out again when the hierarchy changed or it was destroyed.
    const Canvas* ParentCanvas() const;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;
    mutable Ref<const Canvas> _parentCanvas;
    mutable bool _hasParentCanvas = false;
    mutable uint64_t _parentCanvasVersion = 0;
};

}  // namespace engine
