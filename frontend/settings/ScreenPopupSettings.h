#pragma once

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

namespace BraskEngine {
class MusicVolume;
class SfxVolume;
class VibrateToggle;
}  // namespace BraskEngine

// The hub's settings: the effects and music volume sliders and the vibration switch (each applies and stores
// its change itself), the game's version and the platform's help page. Changed settings reach analytics
// when the popup leaves.
class ScreenPopupSettings final : public ScreenBaseProject<ScreenPopupSettings> {
    ENGINE_TYPE(ScreenPopupSettings, ScreenBaseProject<ScreenPopupSettings>)
public:
    static constexpr const char* TYPE_NAME = "ScreenPopupSettings";
    static constexpr const char* CLIP_IN = "ScreenPopupPause_In";
    static constexpr const char* CLIP_OUT = "ScreenPopupPause_Out";

    ScreenPopupSettings() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupSettings>& type);

    void OnBtnClose();
    void OnBtnInfo();

    // Editor values.
    engine::Ref<engine::Animation> _anim;
    engine::Ref<BraskEngine::SfxVolume> _sfxVolume;
    engine::Ref<BraskEngine::MusicVolume> _musicVolume;
    engine::Ref<BraskEngine::VibrateToggle> _vibrateToggle;
    engine::Ref<engine::Text> _textVersion;

protected:
    void OnShowScreen() override;
    void OnExitScreen() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    float _initialMusicVolume = 0.0f;
    float _initialSfxVolume = 0.0f;
    bool _initialVibrate = false;
    bool _closePressed = false;
};
