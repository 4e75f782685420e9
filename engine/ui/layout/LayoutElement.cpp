#include "engine/ui/layout/LayoutElement.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type) {
    type.Field("ignoreLayout", &LayoutElement::_ignoreLayout)
        .Field("preferredWidth", &LayoutElement::_preferredWidth)
        .Field("preferredHeight", &LayoutElement::_preferredHeight)
        .Field("flexibleWidth", &LayoutElement::_flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::_flexibleHeight);
}

ENGINE_REGISTER_TYPE(LayoutElement)

float LayoutElement::GetPreferred(RectTransform::Axis axis) const {
    return axis == RectTransform::Axis::Horizontal ? _preferredWidth : _preferredHeight;
}

void LayoutElement::SetPreferred(RectTransform::Axis axis, float size) {
    (axis == RectTransform::Axis::Horizontal ? _preferredWidth : _preferredHeight) = size;
}

float LayoutElement::GetFlexible(RectTransform::Axis axis) const {
    return axis == RectTransform::Axis::Horizontal ? _flexibleWidth : _flexibleHeight;
}

void LayoutElement::SetFlexible(RectTransform::Axis axis, float weight) {
    (axis == RectTransform::Axis::Horizontal ? _flexibleWidth : _flexibleHeight) = weight;
}

}  // namespace engine
