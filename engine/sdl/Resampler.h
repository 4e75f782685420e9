#pragma once

#include <SDL2/SDL_stdinc.h>

#include <span>
#include <vector>

namespace engine::sdl {

// Plays 16-bit sound faster or slower by resampling it: at pitch p every frame of the result is the
// sound at p times its index (linear between the two nearest frames of each channel), so the result lasts
// the sound's length divided by p. A negative pitch plays by its size; sizes below MIN_PITCH are held
// to it (so that a result stays a bounded multiple of its sound's size).
class Resampler {
public:
    static constexpr float MIN_PITCH = 0.05f;

    // `samples` holds whole frames of `channels` interleaved samples.
    static std::vector<Sint16> Resample(std::span<const Sint16> samples, int channels, float pitch);
};

}  // namespace engine::sdl
