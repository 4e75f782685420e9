/*
 * Keeps a fractional frame counter for picture animations and shows the sprite at its whole part.
 */
#include "round/effects/EffectFrames.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"

#include <cmath>

namespace EffectFrames {

float Advance(float frame, float frames, size_t count) {
    frame += frames;
    if (count == 0 || !std::isfinite(frame)) return frame;
    const auto n = static_cast<float>(count);
    // With 8 frames, 8.5 becomes 0.5 and 17 becomes 1. Exactly 8 stays 8, for which Show finds no
    // entry and keeps the last picture.
    if (frame > n) frame -= n * std::ceil((frame - n) / n);
    return frame;
}

void Show(engine::Image* image, const std::vector<std::shared_ptr<engine::Sprite>>& frames, float frame, bool show) {
    if (image == nullptr || frames.empty()) return;
    image->SetEnabled(show);
    // Written as a negation so that NaN is turned away too, before the cast to an index.
    if (!show || !(frame >= 0)) return;
    const auto index = static_cast<size_t>(frame);
    if (index < frames.size() && image->GetSprite() != frames[index]) image->SetSprite(frames[index]);
}

}  // namespace EffectFrames
