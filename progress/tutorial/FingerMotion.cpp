/*
 * Turns a clock time into a finger pose and keeps no state. The time is wrapped into a cycle, a
 * sine arc gives the distance, and one direction table serves both motions.
 */
#include "progress/tutorial/FingerMotion.h"

#include <cmath>
#include <numbers>

namespace {

using eFtueFingerDirection = GameDefines::eFtueFingerDirection;

// x repeated into [0, 1).
double Repeat01(double x) { return x - std::floor(x); }

FingerMotion::Pose Offset(eFtueFingerDirection direction, float m, float a) {
    const float d = m * a;
    switch (direction) {
        case eFtueFingerDirection::REGULAR: return {{10 * d, -25 * d}, 0};
        case eFtueFingerDirection::POINT_L: return {{25 * d, 0}, 90};
        case eFtueFingerDirection::POINT_R: return {{-25 * d, 0}, 270};
        case eFtueFingerDirection::POINT_DL: return {{20 * d, 20 * d}, 135};
        case eFtueFingerDirection::POINT_UL: return {{20 * d, -20 * d}, 30};
        case eFtueFingerDirection::POINT_DR: return {{-20 * d, 20 * d}, 220};
        case eFtueFingerDirection::POINT_UR: return {{-20 * d, -20 * d}, 310};
    }
    return {};
}

}  // namespace

FingerMotion::Pose FingerMotion::Tap(double seconds, eFtueFingerDirection direction) {
    const double r = Repeat01(seconds);
    // Full distance at the start of a cycle, none halfway: at r = 0.5 the sine is 1 and a is 0,
    // which falls inside the pressed span.
    const auto a = static_cast<float>(1.0 - std::sin(std::numbers::pi * r));
    Pose pose = Offset(direction, 1, a);
    pose.pressed = r > 0.2 && r < 0.6;
    return pose;
}

FingerMotion::Pose FingerMotion::Point(double seconds, eFtueFingerDirection direction) {
    const double r = Repeat01(2.0 * seconds);
    // The reverse of a tap, resting at both ends: at 0.25 s r is 0.5 and a is 1, so POINT_L shifts
    // by 25 * 2 = 50.
    const auto a = static_cast<float>(std::sin(std::numbers::pi * r));
    return Offset(direction, 2, a);
}
