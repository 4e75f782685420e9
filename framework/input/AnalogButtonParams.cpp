/*
 * Rebuilds each curve from the source's keys instead of assigning the curve object itself.
 */
#include "framework/input/AnalogButtonParams.h"

namespace BraskEngine {

void AnalogButtonParams::CopyFrom(const AnalogButtonParams& src) {
    _downTime = src._downTime;
    _upTime = src._upTime;
    _downCurve = engine::AnimationCurve(src._downCurve.Keys());
    _upCurve = engine::AnimationCurve(src._upCurve.Keys());
}

}  // namespace BraskEngine
