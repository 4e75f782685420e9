#include "engine/math/PerlinNoise.h"

#include "engine/math/Mathf.h"
#include "engine/math/RandomSource.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// The lattice hash: a fixed shuffle of 0..255, repeated once so that p[p[i] + j] needs no wrap.
constexpr int PERMUTATION_SEED = 0x5EED;

const std::array<int, 512>& Permutation() {
    static const std::array<int, 512> table = [] {
        std::array<int, 512> values{};
        for (int i = 0; i < 256; ++i) values[i] = i;
        RandomSource shuffle(PERMUTATION_SEED);
        for (int i = 255; i > 0; --i) std::swap(values[i], values[shuffle.Range(0, i + 1)]);
        for (int i = 0; i < 256; ++i) values[256 + i] = values[i];
        return values;
    }();
    return table;
}

// The lattice cell of a whole number, 0..255, without overflowing an int for huge coordinates.
int LatticeCell(double whole) { return static_cast<int>(whole - 256.0 * std::floor(whole / 256.0)); }

// 6t^5 - 15t^4 + 10t^3: zero first and second derivatives at 0 and 1.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of the offset with one of eight gradients picked by the hash.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const double floorX = std::floor(static_cast<double>(x));
    const double floorY = std::floor(static_cast<double>(y));
    const int cellX = LatticeCell(floorX);
    const int cellY = LatticeCell(floorY);
    const float fx = static_cast<float>(x - floorX);
    const float fy = static_cast<float>(y - floorY);
    const float u = Fade(fx);
    const float v = Fade(fy);

    const std::array<int, 512>& p = Permutation();
    const int left = p[cellX];
    const int right = p[cellX + 1];
    const float bottom =
        Mathf::LerpUnclamped(Gradient(p[left + cellY], fx, fy), Gradient(p[right + cellY], fx - 1.0f, fy), u);
    const float top = Mathf::LerpUnclamped(Gradient(p[left + cellY + 1], fx, fy - 1.0f),
                                           Gradient(p[right + cellY + 1], fx - 1.0f, fy - 1.0f), u);
    // The raw noise lies in [-1, 1] for these gradients; the clamp only guards rounding.
    return Mathf::Clamp01(Mathf::LerpUnclamped(bottom, top, v) * 0.5f + 0.5f);
}

}  // namespace engine
