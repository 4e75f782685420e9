/*
 * Keeps enabled graphics in the UI's hit-test list and decides whether a screen point hits one.
 * Raycast tests the element's own rectangle first and then the masks above it; it does not read
 * the raycast-target flag, so that check is left to the caller.
 */
#include "engine/ui/widgets/Graphic.h"

#include "engine/core/RectTransform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/widgets/RectMask2D.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _color);
    ENGINE_FIELD_UNPREFIXED(type, _raycastTarget);
}

ENGINE_REGISTER_TYPE(Graphic)

RectTransform* Graphic::GetRectTransform() const { return ComponentCast<RectTransform>(&GetTransform()); }

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

void Graphic::OnEnable() { Engine::Current().GetUi().Graphics().Add(*this); }

void Graphic::OnDisable() { Engine::Current().GetUi().Graphics().Remove(*this); }

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr || !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera)) {
        return false;
    }
    // The walk starts at the graphic's own object, so a mask there clips it too. One enabled mask
    // that misses the point is enough to reject the hit.
    for (const GameObject* level = &GetGameObject(); level != nullptr; level = level->GetParent()) {
        const RectMask2D* mask = level->GetComponent<RectMask2D>();
        if (mask != nullptr && mask->IsActiveAndEnabled() && !mask->Contains(screenPoint, eventCamera)) return false;
    }
    return true;
}

}  // namespace engine
