#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <array>

namespace engine {

// The transform of a UI element: a rectangle placed in its parent's rectangle by anchors (fractions
// of the parent's size), a pivot (fraction of its own size), the pivot's position relative to the
// anchors, and the size difference to the anchors' span. Its local x and y follow from these.
class RectTransform : public Transform {
    ENGINE_TYPE(RectTransform, Transform)
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;
    static void Describe(TypeBuilder<RectTransform>& type);

    Vector2 GetAnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor) { _anchorMin = anchor; }
    Vector2 GetAnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor) { _anchorMax = anchor; }
    Vector2 GetPivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { _pivot = pivot; }
    Vector2 GetAnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { _anchoredPosition = position; }
    Vector2 GetSizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size) { _sizeDelta = size; }

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // The rectangle in local space (the pivot at the origin).
    Rect GetRect() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Vector3 GetLocalPosition() const override;
    void SetLocalPosition(const Vector3& position) override;

private:
    // The parent's rectangle (zero size when the parent is no rectangle), and the point the anchors and
    // pivot refer to in it.
    Rect ParentRect() const;
    Vector2 AnchorReference() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
};

}  // namespace engine
