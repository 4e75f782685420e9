/*
 * Shows the sound and vibration settings and reports them once if they differ when the popup
 * leaves. OnShowScreen records the starting values and OnExitScreen compares the controls against
 * them. Closing takes two steps: OnBtnClose starts the clip and sets _closePressed, and OnFrame
 * ends the flow when the clip is over.
 */
#include "frontend/settings/ScreenPopupSettings.h"

#include "frontend/common/HelpPage.h"
#include "online/analytics/game/ProjectAnalyticsFacade.h"

#include "framework/lifecycle/OrvikBuildInfo.h"
#include "framework/screens/PopupHelpers.h"
#include "framework/sound/MusicVolume.h"
#include "framework/sound/SfxVolume.h"
#include "framework/sound/VibrateToggle.h"

#include "engine/anim/Animation.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/widgets/Text.h"

ENGINE_REGISTER_TYPE(ScreenPopupSettings)

using BraskEngine::PopupHelpers::PlayClip;
using BraskEngine::PopupHelpers::PlaySound;

void ScreenPopupSettings::Describe(engine::TypeBuilder<ScreenPopupSettings>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _sfxVolume);
    ENGINE_FIELD(type, _musicVolume);
    ENGINE_FIELD(type, _vibrateToggle);
    ENGINE_FIELD(type, _textVersion);
    type.Method("OnBtnClose", &ScreenPopupSettings::OnBtnClose);
    type.Method("OnBtnInfo", &ScreenPopupSettings::OnBtnInfo);
}

void ScreenPopupSettings::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    _closePressed = false;
    PlayClip(_anim.Get(), CLIP_IN);
    PlaySound("GUI_POPUP_APPEAR");
    if (_sfxVolume) {
        // The starting value is read before the slider is set up, so the comparison on exit is
        // against the setting as the popup found it.
        _initialSfxVolume = _sfxVolume->GetValue();
        _sfxVolume->InitialiseSlider();
    }
    if (_musicVolume) {
        _initialMusicVolume = _musicVolume->GetValue();
        _musicVolume->InitialiseSlider();
    }
    if (_vibrateToggle) _initialVibrate = _vibrateToggle->GetValue();
    if (_textVersion) _textVersion->SetText("v. " + BraskEngine::OrvikBuildInfo::_pBundleVersion());
}

void ScreenPopupSettings::OnFrame() {
    ScreenBaseProject::OnFrame();
    // Without an animation there is no clip to wait for and the popup leaves on the next frame.
    if (_closePressed && (!_anim || !_anim->IsPlaying(CLIP_OUT))) EndFlow();
}

void ScreenPopupSettings::OnBtnClose() {
    // Keeps a second tap or back press from restarting the clip and its sounds.
    if (_closePressed) return;
    _closePressed = true;
    PlayClip(_anim.Get(), CLIP_OUT);
    PlaySound("GUI_BACK");
    PlaySound("GUI_POPUP_CLOSE");
}

void ScreenPopupSettings::OnBtnInfo() { HelpPage::Open(); }

void ScreenPopupSettings::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    isHandled = true;
    OnBtnClose();
}

void ScreenPopupSettings::OnExitScreen() {
    // With one control missing nothing is reported, since the report carries all three values.
    if (_sfxVolume && _musicVolume && _vibrateToggle) {
        const float music = _musicVolume->GetValue();
        const float sfx = _sfxVolume->GetValue();
        const bool vibrate = _vibrateToggle->GetValue();
        // Only the end values count: music moved from 0.8 to 0.5 and back to exactly 0.8 sends
        // nothing, while one changed control sends all three.
        if (sfx != _initialSfxVolume || music != _initialMusicVolume || vibrate != _initialVibrate) {
            ProjectAnalyticsFacade::OnSettingsChanged(music, sfx, vibrate);
        }
    }
    ScreenBaseProject::OnExitScreen();
}
