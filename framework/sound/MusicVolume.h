#pragma once

#include "framework/sound/VolumeSliderParts.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine {
class Image;
class Slider;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

// The settings screen's music slider: shows the player's music volume (initialised when first enabled and
// whenever the settings popup shows), passes the player's changes to the volume handler and swaps the icon
// and handle pictures to "off" at 0. The handlers are bound to the slider in the scene.
class MusicVolume final : public engine::Component {
    ENGINE_TYPE(MusicVolume, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "MusicVolume";

    MusicVolume() = default;
    static void Describe(engine::TypeBuilder<MusicVolume>& type);

    // Editor values.
    engine::Ref<engine::Slider> _sliderMusic;
    engine::Ref<engine::Image> _imgHandleIcon;
    std::shared_ptr<engine::Sprite> _spriteMusicOn;
    std::shared_ptr<engine::Sprite> _spriteMusicOff;
    engine::Ref<engine::Image> _imgHandle;
    std::shared_ptr<engine::Sprite> _spriteHandleOn;
    std::shared_ptr<engine::Sprite> _spriteHandleOff;

    // Nothing without a volume handler (VolumeSliderParts).
    void InitialiseSlider();
    void OnMusicSliderChanged();
    void OnSfxBlip();
    // The player's music volume; the volume handler must exist (engine::NullReferenceError otherwise).
    float GetValue() const;

protected:
    void OnStart() override { InitialiseSlider(); }

private:
    VolumeSliderParts Parts() const;
};

}  // namespace BraskEngine
