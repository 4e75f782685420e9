/*
 * Tests a screen point against the object's own RectTransform; without one there is no area to
 * clip to, so the point counts as inside.
 */
#include "engine/ui/widgets/RectMask2D.h"

#include "engine/core/RectTransform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER_TYPE(RectMask2D)

bool RectMask2D::Contains(Vector2 screenPoint, const Camera* eventCamera) const {
    const auto* rect = ComponentCast<const RectTransform>(&GetTransform());
    return rect == nullptr || RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera);
}

}  // namespace engine
