#pragma once

#include "framework/sound/VolumeSliderParts.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace BraskEngine {

// What the settings screen's two volume sliders are made of: a slider that shows the player's volume
// (initialised when first enabled and whenever the settings popup shows), passes the player's changes to
// the volume handler and swaps the icon and handle pictures to "off" at 0. The handlers are bound to the
// slider in the scene. A slider class names the volume it shows and its own slider and icon fields:
//   class MusicVolume final : public VolumeSlider<MusicVolume> {
//       static constexpr VolumeSliderParts::eVolume VOLUME = VolumeSliderParts::eVolume::MUSIC;
//       static VolumeSliderFields<MusicVolume> Fields() { return {&MusicVolume::_sliderMusic, ...}; }
//   };
template <class Derived>
struct VolumeSliderFields {
    engine::Ref<engine::Slider> Derived::*slider;
    std::shared_ptr<engine::Sprite> Derived::*iconOn;
    std::shared_ptr<engine::Sprite> Derived::*iconOff;
};

template <class Derived>
class VolumeSlider : public engine::Component {
public:
    // Editor values both sliders have.
    engine::Ref<engine::Image> _imgHandleIcon;
    engine::Ref<engine::Image> _imgHandle;
    std::shared_ptr<engine::Sprite> _spriteHandleOn;
    std::shared_ptr<engine::Sprite> _spriteHandleOff;

    // Nothing without a volume handler (VolumeSliderParts).
    void InitialiseSlider() { Parts().Initialise(); }
    void OnSfxBlip() { PlaySliderReleaseSound(); }
    // The player's volume; the volume handler must exist (engine::NullReferenceError otherwise).
    float GetValue() const { return Parts().GetValue(Derived::TYPE_NAME); }

protected:
    VolumeSlider() = default;

    void OnStart() override { InitialiseSlider(); }
    // The slider's change handler.
    void OnSliderChanged() { Parts().OnSliderChanged(); }

    // Registers the fields in their editor order (slider, icon image, icon pictures, handle image, handle
    // pictures) and the handlers the scene binds, the change handler under `onChangedName`.
    static void DescribeSlider(engine::TypeBuilder<Derived>& type, const char* sliderName, const char* iconOnName,
                               const char* iconOffName, const char* onChangedName, void (Derived::*onChanged)()) {
        const VolumeSliderFields<Derived> own = Derived::Fields();
        type.Field(sliderName, own.slider);
        type.Field("_imgHandleIcon", Shared(&VolumeSlider::_imgHandleIcon));
        type.Field(iconOnName, own.iconOn);
        type.Field(iconOffName, own.iconOff);
        type.Field("_imgHandle", Shared(&VolumeSlider::_imgHandle));
        type.Field("_spriteHandleOn", Shared(&VolumeSlider::_spriteHandleOn));
        type.Field("_spriteHandleOff", Shared(&VolumeSlider::_spriteHandleOff))
            .Method("InitialiseSlider", static_cast<void (Derived::*)()>(&VolumeSlider::InitialiseSlider))
            .Method(onChangedName, onChanged)
            .Method("OnSfxBlip", static_cast<void (Derived::*)()>(&VolumeSlider::OnSfxBlip));
    }

private:
    // A field of this base as a member of the slider class, as the type builder takes it.
    template <class F>
    static F Derived::*Shared(F VolumeSlider::*member) {
        return static_cast<F Derived::*>(member);
    }

    VolumeSliderParts Parts() const {
        const VolumeSliderFields<Derived> own = Derived::Fields();
        const auto& self = static_cast<const Derived&>(*this);
        return {Derived::VOLUME,      (self.*own.slider).Get(), _imgHandleIcon.Get(), &(self.*own.iconOn),
                &(self.*own.iconOff), _imgHandle.Get(),         &_spriteHandleOn,     &_spriteHandleOff};
    }
};

}  // namespace BraskEngine
