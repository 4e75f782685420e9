/*
 * Samples both axes, derives four pressed flags, then raises an event for each flag that changed
 * since the previous update.
 */
#include "framework/input/AnalogDpad.h"

#include "engine/input/Input.h"

#include <utility>

namespace BraskEngine {

AnalogDpad::AnalogDpad(std::string horzAxis, std::string vertAxis, float pressValueThreshold)
    : _horzAxis(std::move(horzAxis)), _vertAxis(std::move(vertAxis)), _pressValueThreshold(pressValueThreshold) {}

void AnalogDpad::OnUpdate() {
    // Must run before the new flags are computed, or every edge would be lost.
    _wasPressedUp = _isPressedUp;
    _wasPressedDown = _isPressedDown;
    _wasPressedLeft = _isPressedLeft;
    _wasPressedRight = _isPressedRight;
    const float h = engine::Input::GetAxis(_horzAxis);
    const float v = engine::Input::GetAxis(_vertAxis);
    const float t = _pressValueThreshold;
    _isPressedDown = v <= -t;
    _isPressedLeft = h <= -t;
    _isPressedUp = v >= t;
    _isPressedRight = h >= t;
    // All four flags are already up to date here, so a handler for one direction sees the current
    // state of the others.
    RaiseEdge(_isPressedUp, _wasPressedUp, _onJustPressedUp, _onJustReleasedUp);
    RaiseEdge(_isPressedDown, _wasPressedDown, _onJustPressedDown, _onJustReleasedDown);
    RaiseEdge(_isPressedLeft, _wasPressedLeft, _onJustPressedLeft, _onJustReleasedLeft);
    RaiseEdge(_isPressedRight, _wasPressedRight, _onJustPressedRight, _onJustReleasedRight);
}

void AnalogDpad::RaiseEdge(bool pressed, bool wasPressed, const engine::Event<>& onPressed,
                           const engine::Event<>& onReleased) {
    // A direction that stays held or stays released raises nothing.
    if (pressed && !wasPressed) onPressed.Raise();
    if (!pressed && wasPressed) onReleased.Raise();
}

}  // namespace BraskEngine
