#include "framework/sound/SfxVolume.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"

namespace BraskEngine {

ENGINE_REGISTER_TYPE(SfxVolume)

void SfxVolume::Describe(engine::TypeBuilder<SfxVolume>& type) {
    ENGINE_FIELD(type, _sliderSfx);
    ENGINE_FIELD(type, _imgHandleIcon);
    ENGINE_FIELD(type, _spriteSfxOn);
    ENGINE_FIELD(type, _spriteSfxOff);
    ENGINE_FIELD(type, _imgHandle);
    ENGINE_FIELD(type, _spriteHandleOn);
    ENGINE_FIELD(type, _spriteHandleOff)
        .Method("InitialiseSlider", &SfxVolume::InitialiseSlider)
        .Method("OnSfxSliderChanged", &SfxVolume::OnSfxSliderChanged)
        .Method("OnSfxBlip", &SfxVolume::OnSfxBlip);
}

VolumeSliderParts SfxVolume::Parts() const {
    return {VolumeSliderParts::eVolume::SFX,
            _sliderSfx.Get(),
            _imgHandleIcon.Get(),
            &_spriteSfxOn,
            &_spriteSfxOff,
            _imgHandle.Get(),
            &_spriteHandleOn,
            &_spriteHandleOff};
}

void SfxVolume::InitialiseSlider() { Parts().Initialise(); }
void SfxVolume::OnSfxSliderChanged() { Parts().OnSliderChanged(); }
void SfxVolume::OnSfxBlip() { PlaySliderReleaseSound(); }
float SfxVolume::GetValue() const { return Parts().GetValue(TYPE_NAME); }

}  // namespace BraskEngine
