#pragma once

namespace engine {

// Smooth 2-D gradient noise (improved Perlin noise) in [0, 1]: 0.5 on every whole-number grid
// point, continuous with continuous slope everywhere, the same for the same input on every run.
// Non-finite coordinates give 0.5.
//   float tilt = (PerlinNoise(0.0f, 2.0f * time) - 0.5f) * 25.0f;
float PerlinNoise(float x, float y);

}  // namespace engine
