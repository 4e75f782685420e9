/*
 * Checks Resampler on small 16-bit sample lists with exact expected output, covering length,
 * interpolation, channel order and the limits of pitch and input.
 */
#include "engine/sdl/Resampler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::sdl::Resampler;

TEST(ResamplerTests, ASoundLastsItsLengthDividedByThePitch) {
    const std::vector<Sint16> ramp{0, 100, 200, 300, 400, 500, 600, 700};  // mono, 8 frames
    struct Case {
        float pitch;
        std::vector<Sint16> result;
    };
    // At pitch 3, 8 frames give 3, taken from frames 0, 3 and 6. At 0.5 they give 16, with
    // midpoints between neighbours; the last 700 repeats because no later frame exists to blend
    // with.
    const std::vector<Case> cases{
        {1.0f, ramp},
        {2.0f, {0, 200, 400, 600}},
        {-2.0f, {0, 200, 400, 600}},  // a negative pitch plays by its size
        {3.0f, {0, 300, 600}},
        {0.5f, {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        EXPECT_EQ(Resampler::Resample(ramp, 1, c.pitch), c.result);
    }
}

TEST(ResamplerTests, ChannelsStayApartAndTinyPitchesAreHeldToTheSmallestOne) {
    // Four interleaved frames, so pitch 2 keeps the pairs of frames 0 and 2.
    const std::vector<Sint16> stereo{0, -10, 100, -20, 200, -30, 300, -40};
    EXPECT_EQ(Resampler::Resample(stereo, 2, 2.0f), (std::vector<Sint16>{0, -10, 200, -30}));
    EXPECT_EQ(Resampler::Resample(stereo, 2, 0.0f).size(), Resampler::Resample(stereo, 2, Resampler::MIN_PITCH).size());
    EXPECT_EQ(Resampler::Resample(stereo, 2, 0.0f).size(), static_cast<size_t>(4 / Resampler::MIN_PITCH) * 2);
    EXPECT_TRUE(Resampler::Resample({}, 2, 1.0f).empty());
    EXPECT_TRUE(Resampler::Resample(stereo, 0, 1.0f).empty());
}

}  // namespace
