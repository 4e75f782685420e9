/*
 * Carries values between a volume slider and SoundVolumeHandler and picks the matching pictures.
 * Initialise moves the handler's maximum and volume into the slider, OnSliderChanged moves the
 * slider's value back, and both end in UpdateHandle, which reads the slider and not the handler.
 * The parts are borrowed pointers, which VolumeSlider::Parts collects anew for each call.
 */
#include "framework/sound/VolumeSliderParts.h"

#include "framework/sound/SoundFacade.h"
#include "framework/sound/SoundVolumeHandler.h"

#include "engine/core/Errors.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"

#include <string>

namespace BraskEngine {

namespace {

// A missing picture still reaches the image, as a null sprite; a missing image is skipped.
void ShowPicture(engine::Image* image, const std::shared_ptr<engine::Sprite>* picture) {
    if (image != nullptr) image->SetSprite(picture != nullptr ? *picture : nullptr);
}

float PlayerVolume(const SoundVolumeHandler& handler, VolumeSliderParts::eVolume volume) {
    float music = 0.0f;
    float sfx = 0.0f;
    handler.GetVolumeSliderValues(music, sfx);
    return volume == VolumeSliderParts::eVolume::MUSIC ? music : sfx;
}

}  // namespace

void VolumeSliderParts::Initialise() const {
    const SoundVolumeHandler* handler = SoundVolumeHandler::_pInstance();
    if (handler == nullptr) return;
    if (slider != nullptr) {
        // The maximum goes in before the value, so that a slider which limits values to its range
        // measures against the new maximum.
        slider->SetMaxValue(volume == eVolume::MUSIC ? handler->_pMusicMaxVolume()
                                                     : SoundVolumeHandler::SFX_MAX_VOLUME);
        // This call raises no change event, so UpdateHandle has to be called below to bring the
        // pictures in line.
        slider->SetValueWithoutNotify(PlayerVolume(*handler, volume));
    }
    UpdateHandle();
}

void VolumeSliderParts::OnSliderChanged() const {
    if (slider == nullptr) return;
    if (SoundVolumeHandler* handler = SoundVolumeHandler::_pInstance()) {
        if (volume == eVolume::MUSIC) {
            handler->SetMusicVolume(slider->GetValue());
        } else {
            handler->SetSFXVolume(slider->GetValue());
        }
    }
    UpdateHandle();
}

void VolumeSliderParts::UpdateHandle() const {
    if (slider == nullptr) return;
    const bool off = slider->GetValue() == 0.0f;
    ShowPicture(icon, off ? iconOff : iconOn);
    ShowPicture(handle, off ? handleOff : handleOn);
}

float VolumeSliderParts::GetValue(std::string_view widget) const {
    const SoundVolumeHandler* handler = SoundVolumeHandler::_pInstance();
    if (handler == nullptr) {
        throw engine::NullReferenceError("[" + std::string(widget) + "] GetValue: no SoundVolumeHandler");
    }
    return PlayerVolume(*handler, volume);
}

void PlaySliderReleaseSound() {
    if (SoundFacade::_pExists()) SoundFacade::_pInstance()->PlayOneShotSFX("GUI_SLIDERRELEASE");
}

}  // namespace BraskEngine
