/*
 * Shows one of two scene objects according to HapticManager's state and flips that state when the
 * button method runs. The component keeps no copy of the state: OnFrame reads it anew, so a change
 * made elsewhere shows up too.
 */
#include "framework/sound/VibrateToggle.h"

#include "framework/haptics/HapticManager.h"
#include "framework/sound/VolumeSliderParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

ENGINE_REGISTER_TYPE(VibrateToggle)

void VibrateToggle::Describe(engine::TypeBuilder<VibrateToggle>& type) {
    ENGINE_FIELD(type, _sceneObjectVibrateOn);
    ENGINE_FIELD(type, _sceneObjectVibrateOff).Method("OnBtnVibrate", &VibrateToggle::OnBtnVibrate);
}

void VibrateToggle::OnFrame() {
    const bool on = HapticManager::IsActive();
    // Either object may be unassigned and is then skipped.
    if (_sceneObjectVibrateOn) _sceneObjectVibrateOn->SetActive(on);
    if (_sceneObjectVibrateOff) _sceneObjectVibrateOff->SetActive(!on);
}

void VibrateToggle::OnBtnVibrate() {
    HapticManager::ToggleVibrate();
    PlaySliderReleaseSound();
}

bool VibrateToggle::GetValue() const { return HapticManager::IsActive(); }

}  // namespace BraskEngine
