/*
 * Keeps a number between two limits and lets the pointer set it. A press or drag becomes a
 * fraction of the rectangle in SetFromPointer, a value in SetNormalizedValue, and is clamped,
 * stored and announced in SetValue. The setters for the limits and for rounding pass the stored
 * value through SetValue again, so an adjustment they cause is announced too.
 */
#include "engine/ui/widgets/Slider.h"

#include "engine/core/RectTransform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/events/PointerEventData.h"

#include <cmath>

namespace engine {

void Slider::Describe(TypeBuilder<Slider>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _minValue);
    ENGINE_FIELD_UNPREFIXED(type, _maxValue);
    ENGINE_FIELD_UNPREFIXED(type, _wholeNumbers);
    ENGINE_FIELD_UNPREFIXED(type, _value);
    ENGINE_FIELD_UNPREFIXED(type, _direction);
    ENGINE_FIELD_UNPREFIXED(type, _onValueChanged);
}

ENGINE_REGISTER_TYPE(Slider)

float Slider::Clamped(float value) const {
    // Ordering the limits first keeps the clamp valid when the minimum is set above the maximum.
    const float clamped = Mathf::Clamp(value, std::fmin(_minValue, _maxValue), std::fmax(_minValue, _maxValue));
    return _wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::SetMinValue(float value) {
    _minValue = value;
    SetValue(_value);
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

void Slider::SetValue(float value) {
    const float before = _value;
    _value = Clamped(value);
    // The comparison uses the clamped result: asking for 12 when the value already sits at a
    // maximum of 10 raises nothing. The value is stored first, so listeners that read the slider
    // see the new one.
    if (_value != before) _onValueChanged.Invoke(_value);
}

float Slider::GetNormalizedValue() const {
    return _maxValue == _minValue ? 0.0f : Mathf::InverseLerp(_minValue, _maxValue, GetValue());
}

void Slider::SetNormalizedValue(float normalized) {
    // Clamping the fraction holds a pointer dragged past the rectangle at the nearer end. Between
    // 10 and 20, 0.25 gives 12.5 before any rounding.
    SetValue(_minValue + (_maxValue - _minValue) * Mathf::Clamp01(normalized));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) { SetFromPointer(eventData); }

void Slider::SetFromPointer(const PointerEventData& eventData) {
    const auto* rect = ComponentCast<const RectTransform>(&GetTransform());
    if (rect == nullptr || !IsInteractable()) return;
    const std::optional<Vector2> local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *rect, eventData.position, Canvas::EventCameraOf(GetGameObject()));
    if (!local) return;
    const Rect area = rect->GetRect();
    const bool horizontal = _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft;
    const float extent = horizontal ? area.width : area.height;
    if (extent <= 0.0f) return;
    float along = horizontal ? (local->x - area.XMin()) / extent : (local->y - area.YMin()) / extent;
    // The fraction was measured from the left or bottom edge; these directions start at the
    // opposite one, so 0.25 becomes 0.75.
    if (_direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom) along = 1.0f - along;
    SetNormalizedValue(along);
}

}  // namespace engine
