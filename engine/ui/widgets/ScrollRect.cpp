/*
 * Scrolls by moving the content, with all measuring done in the viewport's local space.
 * ContentBounds brings the content into that space, the drag and normalised-position code works
 * out where its lower-left corner should be, and MoveContent applies the difference. A drag
 * depends on what OnBeginDrag stored, so OnDrag does nothing until a begin has succeeded. No
 * scroll offset is stored; positions are read back from the transforms.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/events/PointerEventData.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

float Component2(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _content);
    ENGINE_FIELD_UNPREFIXED(type, _viewport);
    ENGINE_FIELD_UNPREFIXED(type, _horizontal);
    ENGINE_FIELD_UNPREFIXED(type, _vertical);
}

ENGINE_REGISTER_TYPE(ScrollRect)

const RectTransform* ScrollRect::ViewRect() const {
    if (const RectTransform* viewport = _viewport.Get()) return viewport;
    return ComponentCast<const RectTransform>(&GetTransform());
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = ViewRect();
    const RectTransform* content = _content.Get();
    if (view == nullptr || content == nullptr) return {};
    // Starting from inverted extremes lets the first corner set both ends. Taking all corners
    // gives an upright box even if the content is rotated relative to the viewport.
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector3 local = view->InverseTransformPoint(corner);
        min = Vector2::Min(min, {local.x, local.y});
        max = Vector2::Max(max, {local.x, local.y});
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

float ScrollRect::NormalizedPosition(int axis) const {
    const RectTransform* view = ViewRect();
    if (view == nullptr || !_content) return 0.0f;
    const Rect viewBounds = view->GetRect();
    const Rect content = ContentBounds();
    const float hidden = Component2(content.Size(), axis) - Component2(viewBounds.Size(), axis);
    const float offset = Component2(viewBounds.Min(), axis) - Component2(content.Min(), axis);
    // With nothing hidden the division below would be by zero or a negative length, so only the
    // side of the offset is reported.
    if (hidden <= 0.0f) return offset > 0.0f ? 1.0f : 0.0f;
    // For a viewport from 0 to 100 and content from -50 to 250, 200 is hidden and the offset is
    // 50, giving 0.25.
    return offset / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float position) {
    const RectTransform* view = ViewRect();
    if (view == nullptr || !_content) return;
    const Rect viewBounds = view->GetRect();
    const Rect content = ContentBounds();
    const float hidden = Component2(content.Size(), axis) - Component2(viewBounds.Size(), axis);
    if (hidden <= 0.0f) return;
    // Inverts the formula of NormalizedPosition: with 200 hidden and the viewport starting at 0,
    // position 0.25 wants the content to start at -50. The position is not clamped here.
    const float wantedMin = Component2(viewBounds.Min(), axis) - position * hidden;
    const float move = wantedMin - Component2(content.Min(), axis);
    MoveContent(axis == 0 ? Vector2{move, 0.0f} : Vector2{0.0f, move});
}

void ScrollRect::MoveContent(Vector2 offset) {
    RectTransform* content = _content.Get();
    const RectTransform* view = ViewRect();
    if (content == nullptr || view == nullptr) return;
    // The offset is in viewport units, so it passes through the viewport's transform before being
    // added to the content's position.
    content->SetPosition(content->GetPosition() + view->TransformVector(offset));
}

std::optional<Vector2> ScrollRect::PointerInView(Vector2 screenPoint) const {
    const RectTransform* view = ViewRect();
    if (view == nullptr) return std::nullopt;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screenPoint,
                                                                    Canvas::EventCameraOf(GetGameObject()));
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    // From the press, so that the content follows the finger over the drag threshold as well.
    const std::optional<Vector2> pointer = PointerInView(eventData.pressPosition);
    if (!pointer || !_content) return;
    _dragging = true;
    _dragStartPointer = *pointer;
    _dragStartContentMin = ContentBounds().Min();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const std::optional<Vector2> pointer = PointerInView(eventData.position);
    const RectTransform* view = ViewRect();
    if (!_dragging || !pointer || view == nullptr) return;
    const Rect viewBounds = view->GetRect();
    const Rect content = ContentBounds();
    // Measured from the stored start rather than from the last event, so movement cut off by the
    // limits below does not build up as drift.
    Vector2 wantedMin = _dragStartContentMin + (*pointer - _dragStartPointer);
    const bool scrolls[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        float& wanted = axis == 0 ? wantedMin.x : wantedMin.y;
        const float current = Component2(content.Min(), axis);
        if (!scrolls[axis]) {
            // Wanting the current place makes the move on this axis zero.
            wanted = current;
            continue;
        }
        const float size = Component2(content.Size(), axis);
        const float viewMin = Component2(viewBounds.Min(), axis);
        const float viewMax = Component2(viewBounds.Max(), axis);
        if (size <= viewMax - viewMin) {
            // Y grows upwards, so aligning the top edges means counting down from the viewport's
            // maximum: size 40 in 0 to 100 starts at 60.
            wanted = axis == 0 ? viewMin : viewMax - size;  // at the top-left
        } else {
            // For content of size 300 in a viewport from 0 to 100 the start stays within -200 to
            // 0, so neither end of the content comes inside the viewport.
            wanted = std::fmin(viewMin, std::fmax(viewMax - size, wanted));
        }
    }
    MoveContent(wantedMin - content.Min());
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

}  // namespace engine
