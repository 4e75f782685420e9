#pragma once

#include "engine/ui/widgets/Image.h"

#include <vector>

namespace engine {

// How a picture covers its image's rectangle along one axis: pieces of the rectangle, each showing a
// stretch of the picture. Positions and picture coordinates are fractions 0..1 (of the rectangle's and of
// the picture's length), from the left or the bottom.
struct ImageSpan {
    float from = 0.0f;
    float to = 1.0f;
    float pictureFrom = 0.0f;
    float pictureTo = 1.0f;
};

// The spans along one axis of a rectangle `length` units long, for a picture `pictureLength` pixels long
// whose edges keep `borderStart` and `borderEnd` pixels (a pixel is a unit). Simple and filled images
// stretch the whole picture over the rectangle. Sliced ones keep the edges at their size (both shrunk
// alike where the rectangle is shorter than they are) and stretch the middle between them. Tiled ones keep
// the edges too and repeat the middle at its own size from the start edge, the last repeat cut short; at
// most MAX_TILES repeats, larger ones when more would be needed.
class ImageSlices {
public:
    static constexpr int MAX_TILES = 256;

    static std::vector<ImageSpan> Spans(ImageType type, float length, float pictureLength, float borderStart,
                                        float borderEnd);
};

}  // namespace engine
