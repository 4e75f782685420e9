/*
 * Describes the image's data fields and links the image to its sprite's size, which serves both as
 * the preferred size for layouts and as the size SetNativeSize applies. Without a sprite the
 * preferred size is zero.
 */
#include "engine/ui/widgets/Image.h"

#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace engine {

void Image::Describe(TypeBuilder<Image>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _sprite);
    ENGINE_FIELD_UNPREFIXED(type, _imageType);
    ENGINE_FIELD_UNPREFIXED(type, _fillMethod);
    ENGINE_FIELD_UNPREFIXED(type, _fillAmount);
}

ENGINE_REGISTER_TYPE(Image)

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    // The rectangle is null when the object has a plain transform; then there is nothing to
    // resize.
    if (_sprite == nullptr || rect == nullptr) return;
    const Vector2 size = _sprite->Size();
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

float Image::GetPreferredSize(RectTransform::Axis axis) const {
    if (_sprite == nullptr) return 0.0f;
    return axis == RectTransform::Axis::Horizontal ? _sprite->Size().x : _sprite->Size().y;
}

}  // namespace engine
