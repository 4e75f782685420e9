#pragma once

#include "engine/core/EnumNames.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/widgets/Graphic.h"

#include <memory>

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
ENGINE_ENUM_NAMES(ImageType, Simple, Sliced, Tiled, Filled)

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
ENGINE_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

// A picture on a UI rectangle, tinted by its colour; a filled image shows the fill amount (0..1) of
// its picture, by the fill method. Its natural size is the picture's size.
// Data fields: "sprite" (a picture's name), "color", "raycastTarget", "imageType", "fillMethod",
// "fillAmount".
class Image : public Graphic, public ILayoutElement {
    ENGINE_TYPE(Image, Graphic)
public:
    Image() = default;
    static void Describe(TypeBuilder<Image>& type);

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    ImageType GetImageType() const { return _imageType; }
    void SetImageType(ImageType type) { _imageType = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    float GetFillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // Gives the rectangle the picture's size; nothing without a picture.
    void SetNativeSize();

    float GetPreferredSize(RectTransform::Axis axis) const override;

private:
    std::shared_ptr<Sprite> _sprite;
    ImageType _imageType = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
};

}  // namespace engine
