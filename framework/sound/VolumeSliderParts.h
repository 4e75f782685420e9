#pragma once

#include "engine/ui/Sprite.h"

#include <memory>
#include <string_view>

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace BraskEngine {

// What the settings widgets share: a volume slider's parts (the slider, the icon image with its on and off
// pictures, the handle image with its on and off pictures; each may be missing) and the volume it shows.
struct VolumeSliderParts {
    enum class eVolume { MUSIC, SFX };

    eVolume volume = eVolume::MUSIC;
    engine::Slider* slider = nullptr;
    engine::Image* icon = nullptr;
    const std::shared_ptr<engine::Sprite>* iconOn = nullptr;
    const std::shared_ptr<engine::Sprite>* iconOff = nullptr;
    engine::Image* handle = nullptr;
    const std::shared_ptr<engine::Sprite>* handleOn = nullptr;
    const std::shared_ptr<engine::Sprite>* handleOff = nullptr;

    // Without a volume handler nothing; otherwise the slider takes the maximum and the player's volume
    // (without raising its change event, so that showing the slider writes nothing) and the pictures follow.
    void Initialise() const;
    // The slider's value goes to the volume handler (when there is one), then the pictures follow; nothing
    // without a slider.
    void OnSliderChanged() const;
    // The off pictures while the slider's value is exactly 0, the on pictures otherwise.
    void UpdateHandle() const;
    // The player's volume; the volume handler must exist (engine::NullReferenceError names the widget).
    float GetValue(std::string_view widget) const;
};

// The effect the settings widgets play when a slider is let go or a toggle pressed, when the sound
// facade exists.
void PlaySliderReleaseSound();

}  // namespace BraskEngine
