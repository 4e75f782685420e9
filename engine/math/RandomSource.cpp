/*
 * Turns a seed into a repeatable sequence of 32-bit outputs and shapes those into integers,
 * floats, points and rotations. Every draw goes through NextBits, which advances the four-word
 * state that InitState fills. The rejection loops use a varying number of outputs, so changing how
 * many draws a method makes, or their order, shifts all later results for the same seed.
 */
#include "engine/math/RandomSource.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

namespace {

// Advances state by reference, so consecutive calls on one variable give different words.
uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t RotateLeft(uint32_t value, int shift) { return (value << shift) | (value >> (32 - shift)); }

// Below this squared length a point inside the ball is too short to give a direction.
constexpr float MIN_DIRECTION_SQR_LENGTH = 1e-6f;

}  // namespace

void RandomSource::InitState(int seed) {
    // Going through uint32_t keeps a negative seed from sign-extending: -1 becomes
    // 0x00000000FFFFFFFF.
    uint64_t mix = static_cast<uint32_t>(seed);
    const uint64_t first = SplitMix64(mix);
    const uint64_t second = SplitMix64(mix);
    _state = {static_cast<uint32_t>(first), static_cast<uint32_t>(first >> 32), static_cast<uint32_t>(second),
              static_cast<uint32_t>(second >> 32)};
    if (_state == std::array<uint32_t, 4>{}) _state[0] = 1;  // the one state the generator cannot leave
}

uint32_t RandomSource::NextBits() {
    // The result comes from the state before this step changes it.
    const uint32_t result = RotateLeft(_state[1] * 5, 7) * 9;
    // Saved now because _state[1] is overwritten before t is used.
    const uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 11);
    return result;
}

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    // Lemire's multiply-and-reject: exactly uniform over the span.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    uint64_t product = static_cast<uint64_t>(NextBits()) * span;
    if (static_cast<uint32_t>(product) < span) {
        // This is 2^32 mod span, the number of low halves to reject so that each result keeps
        // equally many products. For span 6 it is 4. The outer test skips this division for most
        // draws, since the threshold is always below span.
        const uint32_t threshold = (0u - span) % span;
        while (static_cast<uint32_t>(product) < threshold) product = static_cast<uint64_t>(NextBits()) * span;
    }
    // The high half lies in [0, span); adding in 64 bits avoids overflow when the range is wider
    // than an int.
    return static_cast<int>(min + static_cast<int64_t>(product >> 32));
}

float RandomSource::Range(float min, float max) {
    const float t = Value();
    // Exact at both ends; the clamp keeps rounding in between from stepping outside.
    return Mathf::Clamp(min * (1.0f - t) + max * t, std::fmin(min, max), std::fmax(min, max));
}

Vector2 RandomSource::InsideUnitCircle() {
    while (true) {
        // Braces evaluate left to right, so x takes the first draw on every compiler. About 79% of
        // points (pi/4) are accepted.
        const Vector2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.SqrMagnitude() <= 1.0f) return point;
    }
}

Vector3 RandomSource::InsideUnitSphere() {
    while (true) {
        // About 52% of points (pi/6) are accepted.
        const Vector3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.SqrMagnitude() <= 1.0f) return point;
    }
}

Vector3 RandomSource::OnUnitSphere() {
    while (true) {
        const Vector3 point = InsideUnitSphere();
        const float sqrLength = point.SqrMagnitude();
        // Points within 0.001 of the centre are redrawn, which also rules out dividing by zero.
        if (sqrLength > MIN_DIRECTION_SQR_LENGTH) return point / std::sqrt(sqrLength);
    }
}

Quaternion RandomSource::RotationUniform() {
    // Shoemake's subgroup algorithm: three uniform numbers give a uniform unit quaternion.
    const float u1 = Value();
    // Separate statements fix the order of the draws.
    const float angle2 = 2.0f * Mathf::PI * Value();
    const float angle3 = 2.0f * Mathf::PI * Value();
    // The squares of low and high add up to 1, which gives the quaternion unit length before
    // rounding.
    const float low = std::sqrt(1.0f - u1);
    const float high = std::sqrt(u1);
    return Quaternion::Normalize(
        {low * std::sin(angle2), low * std::cos(angle2), high * std::sin(angle3), high * std::cos(angle3)});
}

}  // namespace engine
