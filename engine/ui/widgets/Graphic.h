#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
template <class T>
class TypeBuilder;

// Base of the UI elements that are drawn (images and texts): a tint colour and whether the element
// takes pointer hits. Hits land on the element's rectangle, inside every rectangular mask above it.
// While active and enabled, a graphic stands in the UI's list of hit-test candidates.
class Graphic : public Component {
    ENGINE_TYPE(Graphic, Component)
public:
    static void Describe(TypeBuilder<Graphic>& type);

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The element's rectangle, or null when its object has a plain transform.
    RectTransform* GetRectTransform() const;
    // The nearest canvas at or above the element, or null.
    Canvas* GetCanvas() const;
    // Whether the screen point, seen through `eventCamera`, lies on the element and inside its masks.
    bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

protected:
    Graphic() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color::WHITE;
    bool _raycastTarget = true;
};

}  // namespace engine
