/*
 * Cuts one axis of an image into spans that pair a part of the rectangle with a part of the
 * picture. The start edge comes first, then the middle, stretched or tiled, then the end edge.
 */
#include "engine/ui/widgets/ImageSlices.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<ImageSpan> ImageSlices::Spans(ImageType type, float length, float pictureLength, float borderStart,
                                          float borderEnd) {
    const bool keepsEdges = type == ImageType::Sliced || type == ImageType::Tiled;
    // The negated comparisons also catch NaN. The default span shows the whole picture over the
    // whole rectangle.
    if (!keepsEdges || !(length > 0.0f) || !(pictureLength > 0.0f)) return {ImageSpan{}};
    // Edges shrink alike when they do not fit the rectangle.
    const float edges = borderStart + borderEnd;
    // Borders of 20 and 20 on a length of 30 shrink by 0.75 to 15 each, so start and end meet at
    // 0.5 and no middle is left.
    const float shrink = edges > length ? length / edges : 1.0f;
    const float start = borderStart * shrink / length;
    const float end = 1.0f - borderEnd * shrink / length;
    const float pictureStart = borderStart / pictureLength;
    const float pictureEnd = 1.0f - borderEnd / pictureLength;

    std::vector<ImageSpan> spans;
    if (start > 0.0f) spans.push_back({0.0f, start, 0.0f, pictureStart});
    const float middle = end - start;                     // of the rectangle
    const float tile = (pictureLength - edges) / length;  // the picture's middle, as a part of the rectangle
    if (middle > 0.0f) {
        if (type == ImageType::Sliced || !(tile > 0.0f)) {
            spans.push_back({start, end, pictureStart, pictureEnd});
        } else {
            // The small subtraction stops a rounding error from adding a sliver: a quotient of
            // 4.00001 gives 4 tiles, not 5.
            const float repeats = std::ceil(middle / tile - 1e-4f);
            const int count = repeats < static_cast<float>(MAX_TILES) ? static_cast<int>(repeats) : MAX_TILES;
            const float step = std::max(tile, middle / static_cast<float>(MAX_TILES));
            for (int i = 0; i < count; ++i) {
                const float from = start + step * static_cast<float>(i);
                // The last tile stops exactly at the end edge and shows a matching share of the
                // picture: a middle of 0.5 with tiles of 0.2 ends in half a tile.
                const float to = i + 1 < count ? from + step : end;
                spans.push_back(
                    {from, to, pictureStart, pictureStart + (pictureEnd - pictureStart) * (to - from) / step});
            }
        }
    }
    if (end < 1.0f) spans.push_back({end, 1.0f, pictureEnd, 1.0f});
    return spans;
}

}  // namespace engine
