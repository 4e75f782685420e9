#pragma once

#include "framework/sound/VolumeSlider.h"

#include "engine/core/TypeRegistry.h"

namespace BraskEngine {

// The settings screen's effects slider (VolumeSlider): shows and sets the player's effects volume.
class SfxVolume final : public VolumeSlider<SfxVolume> {
    ENGINE_TYPE(SfxVolume, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "SfxVolume";
    static constexpr VolumeSliderParts::eVolume VOLUME = VolumeSliderParts::eVolume::SFX;

    SfxVolume() = default;
    static void Describe(engine::TypeBuilder<SfxVolume>& type);
    static VolumeSliderFields<SfxVolume> Fields() {
        return {&SfxVolume::_sliderSfx, &SfxVolume::_spriteSfxOn, &SfxVolume::_spriteSfxOff};
    }

    // Editor values of its own (VolumeSlider has the rest).
    engine::Ref<engine::Slider> _sliderSfx;
    std::shared_ptr<engine::Sprite> _spriteSfxOn;
    std::shared_ptr<engine::Sprite> _spriteSfxOff;

    void OnSfxSliderChanged() { OnSliderChanged(); }
};

}  // namespace BraskEngine
