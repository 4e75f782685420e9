/*
 * Measures and places the children of a row or column, one axis at a time. CalculateLayoutInput
 * stores the group's natural size, which GetPreferredSize then returns to whoever lays out the
 * group itself. SetLayout sends the main axis to LayOutAlong, which shares out leftover space, and
 * the other axis to LayOutAcross, which treats each child alone. Both passes start from
 * LayoutChildren and end in Place, and AppendInputs lists the settings and child values that these
 * results depend on.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

#include <algorithm>

namespace engine {

using Axis = RectTransform::Axis;

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _padding);
    ENGINE_FIELD_UNPREFIXED(type, _childAlignment);
    ENGINE_FIELD_UNPREFIXED(type, _spacing);
    ENGINE_FIELD_UNPREFIXED(type, _childControlWidth);
    ENGINE_FIELD_UNPREFIXED(type, _childControlHeight);
    ENGINE_FIELD_UNPREFIXED(type, _childForceExpandWidth);
    ENGINE_FIELD_UNPREFIXED(type, _childForceExpandHeight);
}

ENGINE_REGISTER_TYPE(LayoutGroup)

bool LayoutGroup::GetChildControl(Axis axis) const {
    return axis == Axis::Horizontal ? _childControlWidth : _childControlHeight;
}

void LayoutGroup::SetChildControl(Axis axis, bool control) {
    (axis == Axis::Horizontal ? _childControlWidth : _childControlHeight) = control;
}

bool LayoutGroup::GetChildForceExpand(Axis axis) const {
    return axis == Axis::Horizontal ? _childForceExpandWidth : _childForceExpandHeight;
}

void LayoutGroup::SetChildForceExpand(Axis axis, bool expand) {
    (axis == Axis::Horizontal ? _childForceExpandWidth : _childForceExpandHeight) = expand;
}

// Built anew on each call, so children added, hidden or reordered since the last pass are taken
// into account.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (GameObject* child : GetGameObject().GetChildren()) {
        auto* rect = ComponentCast<RectTransform>(&child->GetTransform());
        if (rect != nullptr && child->IsActiveInHierarchy() && !LayoutUtility::IgnoresLayout(*child))
            children.push_back(rect);
    }
    return children;
}

// An uncontrolled child counts with its current size, so resizing it also changes the group's
// natural size.
float LayoutGroup::ChildSize(const RectTransform& child, Axis axis) const {
    return GetChildControl(axis) ? LayoutUtility::GetPreferredSize(child, axis) : LayoutUtility::GetSize(child, axis);
}

float LayoutGroup::PaddingBefore(Axis axis) const {
    return static_cast<float>(axis == Axis::Horizontal ? _padding.left : _padding.top);
}

float LayoutGroup::PaddingTotal(Axis axis) const {
    return static_cast<float>(axis == Axis::Horizontal ? _padding.Horizontal() : _padding.Vertical());
}

// GetPreferredSize returns the value stored here, so it stays at 0 or at the previous result until
// this runs.
void LayoutGroup::CalculateLayoutInput(Axis axis) {
    const std::vector<RectTransform*> children = LayoutChildren();
    float size = 0.0f;
    for (const RectTransform* child : children) {
        const float childSize = ChildSize(*child, axis);
        size = IsMainAxis(axis) ? size + childSize : std::max(size, childSize);
    }
    // Spacing stands only between children: three children with spacing 10 add 20. The size check
    // also keeps an empty list from wrapping the unsigned subtraction.
    if (IsMainAxis(axis) && children.size() > 1) size += _spacing * static_cast<float>(children.size() - 1);
    (axis == Axis::Horizontal ? _preferredWidth : _preferredHeight) = size + PaddingTotal(axis);
}

float LayoutGroup::GetPreferredSize(Axis axis) const {
    return axis == Axis::Horizontal ? _preferredWidth : _preferredHeight;
}

void LayoutGroup::SetLayout(Axis axis) {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (IsMainAxis(axis)) {
        LayOutAlong(axis, children);
    } else {
        LayOutAcross(axis, children);
    }
}

// Vertical offsets are measured from the top edge, so a growing offset moves down the column.
void LayoutGroup::Place(RectTransform& child, Axis axis, float offset, float size) const {
    child.SetInsetAndSizeFromParentEdge(axis == Axis::Horizontal ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        offset, size);
}

void LayoutGroup::LayOutAlong(Axis axis, const std::vector<RectTransform*>& children) {
    const auto* own = ComponentCast<const RectTransform>(&GetTransform());
    if (own == nullptr) return;
    const float alignment = AlignmentFraction(_childAlignment, axis == Axis::Vertical);
    const bool control = GetChildControl(axis);
    std::vector<float> sizes;
    std::vector<float> weights;
    // The empty case is separate because size() - 1 would wrap around on an unsigned zero.
    float total = children.empty() ? 0.0f : _spacing * static_cast<float>(children.size() - 1);
    float totalWeight = 0.0f;
    for (const RectTransform* child : children) {
        sizes.push_back(ChildSize(*child, axis));
        const float flexible = LayoutUtility::GetFlexibleSize(*child, axis);
        // Forced expansion lifts a weight of 0 to 1 but leaves a weight of 3 as it is.
        weights.push_back(GetChildForceExpand(axis) ? std::max(flexible, 1.0f) : flexible);
        total += sizes.back();
        totalWeight += weights.back();
    }
    const float surplus = LayoutUtility::GetSize(*own, axis) - PaddingTotal(axis) - total;
    float offset = PaddingBefore(axis);
    float perWeight = 0.0f;
    // Without a surplus, children keep their sizes and start at the padding, running past the far
    // edge if they do not fit.
    if (surplus > 0.0f) {
        if (totalWeight > 0.0f) {
            // For example, an inner width of 300 with children of 50 and 100 and spacing 10 leaves
            // 140. With weights 1 and 1 each gets 70, giving cells of 120 and 170 that start at 0
            // and 130 after the padding.
            perWeight = surplus / totalWeight;
        } else {
            // With no weights the row moves as a block: a surplus of 140 at alignment 0.5 starts
            // it 70 further in.
            offset += surplus * alignment;
        }
    }
    for (size_t i = 0; i < children.size(); ++i) {
        const float cell = sizes[i] + weights[i] * perWeight;
        if (control) {
            Place(*children[i], axis, offset, cell);
        } else {
            // The child keeps its size inside the grown cell: 50 in a cell of 120 at alignment 0.5
            // starts 35 into it.
            Place(*children[i], axis, offset + (cell - sizes[i]) * alignment, sizes[i]);
        }
        // Advances by the cell, not the child's size, so the next child begins after the space
        // given to this one.
        offset += cell + _spacing;
    }
}

void LayoutGroup::LayOutAcross(Axis axis, const std::vector<RectTransform*>& children) {
    const auto* own = ComponentCast<const RectTransform>(&GetTransform());
    if (own == nullptr) return;
    const float alignment = AlignmentFraction(_childAlignment, axis == Axis::Vertical);
    const float inner = LayoutUtility::GetSize(*own, axis) - PaddingTotal(axis);
    for (RectTransform* child : children) {
        float size = LayoutUtility::GetSize(*child, axis);
        if (GetChildControl(axis)) {
            const bool expands = GetChildForceExpand(axis) || LayoutUtility::GetFlexibleSize(*child, axis) > 0.0f;
            // Only a child that does not expand is measured by its natural size, capped so that it
            // stays within the padding.
            size = expands ? inner : std::min(LayoutUtility::GetPreferredSize(*child, axis), inner);
        }
        // An uncontrolled child may be larger than the inner size, which makes the difference
        // negative: 140 in 100 at alignment 0.5 starts 20 before the padding's edge.
        Place(*child, axis, PaddingBefore(axis) + (inner - size) * alignment, size);
    }
}

// Settings come first, then seven values for each child, so adding or removing a child changes the
// length of the list.
void LayoutGroup::AppendInputs(std::vector<float>& inputs) const {
    inputs.insert(inputs.end(), {static_cast<float>(_padding.left), static_cast<float>(_padding.right),
                                 static_cast<float>(_padding.top), static_cast<float>(_padding.bottom),
                                 static_cast<float>(_childAlignment), _spacing, static_cast<float>(_childControlWidth),
                                 static_cast<float>(_childControlHeight), static_cast<float>(_childForceExpandWidth),
                                 static_cast<float>(_childForceExpandHeight)});
    for (const RectTransform* child : LayoutChildren()) {
        const Rect area = child->GetRect();
        // The id goes in because sizes alone would look the same after two equal children swapped
        // places.
        inputs.insert(inputs.end(), {static_cast<float>(child->GetGameObject().GetInstanceID()), area.width,
                                     area.height, LayoutUtility::GetPreferredSize(*child, Axis::Horizontal),
                                     LayoutUtility::GetPreferredSize(*child, Axis::Vertical),
                                     LayoutUtility::GetFlexibleSize(*child, Axis::Horizontal),
                                     LayoutUtility::GetFlexibleSize(*child, Axis::Vertical)});
    }
}

}  // namespace engine
