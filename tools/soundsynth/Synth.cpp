/*
 * Makes a sound from a clip's name and writes samples out as a WAV file. Synthesize hashes the
 * name once; the hash sets pitch, noise seed and melody, while words found in the name choose the
 * shape of the sound. Every shape then passes through the same fade, limit and scaling. The
 * generator's state is local to the call, so the same name and length give the same samples within
 * a run.
 */
#include "tools/soundsynth/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

namespace soundsynth {

namespace {

constexpr double TAU = 6.283185307179586;

// A tiny deterministic noise source (xorshift), so that every build writes the same files.
class Noise {
public:
    // Zero is a fixed point of the shifts and would give the same value forever, so it is replaced
    // by 1.
    explicit Noise(uint32_t seed) : _state(seed != 0 ? seed : 1) {}
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<double>(_state) / 4294967295.0 * 2.0 - 1.0;
    }

private:
    uint32_t _state;
};

bool Contains(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

double Tone(double frequency, double t) { return std::sin(TAU * frequency * t); }

// A pentatonic phrase that repeats: the notes are chosen by the name.
double Music(size_t hash, double t) {
    static constexpr std::array<double, 5> SCALE{1.0, 9.0 / 8.0, 5.0 / 4.0, 3.0 / 2.0, 5.0 / 3.0};
    // One of five roots, 196 to 274.4 Hz in steps of 19.6.
    const double root = 196.0 * (1.0 + static_cast<double>(hash % 5) / 10.0);
    const double beat = 0.25 + static_cast<double>(hash % 3) * 0.05;
    const auto step = static_cast<size_t>(t / beat);
    const double inNote = t - static_cast<double>(step) * beat;
    // Each step shifts the hash one bit further to choose a note. Steps 0 to 7 play at the base
    // octave and 8 to 15 an octave up, then the pattern repeats: with a beat of 0.25 s, t = 2.1 is
    // step 8, 0.1 s into its note, and the phrase lasts 4 s.
    const double note = root * SCALE[(hash >> (step % 16)) % SCALE.size()] * ((step / 8) % 2 == 0 ? 1.0 : 2.0);
    const double envelope = std::exp(-inNote * 6.0);
    const double bass = 0.3 * Tone(root / 2.0, t) * (0.6 + 0.4 * std::cos(TAU * t / (beat * 4.0)));
    return 0.5 * envelope * (Tone(note, t) + 0.3 * Tone(note * 2.0, t)) + bass;
}

}  // namespace

bool IsSafeName(std::string_view name) {
    // Refusing a leading dot also rules out "." and "..".
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::vector<int16_t> Synthesize(std::string_view name, double seconds) {
    // A NaN would pass through the clamp unchanged, so lengths that are not finite become 0 first
    // and end up as 0.05 s.
    const double length = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.05, static_cast<double>(MAX_SECONDS));
    const size_t hash = std::hash<std::string_view>{}(name);
    const double pitch = 330.0 + static_cast<double>(hash % 24) * 25.0;
    const bool music = name.substr(0, 6) == "MUSIC_";
    const bool loop = Contains(name, "LOOP");
    // The branches below test music, noise, chime and loop in that order, so a name with both SAW
    // and LOOP is noise, and the loop flag only keeps its level steady.
    const bool noisy = Contains(name, "EXPLOSION") || Contains(name, "AVALANCHE") || Contains(name, "DESTROY") ||
                       Contains(name, "CRACK") || Contains(name, "FIRE") || Contains(name, "SAW");
    const bool chime = Contains(name, "COIN") || Contains(name, "GEM") || Contains(name, "UNLOCK");
    Noise noise(static_cast<uint32_t>(hash));
    const auto count = static_cast<size_t>(length * SAMPLE_RATE);
    std::vector<int16_t> samples(count);
    double low = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double left = length - t;
        double value = 0.0;
        if (music) {
            value = Music(hash, t);
        } else if (noisy) {
            // A low-pass filter: `low` moves 5 to 27.5 percent of the way to each new noise value,
            // so it must persist between samples. A smaller share sounds duller.
            low += (noise.Next() - low) * (0.05 + static_cast<double>(hash % 10) / 40.0);
            value = low * 3.0 * (loop ? 0.6 : std::exp(-t * 5.0 / length));
        } else if (chime) {
            // Two notes, the second a fifth above the first, starting at 40 percent of the length.
            const double note = t < length * 0.4 ? pitch * 2.0 : pitch * 3.0;
            value = Tone(note, t) * std::exp(-t * 8.0) + 0.3 * Tone(note * 2.0, t) * std::exp(-t * 12.0);
        } else if (loop) {
            value = 0.5 * Tone(pitch / 2.0, t) * (0.7 + 0.3 * Tone(3.0, t));
        } else {
            // The phase is sweep times t, so the frequency heard climbs from pitch to twice pitch,
            // not to 1.5 times.
            const double sweep = pitch * (1.0 + 0.5 * t / length);
            value = Tone(sweep, t) * std::exp(-t * 10.0 / length);
        }
        // Short fades at both ends, so that nothing clicks.
        const double fade = std::min({1.0, t / 0.005, left / 0.005});
        // Limiting before the cast keeps the value within 16 bits; the peak is 19660.
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(value * fade, -1.0, 1.0) * 0.6 * 32767.0));
    }
    return samples;
}

bool WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
    const auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFFU));
    };
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data chunk's header make 36.
    put(36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(SAMPLE_RATE, 4);
    // Bytes per second, then bytes per sample frame and bits per sample; all three must change
    // together with the sample format.
    put(SAMPLE_RATE * 2, 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(dataBytes, 4);
    for (const int16_t sample : samples) put(static_cast<uint16_t>(sample), 2);
    return static_cast<bool>(out);
}

}  // namespace soundsynth
