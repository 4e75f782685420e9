/*
 * Two tests: the first calls Synthesize in memory and compares sample counts and contents, the
 * second takes samples through WriteWav into a temporary folder and loads the file back with SDL.
 * The second also runs IsSafeName over accepted and refused names.
 */
#include "tests/support/TempFolder.h"
#include "tools/soundsynth/Synth.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The build's sound synthesizer: a sound per clip name, as long as its clip within bounds, written as WAV
// files that SDL reads, and only under names that stay inside the output folder.

namespace {

using soundsynth::MAX_SECONDS;
using soundsynth::SAMPLE_RATE;

TEST(SoundSynthTests, ASoundIsAsLongAsItsClipWithinBoundsAndDiffersByName) {
    struct Case {
        double seconds;
        double expected;
    };
    // Zero, a negative length and NaN all come out at the 0.05 second floor. NaN needs its own
    // case because every ordering comparison with it is false, so a plain clamp would let it
    // through.
    const std::vector<Case> cases{
        {0.4, 0.4},  {120.0, MAX_SECONDS},  // a music clip: a phrase that repeats
        {0.0, 0.05}, {-3.0, 0.05},         {std::numeric_limits<double>::quiet_NaN(), 0.05}, {1e300, MAX_SECONDS},
    };
    for (const Case& c : cases) {
        const std::vector<int16_t> samples = soundsynth::Synthesize("GUI_SELECT", c.seconds);
        EXPECT_EQ(samples.size(), static_cast<size_t>(c.expected * SAMPLE_RATE)) << c.seconds;
    }
    const std::vector<int16_t> select = soundsynth::Synthesize("GUI_SELECT", 0.4);
    EXPECT_NE(select, soundsynth::Synthesize("GUI_BACK", 0.4));
    EXPECT_EQ(select, soundsynth::Synthesize("GUI_SELECT", 0.4)) << "every build writes the same sound";
    int loudest = 0;
    // Each sample is widened to int first, where the magnitude of -32768 fits.
    for (const int16_t sample : select) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    EXPECT_GT(loudest, 1000) << "it is heard";
}

TEST(SoundSynthTests, WrittenSoundsReadBackAndOnlyPlainNamesAreFileNames) {
    const testing_support::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "COIN_COLLECT1.wav";
    const std::vector<int16_t> samples = soundsynth::Synthesize("COIN_COLLECT1", 0.4);
    ASSERT_TRUE(soundsynth::WriteWav(file, samples));
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(file.string().c_str(), &format, &buffer, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(format.freq, SAMPLE_RATE);
    EXPECT_EQ(format.channels, 1);
    // SDL reports the length in bytes, two for each 16-bit mono sample.
    EXPECT_EQ(length, samples.size() * 2);
    SDL_FreeWAV(buffer);

    for (const std::string_view name : {"GUI_SELECT", "MUSIC_FRONTEND", "a b"}) {
        EXPECT_TRUE(soundsynth::IsSafeName(name));
    }
    // The explicit length of 5 keeps the embedded null and the x after it; without it the string
    // would end at "nul", an ordinary name.
    const std::vector<std::string> unsafe{
        "", "../escape", "sub/clip", "back\\slash", ".hidden", std::string("nul\0x", 5)};
    for (const std::string& name : unsafe) EXPECT_FALSE(soundsynth::IsSafeName(name)) << name;
}

}  // namespace
