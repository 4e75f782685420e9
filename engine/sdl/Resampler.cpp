/*
 * Changes the speed and pitch of interleaved samples by stepping through the frames at the pitch's
 * magnitude and interpolating linearly between neighbours. An incomplete last frame is ignored.
 */
#include "engine/sdl/Resampler.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

std::vector<Sint16> Resampler::Resample(std::span<const Sint16> samples, int channels, float pitch) {
    if (channels <= 0) return {};
    const auto width = static_cast<size_t>(channels);
    const size_t frames = samples.size() / width;
    if (frames == 0) return {};
    const double step = std::max(static_cast<double>(std::fabs(pitch)), static_cast<double>(MIN_PITCH));
    // 100 frames at pitch 1.5 give 67; the small subtraction stops rounding noise in a whole
    // quotient from adding a frame.
    const auto length = static_cast<size_t>(std::ceil(static_cast<double>(frames) / step - 1e-9));
    std::vector<Sint16> result(length * width);
    for (size_t frame = 0; frame < length; ++frame) {
        const double at = static_cast<double>(frame) * step;
        const size_t before = std::min(static_cast<size_t>(at), frames - 1);
        // Past the last frame both neighbours are that frame, so the tail holds its value instead
        // of reading beyond the input.
        const size_t after = std::min(before + 1, frames - 1);
        const double weight = at - static_cast<double>(before);
        for (size_t channel = 0; channel < width; ++channel) {
            const double a = samples[before * width + channel];
            const double b = samples[after * width + channel];
            result[frame * width + channel] = static_cast<Sint16>(std::lround(a + (b - a) * weight));
        }
    }
    return result;
}

}  // namespace engine::sdl
