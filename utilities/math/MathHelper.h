#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string_view>

// The utility layer's math helpers, all on 32-bit floats unless a double form is named: rounding,
// approximate equality, the two-point line, half-life smoothing, a spring step, quadratic roots and
// wrapping (this header); vectors, rotations, boxes and turning circles (MathHelperGeometry.h); closest
// points and the linear-system solver (MathHelperClosestPoints.h, SimEqSolver.h). Nothing is clamped
// unless said so. The forms without a time step read the running engine's scaled frame time.
//   MathHelper::Lerp(0, 0, 1000, 20, 1080) == 21.6f;  MathHelper::Wrap(180.0f, -180.0f, 180.0f) == -180.0f
namespace BraskEngine::MathHelper {

inline constexpr float TAU = 6.2831855f;

// A row of the table of powers of ten that rounding uses instead of a power function.
struct ExponentInfo {
    constexpr ExponentInfo(float exp, float rec) : _exp(exp), _rec(rec) {}
    float _exp;  // 10^d
    float _rec;  // 10^-d
};

// Half away from zero: 1.25 -> 1.3 with one place, -2.5 -> -3 with none. decimalPlaces 0..9, another
// value throws engine::ArgumentOutOfRangeError; a scaled value beyond the int range saturates.
float RoundToPrecision(float n, int decimalPlaces);
// Ties to even, as the standard decimal rounding of doubles: 2.5 -> 2 with no places. decimalPlaces
// 0..15, another value throws engine::ArgumentOutOfRangeError.
double RoundToPrecision(double n, int decimalPlaces);
engine::Vector3 RoundVector3ToPrecision(const engine::Vector3& v, int decimalPlaces);

// |a - b| <= tolerance; for vectors the length of a - b.
bool ApproxEquals(float a, float b, float tolerance);
bool ApproxEquals(engine::Vector2 a, engine::Vector2 b, float tolerance);
bool ApproxEquals(const engine::Vector3& a, const engine::Vector3& b, float tolerance);

// The straight line through (x1, y1) and (x2, y2) at x, not clamped: (y2 - y1) / (x2 - x1) * (x - x1) + y1.
float Lerp(float x1, float y1, float x2, float y2, float x);
double Lerp(double x1, double y1, double x2, double y2, double x);
// Per component y1 + (x - x1) * ((y2 - y1) / (x2 - x1)).
engine::Vector2 LerpVector2(float x1, engine::Vector2 y1, float x2, engine::Vector2 y2, float x);
engine::Vector3 LerpVector3(float x1, const engine::Vector3& y1, float x2, const engine::Vector3& y2, float x);

constexpr float Square(float n) { return n * n; }

// val moved into [closedMin, openMax) by whole range lengths. The float form gives not-a-number for an
// empty range, the integer form val unchanged.
float Wrap(float val, float closedMin, float openMax);
int Wrap(int val, int closedMin, int openMax);
float Wrap01(float val);
// Each component wrapped into [-180, 180) degrees.
engine::Vector3 WrapAngles(const engine::Vector3& angles);

bool IsInOpenRange(float val, float min, float max);
bool IsInClosedRange(float val, float min, float max);
bool IsBetween01(float val);
// Zero lies on neither side.
bool SameSideOfZero(float a, float b);
bool OppositeSidesOfZero(float a, float b);

// The real roots of a t^2 + b t + c = 0: r1 = (-b - s) / 2a, r2 = (s - b) / 2a with s the root of the
// discriminant. False with both roots 0 when a is 0 or the discriminant is negative (or not a number).
bool SolveQuadratic(float a, float b, float c, float& r1, float& r2);

// The fraction of the remaining distance covered in dt when it halves every lambda seconds:
// 1 - 2^(-dt / lambda), 1 when lambda <= 0.
float LambdaDecay(float lambda, float dt);
float LambdaDecay(float value, float lambda, float dt);
// Moves value toward target by LambdaDecay(lambda, dt), clamped to [0, 1] (a negative dt moves nothing).
float LambdaApproach(float value, float target, float lambda, float dt);
engine::Vector2 LambdaApproach(engine::Vector2 value, engine::Vector2 target, float lambda, float dt);
engine::Vector3 LambdaApproach(const engine::Vector3& value, const engine::Vector3& target, float lambda, float dt);
engine::Quaternion LambdaApproach(const engine::Quaternion& value, const engine::Quaternion& target, float lambda,
                                  float dt);
float LambdaApproach(float value, float target, float lambda);
engine::Vector2 LambdaApproach(engine::Vector2 value, engine::Vector2 target, float lambda);
engine::Vector3 LambdaApproach(const engine::Vector3& value, const engine::Vector3& target, float lambda);
engine::Quaternion LambdaApproach(const engine::Quaternion& value, const engine::Quaternion& target, float lambda);

// A cheaper, unclamped LambdaApproach: moves 0.6852006 * dt / lambda of the remaining distance, so it
// overshoots once dt / lambda exceeds about 1.459. The forms on a pointer write the result back. A lambda
// of 0 gives the target (the distance is covered at once) instead of dividing by zero.
float EaseTowards(float value, float to, float lambda, float dt);
void EaseTowards(float* value, float to, float lambda, float dt);
float EaseTowards(float value, float to, float lambda);
void EaseTowards(float* value, float to, float lambda);

// One step of a damped spring with the acceleration (extForce - spring pos - damping vel) / mass held
// over the step; returns the change of the spring's energy 0.5 (spring pos^2 + mass vel^2).
float StepSpring(float& pos, float& vel, float spring, float damping, float extForce, float mass, float dt);

// Logs the error "NaN: " + message when num is not a number or infinite; the vector forms check each
// component with "vec.x: ", "vec.y: ", "vec.z: " before the message.
void CheckNan(float num, std::string_view message);
void CheckNan(engine::Vector2 vec, std::string_view message);
void CheckNan(const engine::Vector3& vec, std::string_view message);

}  // namespace BraskEngine::MathHelper
