#pragma once

#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/LayoutController.h"
#include "engine/ui/layout/RectOffset.h"
#include "engine/ui/layout/TextAnchor.h"

#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

// Places the active children of its rectangle (those not taken out by a layout element) in a row
// (horizontal group) or a column (vertical group, from the top down), inside the padding, with
// `spacing` between them. Along the row, each child takes its natural size when the group controls
// that size, else keeps its own; space left over goes to children by their flexible weights (a
// forced expansion counts as at least 1): children whose size the group controls grow, the others
// sit in their grown cells by the alignment. Without any weight the whole row is placed by the
// alignment. Across the row a child spans the inner size when the group controls and expands it,
// takes its natural size (at most the inner size) when the group only controls it, else keeps its
// size, and is placed by the alignment. Children do not shrink below their natural sizes.
// The group's own natural size is the row's: the sum along it and the largest across it, with
// padding and spacing.
// Data fields: "padding", "childAlignment", "spacing", "childControlWidth", "childControlHeight",
// "childForceExpandWidth", "childForceExpandHeight".
class LayoutGroup : public LayoutController, public ILayoutElement {
    ENGINE_TYPE(LayoutGroup, LayoutController)
public:
    static void Describe(TypeBuilder<LayoutGroup>& type);

    const RectOffset& GetPadding() const { return _padding; }
    void SetPadding(const RectOffset& padding) { _padding = padding; }
    TextAnchor GetChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }
    float GetSpacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    bool GetChildControl(RectTransform::Axis axis) const;
    void SetChildControl(RectTransform::Axis axis, bool control);
    bool GetChildForceExpand(RectTransform::Axis axis) const;
    void SetChildForceExpand(RectTransform::Axis axis, bool expand);

    // Computes the group's natural size along the axis from its children (children's groups first).
    void CalculateLayoutInput(RectTransform::Axis axis);
    void SetLayout(RectTransform::Axis axis) override;
    float GetPreferredSize(RectTransform::Axis axis) const override;
    void AppendInputs(std::vector<float>& inputs) const override;

    // The children it lays out, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    explicit LayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool IsMainAxis(RectTransform::Axis axis) const { return _vertical == (axis == RectTransform::Axis::Vertical); }
    float ChildSize(const RectTransform& child, RectTransform::Axis axis) const;
    float PaddingBefore(RectTransform::Axis axis) const;
    float PaddingTotal(RectTransform::Axis axis) const;
    void Place(RectTransform& child, RectTransform::Axis axis, float offset, float size) const;
    void LayOutAlong(RectTransform::Axis axis, const std::vector<RectTransform*>& children);
    void LayOutAcross(RectTransform::Axis axis, const std::vector<RectTransform*>& children);

    bool _vertical;
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    float _spacing = 0.0f;
    bool _childControlWidth = false;
    bool _childControlHeight = false;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    float _preferredWidth = 0.0f;
    float _preferredHeight = 0.0f;
};

}  // namespace engine
