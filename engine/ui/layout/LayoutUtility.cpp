/*
 * Answers the size questions that layouts ask about an object. An enabled LayoutElement is
 * consulted first, and a negative value in it means unset, so the lookup falls through to the
 * object's other components or to zero.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/LayoutElement.h"

#include <algorithm>

namespace engine {

namespace {

// A disabled element is treated like a missing one, so callers need a single null check.
const LayoutElement* EnabledElement(const GameObject& object) {
    const LayoutElement* element = object.GetComponent<LayoutElement>();
    return element != nullptr && element->IsActiveAndEnabled() ? element : nullptr;
}

}  // namespace

float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis) {
    const GameObject& object = rect.GetGameObject();
    // Zero counts as set: an element with a preferred size of 0 hides a text that would ask for
    // 60.
    if (const LayoutElement* element = EnabledElement(object);
        element != nullptr && element->GetPreferred(axis) >= 0.0f) {
        return element->GetPreferred(axis);
    }
    // Starting from zero keeps negative answers out; sources that answer 40 and 60 give 60.
    float preferred = 0.0f;
    object.ForEachComponent<Component>([&preferred, axis](const Component& component) {
        if (!component.IsActiveAndEnabled()) return;
        if (const auto* source = ComponentCast<const ILayoutElement>(&component)) {
            preferred = std::max(preferred, source->GetPreferredSize(axis));
        }
    });
    return preferred;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis) {
    const LayoutElement* element = EnabledElement(rect.GetGameObject());
    return element != nullptr && element->GetFlexible(axis) >= 0.0f ? element->GetFlexible(axis) : 0.0f;
}

bool LayoutUtility::IgnoresLayout(const GameObject& object) {
    const LayoutElement* element = EnabledElement(object);
    return element != nullptr && element->GetIgnoreLayout();
}

float LayoutUtility::GetSize(const RectTransform& rect, RectTransform::Axis axis) {
    const Rect area = rect.GetRect();
    return axis == RectTransform::Axis::Horizontal ? area.width : area.height;
}

}  // namespace engine
