#pragma once

#include "framework/input/AnalogButtonParams.h"

namespace BraskEngine {

// The travel of an analog button: 0 (fully up) to 1 (fully down), moving down while held and up while
// released at the speeds of its parameters; the value is the held or the released curve at the travel.
class AnalogButtonCore {
public:
    float _pValue() const;
    void SetParams(const AnalogButtonParams& params) { _params.CopyFrom(params); }
    void SetFullyUp();
    void Update(bool buttonDown, float dt);

    float _pCurrTime() const { return _currTime; }

private:
    AnalogButtonParams _params;
    bool _buttonDown = false;
    float _currTime = 0.0f;
};

}  // namespace BraskEngine
