/*
 * Resizes the component's own rectangle to its preferred size, one axis at a time, on the axes
 * whose fit asks for it. SetLayout applies the size, and AppendInputs reports the values that
 * decide whether it has to run again.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine {

using Axis = RectTransform::Axis;

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _horizontalFit);
    ENGINE_FIELD_UNPREFIXED(type, _verticalFit);
}

ENGINE_REGISTER_TYPE(ContentSizeFitter)

FitMode ContentSizeFitter::GetFit(Axis axis) const { return axis == Axis::Horizontal ? _horizontalFit : _verticalFit; }

void ContentSizeFitter::SetFit(Axis axis, FitMode mode) {
    (axis == Axis::Horizontal ? _horizontalFit : _verticalFit) = mode;
}

void ContentSizeFitter::SetLayout(Axis axis) {
    auto* rect = ComponentCast<RectTransform>(&GetTransform());
    // An object without a RectTransform, or an unconstrained axis, is left untouched.
    if (rect == nullptr || GetFit(axis) != FitMode::PreferredSize) return;
    rect->SetSizeWithCurrentAnchors(axis, LayoutUtility::GetPreferredSize(*rect, axis));
}

// Both preferred sizes are reported whatever the fit modes, so a change on an unconstrained axis
// alters the inputs too.
void ContentSizeFitter::AppendInputs(std::vector<float>& inputs) const {
    inputs.push_back(static_cast<float>(_horizontalFit));
    inputs.push_back(static_cast<float>(_verticalFit));
    if (const auto* rect = ComponentCast<const RectTransform>(&GetTransform())) {
        inputs.push_back(LayoutUtility::GetPreferredSize(*rect, Axis::Horizontal));
        inputs.push_back(LayoutUtility::GetPreferredSize(*rect, Axis::Vertical));
    }
}

}  // namespace engine
