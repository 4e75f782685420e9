/*
 * Moves a travel between 0 and 1 and evaluates the held or released curve at it.
 */
#include "framework/input/AnalogButtonCore.h"

#include <algorithm>

namespace BraskEngine {

float AnalogButtonCore::_pValue() const {
    return _buttonDown ? _params._pDownCurve().Evaluate(_currTime) : _params._pUpCurve().Evaluate(_currTime);
}

void AnalogButtonCore::SetFullyUp() {
    _buttonDown = false;
    _currTime = 0.0f;
}

void AnalogButtonCore::Update(bool buttonDown, float dt) {
    _buttonDown = buttonDown;
    if (buttonDown) {
        // With a down time of 0.5 s, a step of 0.1 s adds 0.2 to the travel.
        _currTime = _params._pDownTime() > 0.0f ? std::min(_currTime + dt / _params._pDownTime(), 1.0f) : 1.0f;
    } else {
        _currTime = _params._pUpTime() > 0.0f ? std::max(_currTime - dt / _params._pUpTime(), 0.0f) : 0.0f;
    }
}

}  // namespace BraskEngine
