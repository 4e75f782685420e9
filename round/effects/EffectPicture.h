#pragma once

#include <memory>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace EffectPicture {

// The picture takes the sprite, resized to the sprite's own size, only when it shows another one.
void ReplaceSized(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite);
// The picture takes the sprite only when it shows another one.
void Replace(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite);

}  // namespace EffectPicture
