/*
 * Sets an image's sprite only when it differs from the one shown, and tolerates a missing image.
 */
#include "round/effects/EffectPicture.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"

namespace EffectPicture {

void ReplaceSized(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (image == nullptr || image->GetSprite() == sprite) return;
    image->SetSprite(sprite);
    // Reached only after a change, so an unchanged sprite keeps whatever size the image has.
    image->SetNativeSize();
}

void Replace(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (image != nullptr && image->GetSprite() != sprite) image->SetSprite(sprite);
}

}  // namespace EffectPicture
