/*
 * Derives a rectangle and a local position from anchors, pivot, anchored position and size delta,
 * and solves the same equations backwards in the setters. Nothing is cached: a query goes through
 * ParentRect to the parent's GetRect, and so climbs until a parent that is no RectTransform yields
 * a zero rectangle. Results therefore follow a change in an ancestor at the next call. The
 * inherited _localPosition supplies z alone, while x and y are computed in GetLocalPosition.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

namespace {

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _anchorMin);
    ENGINE_FIELD_UNPREFIXED(type, _anchorMax);
    ENGINE_FIELD_UNPREFIXED(type, _pivot);
    ENGINE_FIELD_UNPREFIXED(type, _anchoredPosition);
    ENGINE_FIELD_UNPREFIXED(type, _sizeDelta);
}

ENGINE_REGISTER_TYPE(RectTransform)

Rect RectTransform::ParentRect() const {
    const auto* parent = ComponentCast<const RectTransform>(GetParent());
    return parent != nullptr ? parent->GetRect() : Rect{0, 0, 0, 0};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    // The pivot picks the point between the two anchors: with anchors 0 and 1 and pivot 0.25 it is
    // 0.25, which in a parent with x -100 and width 200 gives -50.
    const Vector2 anchor = Lerp(_anchorMin, _anchorMax, _pivot);
    return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

Rect RectTransform::GetRect() const {
    const Rect parent = ParentRect();
    // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give 180; equal anchors span
    // nothing, so the size delta is then the width itself.
    const float width = parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
    const float height = parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
    return {-_pivot.x * width, -_pivot.y * height, width, height};
}

Vector3 RectTransform::GetLocalPosition() const {
    const Vector2 reference = AnchorReference();
    return {reference.x + _anchoredPosition.x, reference.y + _anchoredPosition.y, _localPosition.z};
}

void RectTransform::SetLocalPosition(const Vector3& position) {
    const Vector2 reference = AnchorReference();
    // Inverse of GetLocalPosition for the parent's present rectangle; only the distance to the
    // anchors is kept, so a later parent resize can move the element.
    _anchoredPosition = {position.x - reference.x, position.y - reference.y};
    _localPosition.z = position.z;
}

Vector2 RectTransform::GetOffsetMin() const {
    return {_anchoredPosition.x - _sizeDelta.x * _pivot.x, _anchoredPosition.y - _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::GetOffsetMax() const {
    return {_anchoredPosition.x + _sizeDelta.x * (1 - _pivot.x), _anchoredPosition.y + _sizeDelta.y * (1 - _pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // Measured before any write, because GetOffsetMin reads both fields changed below.
    const Vector2 change = {offset.x - GetOffsetMin().x, offset.y - GetOffsetMin().y};
    _sizeDelta = {_sizeDelta.x - change.x, _sizeDelta.y - change.y};
    // Shifting by the share beyond the pivot keeps the upper-right corner still: with pivot 0.5,
    // position 0 and size 100, moving the minimum from -50 to -30 gives size 80 and position 10,
    // so the maximum stays 50.
    _anchoredPosition = {_anchoredPosition.x + change.x * (1 - _pivot.x),
                         _anchoredPosition.y + change.y * (1 - _pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = {offset.x - GetOffsetMax().x, offset.y - GetOffsetMax().y};
    _sizeDelta = {_sizeDelta.x + change.x, _sizeDelta.y + change.y};
    // Mirror case of SetOffsetMin: shifting by the pivot's share keeps the lower-left corner
    // still.
    _anchoredPosition = {_anchoredPosition.x + change.x * _pivot.x, _anchoredPosition.y + change.y * _pivot.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect rect = GetRect();
    return {Vector3{rect.XMin(), rect.YMin(), 0}, Vector3{rect.XMin(), rect.YMax(), 0},
            Vector3{rect.XMax(), rect.YMax(), 0}, Vector3{rect.XMax(), rect.YMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4 toWorld = LocalToWorldMatrix();
    for (Vector3& corner : corners) corner = toWorld.MultiplyPoint3x4(corner);
    return corners;
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    float& anchorMin = horizontal ? _anchorMin.x : _anchorMin.y;
    float& anchorMax = horizontal ? _anchorMax.x : _anchorMax.y;
    float& sizeDelta = horizontal ? _sizeDelta.x : _sizeDelta.y;
    float& position = horizontal ? _anchoredPosition.x : _anchoredPosition.y;
    const float pivot = horizontal ? _pivot.x : _pivot.y;
    // With both anchors on one edge the span is zero, so the size delta below is the full size.
    anchorMin = anchor;
    anchorMax = anchor;
    sizeDelta = size;
    // For the right edge with inset 10, size 40 and pivot 0.5 the position is -30, which puts the
    // element's right side at -10.
    position = fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = ParentRect();
    if (axis == Axis::Horizontal) {
        // GetRect solved for the size delta: 150 wanted in a parent 200 wide with anchors 0 and 1
        // stores -50.
        _sizeDelta.x = size - parent.width * (_anchorMax.x - _anchorMin.x);
    } else {
        _sizeDelta.y = size - parent.height * (_anchorMax.y - _anchorMin.y);
    }
}

}  // namespace engine
