#include "framework/sound/MusicVolume.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"

namespace BraskEngine {

ENGINE_REGISTER_TYPE(MusicVolume)

void MusicVolume::Describe(engine::TypeBuilder<MusicVolume>& type) {
    ENGINE_FIELD(type, _sliderMusic);
    ENGINE_FIELD(type, _imgHandleIcon);
    ENGINE_FIELD(type, _spriteMusicOn);
    ENGINE_FIELD(type, _spriteMusicOff);
    ENGINE_FIELD(type, _imgHandle);
    ENGINE_FIELD(type, _spriteHandleOn);
    ENGINE_FIELD(type, _spriteHandleOff)
        .Method("InitialiseSlider", &MusicVolume::InitialiseSlider)
        .Method("OnMusicSliderChanged", &MusicVolume::OnMusicSliderChanged)
        .Method("OnSfxBlip", &MusicVolume::OnSfxBlip);
}

VolumeSliderParts MusicVolume::Parts() const {
    return {VolumeSliderParts::eVolume::MUSIC,
            _sliderMusic.Get(),
            _imgHandleIcon.Get(),
            &_spriteMusicOn,
            &_spriteMusicOff,
            _imgHandle.Get(),
            &_spriteHandleOn,
            &_spriteHandleOff};
}

void MusicVolume::InitialiseSlider() { Parts().Initialise(); }
void MusicVolume::OnMusicSliderChanged() { Parts().OnSliderChanged(); }
void MusicVolume::OnSfxBlip() { PlaySliderReleaseSound(); }
float MusicVolume::GetValue() const { return Parts().GetValue(TYPE_NAME); }

}  // namespace BraskEngine
