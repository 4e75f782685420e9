/*
 * Rounds, interpolates, wraps, compares and smooths numbers, and adds a spring step, a quadratic
 * solver and a logger for non-finite values. Many vector forms hand their components to the scalar
 * ones, where the edge cases are settled. Exponential smoothing rests on LambdaDecay, while
 * EaseTowards replaces the power with a straight line. Overloads without a time step fetch the
 * frame time and pass it on.
 */
#include "utilities/math/MathHelper.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace BraskEngine::MathHelper {

namespace {

const std::array<ExponentInfo, 10> _exponents{{
    {1.0f, 1.0f},
    {10.0f, 0.1f},
    {100.0f, 0.01f},
    {1000.0f, 0.001f},
    {10000.0f, 0.0001f},
    {100000.0f, 0.00001f},
    {1000000.0f, 0.000001f},
    {10000000.0f, 0.0000001f},
    {100000000.0f, 0.00000001f},
    {1000000000.0f, 0.000000001f},
}};

// The slope of the straight line 1 + g p that stands in for 0.5^p (not ln 0.5).
const float _halfToPowerGradient = std::bit_cast<float>(uint32_t{0xBF2F694F});

// Powers of ten for the double rounding, exact up to 10^15.
constexpr std::array<double, 16> POWERS_OF_TEN{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// From this magnitude on a double has no decimals left to round.
constexpr double DOUBLE_ROUND_LIMIT = 1e16;

// Matches 0.5^p at p = 0 and falls in a straight line from there: p = 1 gives about 0.315 instead
// of 0.5, and larger p eventually gives negative values.
float HalfToPowerApprox(float p) { return 1.0f + _halfToPowerGradient * p; }

}  // namespace

float RoundToPrecision(float n, int decimalPlaces) {
    if (decimalPlaces < 0 || decimalPlaces >= static_cast<int>(_exponents.size())) {
        throw engine::ArgumentOutOfRangeError("RoundToPrecision rounds to 0 to 9 decimal places, not " +
                                              std::to_string(decimalPlaces));
    }
    const ExponentInfo& e = _exponents[static_cast<size_t>(decimalPlaces)];
    // Half a unit with the sign of n is added before the cut toward zero, which turns truncation
    // into rounding: -2.34 with one place becomes -23.4 - 0.5 = -23.9, then -23, then -2.3.
    const float scaled = e._exp * n + 0.5f * engine::Mathf::Sign(n);
    return e._rec * static_cast<float>(engine::Mathf::TruncateToInt(scaled));
}

double RoundToPrecision(double n, int decimalPlaces) {
    if (decimalPlaces < 0 || decimalPlaces >= static_cast<int>(POWERS_OF_TEN.size())) {
        throw engine::ArgumentOutOfRangeError("RoundToPrecision rounds doubles to 0 to 15 decimal places, not " +
                                              std::to_string(decimalPlaces));
    }
    // The comparison is negated so that NaN is returned here along with infinities and huge
    // values. What passes is below 1e16, so multiplying by at most 1e15 cannot overflow.
    if (!(std::fabs(n) < DOUBLE_ROUND_LIMIT)) return n;
    const double power = POWERS_OF_TEN[static_cast<size_t>(decimalPlaces)];
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return std::nearbyint(n * power) / power;
}

engine::Vector3 RoundVector3ToPrecision(const engine::Vector3& v, int decimalPlaces) {
    return {RoundToPrecision(v.x, decimalPlaces), RoundToPrecision(v.y, decimalPlaces),
            RoundToPrecision(v.z, decimalPlaces)};
}

bool ApproxEquals(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }
bool ApproxEquals(engine::Vector2 a, engine::Vector2 b, float tolerance) { return (a - b).Magnitude() <= tolerance; }
bool ApproxEquals(const engine::Vector3& a, const engine::Vector3& b, float tolerance) {
    return (a - b).Magnitude() <= tolerance;
}

// x1 and x2 must differ, since the slope divides by their distance.
float Lerp(float x1, float y1, float x2, float y2, float x) { return (y2 - y1) / (x2 - x1) * (x - x1) + y1; }
double Lerp(double x1, double y1, double x2, double y2, double x) { return (y2 - y1) / (x2 - x1) * (x - x1) + y1; }

engine::Vector2 LerpVector2(float x1, engine::Vector2 y1, float x2, engine::Vector2 y2, float x) {
    return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

engine::Vector3 LerpVector3(float x1, const engine::Vector3& y1, float x2, const engine::Vector3& y2, float x) {
    return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

float Wrap(float val, float closedMin, float openMax) {
    const float range = openMax - closedMin;
    // fmod keeps the sign of its first argument, so a val below closedMin leaves a negative
    // remainder and needs one more range: -190 in [-180, 180) gives -10, then -190, then 170.
    float r = std::fmod(val - closedMin, range) + closedMin;
    if (r < closedMin) r += range;
    return r;
}

int Wrap(int val, int closedMin, int openMax) {
    // In 64 bits, so that no difference of two ints can overflow.
    const int64_t range = int64_t{openMax} - closedMin;
    // An integer remainder by zero is undefined, so an empty range has to leave before it.
    if (range == 0) return val;
    int64_t r = (int64_t{val} - closedMin) % range + closedMin;
    if (r < closedMin) r += range;
    return static_cast<int>(r);
}

float Wrap01(float val) { return Wrap(val, 0.0f, 1.0f); }

engine::Vector3 WrapAngles(const engine::Vector3& angles) {
    return {Wrap(angles.x, -180.0f, 180.0f), Wrap(angles.y, -180.0f, 180.0f), Wrap(angles.z, -180.0f, 180.0f)};
}

bool IsInOpenRange(float val, float min, float max) { return min < val && val < max; }
bool IsInClosedRange(float val, float min, float max) { return min <= val && val <= max; }
bool IsBetween01(float val) { return IsInOpenRange(val, 0.0f, 1.0f); }
// Both this test and OppositeSidesOfZero fail when either number is zero or NaN, so neither is the
// negation of the other.
bool SameSideOfZero(float a, float b) { return (a < 0.0f && b < 0.0f) || (a > 0.0f && b > 0.0f); }
bool OppositeSidesOfZero(float a, float b) { return (a < 0.0f && b > 0.0f) || (a > 0.0f && b < 0.0f); }

bool SolveQuadratic(float a, float b, float c, float& r1, float& r2) {
    r1 = 0.0f;
    r2 = 0.0f;
    if (a == 0.0f) return false;
    const float d = b * b + a * -4.0f * c;
    if (!(d >= 0.0f)) return false;
    const float s = std::sqrt(d);
    // With a positive a, r1 is the smaller root; a negative a swaps the order. For 1, -3, 2 the
    // discriminant is 1 and the roots are 1 and 2; a discriminant of 0 gives the same root twice.
    r1 = (-b - s) / (a + a);
    r2 = (s - b) / (a + a);
    return true;
}

// The same total time gives the same decay however it is cut into steps, because the remaining
// shares multiply: one half-life leaves 0.5, two leave 0.25, so 0.75 is covered. This keeps
// LambdaApproach independent of the frame rate, apart from rounding.
float LambdaDecay(float lambda, float dt) {
    if (lambda <= 0.0f) return 1.0f;
    return 1.0f - static_cast<float>(std::pow(2.0, static_cast<double>(-dt / lambda)));
}

// Returns the part of value that is lost during dt, not what is left: 10 over two half-lives gives
// 7.5.
float LambdaDecay(float value, float lambda, float dt) { return value * LambdaDecay(lambda, dt); }

float LambdaApproach(float value, float target, float lambda, float dt) {
    return engine::Mathf::Lerp(value, target, LambdaDecay(lambda, dt));
}

engine::Vector2 LambdaApproach(engine::Vector2 value, engine::Vector2 target, float lambda, float dt) {
    return {LambdaApproach(value.x, target.x, lambda, dt), LambdaApproach(value.y, target.y, lambda, dt)};
}

engine::Vector3 LambdaApproach(const engine::Vector3& value, const engine::Vector3& target, float lambda, float dt) {
    return {LambdaApproach(value.x, target.x, lambda, dt), LambdaApproach(value.y, target.y, lambda, dt),
            LambdaApproach(value.z, target.z, lambda, dt)};
}

engine::Quaternion LambdaApproach(const engine::Quaternion& value, const engine::Quaternion& target, float lambda,
                                  float dt) {
    return engine::Quaternion::Lerp(value, target, LambdaDecay(lambda, dt));
}

// The step is one whole frame, so a second call in the same frame moves the value again.
float LambdaApproach(float value, float target, float lambda) {
    return LambdaApproach(value, target, lambda, engine::Time::DeltaTime());
}

engine::Vector2 LambdaApproach(engine::Vector2 value, engine::Vector2 target, float lambda) {
    return LambdaApproach(value, target, lambda, engine::Time::DeltaTime());
}

engine::Vector3 LambdaApproach(const engine::Vector3& value, const engine::Vector3& target, float lambda) {
    return LambdaApproach(value, target, lambda, engine::Time::DeltaTime());
}

engine::Quaternion LambdaApproach(const engine::Quaternion& value, const engine::Quaternion& target, float lambda) {
    return LambdaApproach(value, target, lambda, engine::Time::DeltaTime());
}

float EaseTowards(float value, float to, float lambda, float dt) {
    if (lambda == 0.0f) return to;
    // The line's constant 1 cancels, leaving a move proportional to dt / lambda: from 0 to 10 with
    // a ratio of 0.5 the result is about 3.43. Unlike with LambdaApproach, two half steps do not
    // equal one full step, so the outcome depends on the frame rate.
    return value + (to - value) * (1.0f - HalfToPowerApprox(dt / lambda));
}

void EaseTowards(float* value, float to, float lambda, float dt) {
    if (value == nullptr) throw engine::NullReferenceError("[MathHelper] EaseTowards needs a value to ease");
    *value = EaseTowards(*value, to, lambda, dt);
}

float EaseTowards(float value, float to, float lambda) {
    return EaseTowards(value, to, lambda, engine::Time::DeltaTime());
}

void EaseTowards(float* value, float to, float lambda) { EaseTowards(value, to, lambda, engine::Time::DeltaTime()); }

float StepSpring(float& pos, float& vel, float spring, float damping, float extForce, float mass, float dt) {
    // The starting state is kept because pos and vel are overwritten below, while the energy
    // change needs the old values too. mass must not be 0.
    const float p = pos;
    const float v = vel;
    const float a = (extForce - spring * p - damping * v) / mass;
    pos = p + (v * dt + 0.5f * a * dt * dt);
    vel = v + a * dt;
    return 0.5f * (spring * pos * pos + mass * vel * vel) - 0.5f * (mass * v * v + spring * p * p);
}

void CheckNan(float num, std::string_view message) {
    if (std::isfinite(num)) return;
    engine::Log::Error("NaN: " + std::string(message));
}

// The prefixed text is built before each check, so even a finite vector costs string work, and one
// call can log several errors.
void CheckNan(engine::Vector2 vec, std::string_view message) {
    CheckNan(vec.x, "vec.x: " + std::string(message));
    CheckNan(vec.y, "vec.y: " + std::string(message));
}

void CheckNan(const engine::Vector3& vec, std::string_view message) {
    CheckNan(vec.x, "vec.x: " + std::string(message));
    CheckNan(vec.y, "vec.y: " + std::string(message));
    CheckNan(vec.z, "vec.z: " + std::string(message));
}

}  // namespace BraskEngine::MathHelper
