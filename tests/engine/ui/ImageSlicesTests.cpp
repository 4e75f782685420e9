/*
 * Checks how one axis of an image is cut into spans, each pairing a stretch of the rectangle with
 * a stretch of the picture, both as fractions from 0 to 1. A table covers the image types, borders
 * and degenerate sizes, and a second test covers the cap on repeated tiles. The comparison and
 * printing helpers sit in the engine namespace so that the standard library and the test framework
 * find them through the span type.
 */
#include "engine/ui/widgets/ImageSlices.h"

#include <gtest/gtest.h>

#include <vector>

#include <cmath>
#include <ostream>

namespace engine {

// Near enough: the spans are fractions worked out in floats.
bool operator==(const ImageSpan& a, const ImageSpan& b) {
    const auto near = [](float x, float y) { return std::abs(x - y) < 1e-5f; };
    return near(a.from, b.from) && near(a.to, b.to) && near(a.pictureFrom, b.pictureFrom) &&
           near(a.pictureTo, b.pictureTo);
}

void PrintTo(const ImageSpan& span, std::ostream* out) {
    *out << "[" << span.from << ".." << span.to << " shows " << span.pictureFrom << ".." << span.pictureTo << "]";
}

}  // namespace engine

namespace {

using engine::ImageSlices;
using engine::ImageSpan;
using engine::ImageType;

TEST(ImageSlicesTests, SpansKeepEdgesStretchOrRepeatTheMiddle) {
    struct Case {
        const char* what;
        ImageType type;
        // Length, picture and both borders share one unit; only the resulting spans are fractions.
        float length;
        float picture;
        float borderStart;
        float borderEnd;
        std::vector<ImageSpan> spans;
    };
    // With length 400, picture 100 and borders 20 and 30, the edges end at 20/400 = 0.05 and start
    // at 1 - 30/400 = 0.925. At length 25 the borders' total of 50 is halved to 10 and 15, so they
    // meet at 10/25 = 0.4 and no middle span is left. Tiling 200 with borders of 25 leaves 150 for
    // a 50-long middle: three repeats, each 0.25 of the length.
    const std::vector<Case> cases{
        {"simple stretches the whole picture", ImageType::Simple, 400, 100, 20, 20, {{0, 1, 0, 1}}},
        {"filled too", ImageType::Filled, 400, 100, 20, 20, {{0, 1, 0, 1}}},
        {"sliced without a border", ImageType::Sliced, 400, 100, 0, 0, {{0, 1, 0, 1}}},
        {"sliced keeps its edges",
         ImageType::Sliced,
         400,
         100,
         20,
         30,
         {{0, 0.05f, 0, 0.2f}, {0.05f, 0.925f, 0.2f, 0.7f}, {0.925f, 1, 0.7f, 1}}},
        {"edges longer than the rectangle shrink alike",
         ImageType::Sliced,
         25,
         100,
         20,
         30,
         {{0, 0.4f, 0, 0.2f}, {0.4f, 1, 0.7f, 1}}},
        {"tiled repeats the picture, the last cut short",
         ImageType::Tiled,
         250,
         100,
         0,
         0,
         {{0, 0.4f, 0, 1}, {0.4f, 0.8f, 0, 1}, {0.8f, 1, 0, 0.5f}}},
        {"tiled keeps the edges and repeats the middle",
         ImageType::Tiled,
         200,
         100,
         25,
         25,
         {{0, 0.125f, 0, 0.25f},
          {0.125f, 0.375f, 0.25f, 0.75f},
          {0.375f, 0.625f, 0.25f, 0.75f},
          {0.625f, 0.875f, 0.25f, 0.75f},
          {0.875f, 1, 0.75f, 1}}},
        {"no picture: stretched", ImageType::Tiled, 200, 0, 0, 0, {{0, 1, 0, 1}}},
        {"an empty rectangle: stretched", ImageType::Sliced, 0, 100, 20, 20, {{0, 1, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ImageSlices::Spans(c.type, c.length, c.picture, c.borderStart, c.borderEnd), c.spans);
    }
}

TEST(ImageSlicesTests, ATinyPictureOverAHugeRectangleRepeatsAtMostMaxTilesTimes) {
    // Ten million copies would be needed at natural size. Capped, the tiles must still reach the
    // far end, and the last one shows the whole picture rather than a cut one.
    const std::vector<ImageSpan> spans = ImageSlices::Spans(ImageType::Tiled, 1e7f, 1, 0, 0);
    // Stops the test on a wrong size, since front() and back() need a non-empty list.
    ASSERT_EQ(spans.size(), static_cast<size_t>(ImageSlices::MAX_TILES));
    EXPECT_FLOAT_EQ(spans.front().from, 0);
    EXPECT_NEAR(spans.back().to, 1, 1e-4f);
    EXPECT_FLOAT_EQ(spans.back().pictureTo, 1);
}

}  // namespace
