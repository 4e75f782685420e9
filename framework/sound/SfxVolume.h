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

// The settings screen's effects slider: shows the player's effects volume (initialised when first enabled and
// whenever the settings popup shows), passes the player's changes to the volume handler and swaps the icon
// and handle pictures to "off" at 0. The handlers are bound to the slider in the scene.
class SfxVolume final : public engine::Component {
    ENGINE_TYPE(SfxVolume, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "SfxVolume";

    SfxVolume() = default;
    static void Describe(engine::TypeBuilder<SfxVolume>& type);

    // Editor values.
    engine::Ref<engine::Slider> _sliderSfx;
    engine::Ref<engine::Image> _imgHandleIcon;
    std::shared_ptr<engine::Sprite> _spriteSfxOn;
    std::shared_ptr<engine::Sprite> _spriteSfxOff;
    engine::Ref<engine::Image> _imgHandle;
    std::shared_ptr<engine::Sprite> _spriteHandleOn;
    std::shared_ptr<engine::Sprite> _spriteHandleOff;

    // Nothing without a volume handler (VolumeSliderParts).
    void InitialiseSlider();
    void OnSfxSliderChanged();
    void OnSfxBlip();
    // The player's effects volume; the volume handler must exist (engine::NullReferenceError otherwise).
    float GetValue() const;

protected:
    void OnStart() override { InitialiseSlider(); }

private:
    VolumeSliderParts Parts() const;
};

}  // namespace BraskEngine
