#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace soundsynth {

constexpr int SAMPLE_RATE = 22050;
// The longest sound written: a music clip is a phrase of this length that repeats while its clip plays.
constexpr float MAX_SECONDS = 8.0f;

// The sound of a clip, by its name: a shape per kind (interface blips, coin and gem chimes, explosions
// and other noises, loops, music phrases), pitched by the name so that every clip sounds distinct, and as
// long as the clip (at most MAX_SECONDS; at least 50 ms). Mono 16-bit samples at SAMPLE_RATE.
std::vector<int16_t> Synthesize(std::string_view name, double seconds);

// Writes samples as a mono 16-bit PCM WAV file; false when it cannot.
bool WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples);

// Whether a clip name can be a file name in the output folder (no folder parts, no hidden file).
bool IsSafeName(std::string_view name);

}  // namespace soundsynth
