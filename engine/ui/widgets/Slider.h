#pragma once

#include "engine/core/EnumNames.h"
#include "engine/ui/events/UiEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENGINE_ENUM_NAMES(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

// A value between a minimum and a maximum (whole numbers only, when set). Pressing or dragging on the
// slider's rectangle while interactable sets the value from the pointer's place along the direction.
// Every change raises the value event with the new value (bound calls that take a float receive it).
// Data fields: "interactable", "minValue", "maxValue", "wholeNumbers", "value", "direction",
// "onValueChanged".
class Slider : public Selectable, public IDragHandler {
    ENGINE_TYPE(Slider, Selectable)
public:
    Slider() = default;
    static void Describe(TypeBuilder<Slider>& type);

    float GetMinValue() const { return _minValue; }
    void SetMinValue(float value);
    float GetMaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool GetWholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    SliderDirection GetDirection() const { return _direction; }
    void SetDirection(SliderDirection direction) { _direction = direction; }

    // The value, clamped to the range (and rounded with whole numbers).
    float GetValue() const { return Clamped(_value); }
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { _value = Clamped(value); }
    // The value's place in the range, 0..1.
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);
    UiEvent<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    float Clamped(float value) const;
    void SetFromPointer(const PointerEventData& eventData);

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    SliderDirection _direction = SliderDirection::LeftToRight;
    UiEvent<float> _onValueChanged;
};

}  // namespace engine
