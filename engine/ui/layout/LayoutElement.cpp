/*
 * Stores layout overrides per axis and exposes them to data files. The accessors only map an axis
 * to its width or height field, and a setter triggers no layout itself.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _ignoreLayout);
    ENGINE_FIELD_UNPREFIXED(type, _preferredWidth);
    ENGINE_FIELD_UNPREFIXED(type, _preferredHeight);
    ENGINE_FIELD_UNPREFIXED(type, _flexibleWidth);
    ENGINE_FIELD_UNPREFIXED(type, _flexibleHeight);
}

ENGINE_REGISTER_TYPE(LayoutElement)

float LayoutElement::GetPreferred(RectTransform::Axis axis) const {
    return axis == RectTransform::Axis::Horizontal ? _preferredWidth : _preferredHeight;
}

// The size is stored unchecked; setting a negative one, such as the default -1, takes the override
// away again.
void LayoutElement::SetPreferred(RectTransform::Axis axis, float size) {
    (axis == RectTransform::Axis::Horizontal ? _preferredWidth : _preferredHeight) = size;
}

float LayoutElement::GetFlexible(RectTransform::Axis axis) const {
    return axis == RectTransform::Axis::Horizontal ? _flexibleWidth : _flexibleHeight;
}

// As with the preferred size, a negative weight means no override, while 0 is a real value.
void LayoutElement::SetFlexible(RectTransform::Axis axis, float weight) {
    (axis == RectTransform::Axis::Horizontal ? _flexibleWidth : _flexibleHeight) = weight;
}

}  // namespace engine
