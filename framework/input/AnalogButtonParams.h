#pragma once

#include "engine/core/TypeBuilder.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathJson.h"

namespace BraskEngine {

// How an analog button travels: seconds from fully up to fully down and back (0 or less: at once), and
// the value along each travel (the curves take the travel, 0 up to 1).
class AnalogButtonParams {
public:
    static constexpr const char* TYPE_NAME = "AnalogButtonParams";
    static void Describe(engine::RecordBuilder<AnalogButtonParams>& type) {
        ENGINE_FIELD(type, _downTime);
        ENGINE_FIELD(type, _downCurve);
        ENGINE_FIELD(type, _upTime);
        ENGINE_FIELD(type, _upCurve);
    }

    // Both times and the keys of both curves.
    void CopyFrom(const AnalogButtonParams& src);

    float _pDownTime() const { return _downTime; }
    void _pDownTime(float downTime) { _downTime = downTime; }
    engine::AnimationCurve& _pDownCurve() { return _downCurve; }
    const engine::AnimationCurve& _pDownCurve() const { return _downCurve; }
    float _pUpTime() const { return _upTime; }
    void _pUpTime(float upTime) { _upTime = upTime; }
    engine::AnimationCurve& _pUpCurve() { return _upCurve; }
    const engine::AnimationCurve& _pUpCurve() const { return _upCurve; }

private:
    float _downTime = 0.0f;
    engine::AnimationCurve _downCurve;
    float _upTime = 0.0f;
    engine::AnimationCurve _upCurve;
};

}  // namespace BraskEngine
