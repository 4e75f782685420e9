#pragma once

#include "framework/sound/VolumeSlider.h"

#include "engine/core/TypeRegistry.h"

namespace BraskEngine {

// The settings screen's music slider (VolumeSlider): shows and sets the player's music volume.
class MusicVolume final : public VolumeSlider<MusicVolume> {
    ENGINE_TYPE(MusicVolume, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "MusicVolume";
    static constexpr VolumeSliderParts::eVolume VOLUME = VolumeSliderParts::eVolume::MUSIC;

    MusicVolume() = default;
    static void Describe(engine::TypeBuilder<MusicVolume>& type);
    static VolumeSliderFields<MusicVolume> Fields() {
        return {&MusicVolume::_sliderMusic, &MusicVolume::_spriteMusicOn, &MusicVolume::_spriteMusicOff};
    }

    // Editor values of its own (VolumeSlider has the rest).
    engine::Ref<engine::Slider> _sliderMusic;
    std::shared_ptr<engine::Sprite> _spriteMusicOn;
    std::shared_ptr<engine::Sprite> _spriteMusicOff;

    void OnMusicSliderChanged() { OnSliderChanged(); }
};

}  // namespace BraskEngine
