#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>

namespace engine {

// A seedable stream of uniform random numbers, the same for a seed on every platform and standard
// library. The generator is xoshiro128** (32-bit output); a seed fills its state through
// splitmix64. Float draws take the top 24 bits of one output (see UnitValueFromBits).
//   RandomSource random(42);  int die = random.Range(1, 7);  float f = random.Range(-1.0f, 1.0f);
class RandomSource {
public:
    explicit RandomSource(int seed) { InitState(seed); }

    // Restarts the stream: the same seed gives the same draws again.
    void InitState(int seed);

    // The next 32 raw bits.
    uint32_t NextBits();
    // Uniform in [0, 1], both ends included.
    float Value() { return UnitValueFromBits(NextBits()); }
    // Uniform whole number in [min, max): max is never drawn. When max <= min the answer is min
    // and nothing is drawn.
    int Range(int min, int max);
    // Uniform in [min, max], both ends included (min > max draws from [max, min]).
    float Range(float min, float max);
    // Uniform inside the unit disc or ball (length <= 1), by rejection from the square or cube.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    // Uniform on the unit sphere.
    Vector3 OnUnitSphere();
    // Uniform over all rotations.
    Quaternion RotationUniform();

    // The float mapping of every draw: the top 24 bits b of the output give b / (2^24 - 1), so
    // both 0 and 1 are reachable and every value is exactly representable before the division.
    static float UnitValueFromBits(uint32_t bits) {
        return static_cast<float>(bits >> 8) / static_cast<float>((1u << 24) - 1u);
    }

private:
    std::array<uint32_t, 4> _state{};
};

}  // namespace engine
