#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// The frame pictures of the fire effects: a counter that advances by frames and wraps at the number of
// frames, and the picture that shows the frame under the counter.
namespace EffectFrames {

// The counter moved on by `frames`, with the frame count taken off while it exceeds it (unchanged without frames).
float Advance(float frame, float frames, size_t count);
// Shows or hides the picture; shown, it takes the frame picture at the counter's whole part when the
// table has one. Nothing without the picture or the table.
void Show(engine::Image* image, const std::vector<std::shared_ptr<engine::Sprite>>& frames, float frame, bool show);

}  // namespace EffectFrames
