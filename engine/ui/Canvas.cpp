/*
 * Places root canvases on the screen or in front of a camera, and answers which order, visibility
 * and camera apply to nested ones. Those answers come from walking up through ParentCanvas, which
 * caches the nearest canvas above until the hierarchy version changes. The setters that affect
 * placement end in FitToScreen, which does nothing for nested, inactive or world-space canvases.
 * Creation and removal keep the engine's canvas list in step.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/RectTransform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

#include <cmath>

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _renderMode);
    ENGINE_FIELD_UNPREFIXED(type, _worldCamera);
    ENGINE_FIELD_UNPREFIXED(type, _planeDistance);
    ENGINE_FIELD_UNPREFIXED(type, _sortingOrder);
    ENGINE_FIELD_UNPREFIXED(type, _overrideSorting);
    ENGINE_FIELD_UNPREFIXED(type, _scaleFactor);
}

ENGINE_REGISTER_TYPE(Canvas)

void Canvas::ForceUpdateCanvases() {
    // Without a current engine there is nothing to update, and the call does nothing.
    if (Engine* engine = Engine::TryCurrent()) engine->GetUi().UpdateCanvases();
}

const Camera* Canvas::EventCameraOf(const GameObject& object) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas != nullptr ? canvas->GetEventCamera() : nullptr;
}

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    // A change to world space leaves the transform as the last fit set it, since FitToScreen
    // returns early for that mode.
    FitToScreen();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
    FitToScreen();
}

void Canvas::SetPlaneDistance(float distance) {
    _planeDistance = distance;
    FitToScreen();
}

void Canvas::SetScaleFactor(float factor) {
    // Zero, negative and NaN factors keep the old one, because FitToScreen divides the screen size
    // by it.
    _scaleFactor = factor > 0.0f ? factor : _scaleFactor;
    FitToScreen();
}

const Canvas* Canvas::ParentCanvas() const {
    const uint64_t version = GameObject::HierarchyVersion();
    const Canvas* found = _parentCanvas.Get();
    // A null reference alone is ambiguous: there may be no parent canvas, or the cached one may be
    // gone. Comparing it with _hasParentCanvas tells them apart, so a lost parent forces a new
    // search even at the same version.
    if (version == _parentCanvasVersion && (found != nullptr) == _hasParentCanvas) return found;
    // The search starts at the parent object, so this canvas is not a candidate for its own
    // parent.
    const GameObject* parent = GetGameObject().GetParent();
    found = parent != nullptr ? parent->GetComponentInParent<Canvas>() : nullptr;
    _parentCanvas.Reset(found);
    _hasParentCanvas = found != nullptr;
    _parentCanvasVersion = version;
    return found;
}

const Canvas& Canvas::GetRootCanvas() const {
    const Canvas* canvas = this;
    while (const Canvas* parent = canvas->ParentCanvas()) canvas = parent;
    return *canvas;
}

int Canvas::GetRenderOrder() const {
    const Canvas* canvas = this;
    // Stops at the first canvas with override sorting, or else at the root: a plain canvas inside
    // an overriding one of order 5 under a root of order 0 gets 5.
    while (!canvas->_overrideSorting) {
        const Canvas* parent = canvas->ParentCanvas();
        if (parent == nullptr) break;
        canvas = parent;
    }
    return canvas->_sortingOrder;
}

bool Canvas::IsShown() const {
    for (const Canvas* canvas = this; canvas != nullptr; canvas = canvas->ParentCanvas()) {
        if (!canvas->IsEnabled()) return false;
    }
    return true;
}

bool Canvas::IsOverlay() const {
    const Canvas& root = GetRootCanvas();
    // A camera canvas that has no camera counts as overlay, matching the null that GetEventCamera
    // returns for it and the fallback in FitToScreen.
    return root._renderMode == RenderMode::ScreenSpaceOverlay ||
           (root._renderMode == RenderMode::ScreenSpaceCamera && !root._worldCamera);
}

const Camera* Canvas::GetEventCamera() const {
    const Canvas& root = GetRootCanvas();
    switch (root._renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root._worldCamera.Get();
        // The main camera is looked up at each call and may be null as well, so null does not by
        // itself mean an overlay canvas.
        case RenderMode::WorldSpace: return root._worldCamera ? root._worldCamera.Get() : Camera::Main();
    }
    return nullptr;
}

void Canvas::FitToScreen() {
    if (_renderMode == RenderMode::WorldSpace || !IsActiveAndEnabled() || !IsRootCanvas()) return;
    auto* rect = ComponentCast<RectTransform>(&GetTransform());
    if (rect == nullptr) return;
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->IsEnabled()) {
        // An enabled scaler replaces the factor on each fit, including one just given to
        // SetScaleFactor. It must run before the size is computed from the factor.
        _scaleFactor = scaler->ScaleFactorFor(screen);
    }
    const Vector2 size = screen / _scaleFactor;
    rect->SetAnchorMin(Vector2::ZERO);
    rect->SetAnchorMax(Vector2::ZERO);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    const Camera* camera = _renderMode == RenderMode::ScreenSpaceCamera ? _worldCamera.Get() : nullptr;
    if (camera == nullptr) {
        rect->SetLocalRotation(Quaternion::IDENTITY);
        rect->SetLocalScale({_scaleFactor, _scaleFactor, 1.0f});
        // The pivot is central, so the canvas sits at the middle of the screen: 1920 x 1080 at
        // factor 2 is 960 x 540 units, scaled back to 1920 x 1080 pixels around (960, 540).
        rect->SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
        return;
    }
    const Transform& view = camera->GetTransform();
    // The height the camera sees at the plane distance, by the same formula as
    // Camera::HalfExtents, doubled. The two must stay in agreement for the canvas to fill the
    // view.
    const float viewHeight = camera->IsOrthographic()
                                 ? 2.0f * camera->GetOrthographicSize()
                                 : 2.0f * _planeDistance * std::tan(camera->GetFieldOfView() * 0.5f * Mathf::DEG2RAD);
    // World units per canvas unit: an orthographic size of 5 and a canvas 540 units high give 10 /
    // 540, about 0.0185. A screen without height falls back to 1.
    const float scale = size.y > 0.0f ? viewHeight / size.y : 1.0f;
    rect->SetLocalRotation(view.GetRotation());
    rect->SetLocalScale({scale, scale, scale});
    rect->SetLocalPosition(view.GetPosition() + view.Forward() * _planeDistance);
}

// Registered at creation and not on enabling, so code that goes through the list has to check for
// disabled canvases itself.
void Canvas::OnCreate() { Engine::Current().GetUi().Canvases().Add(*this); }

// Setters called while the canvas was inactive stored their values without fitting, so the fit is
// made up for here.
void Canvas::OnEnable() { FitToScreen(); }

void Canvas::OnRemove() { Engine::Current().GetUi().Canvases().Remove(*this); }

}  // namespace engine
