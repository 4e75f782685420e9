#pragma once

#include "frontend/levelflow/LevelObjectiveSlot.h"
#include "frontend/levelflow/PointingFinger.h"

#include "round/services/FrontEndScreens.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace BraskEngine {
class MusicVolume;
class SfxVolume;
class VibrateToggle;
}  // namespace BraskEngine

namespace engine {
class Animation;
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The popup of the game flow's PAUSE state over a running level round: the level's objectives with the
// round's progress, a hand-help tab listing the poker hands (each opens the hand-info popup), a settings tab
// with the volume sliders and the vibration switch, resume, and quit behind a yes/no question.
class ScreenPopupPause final : public ScreenBaseProject<ScreenPopupPause> {
    ENGINE_TYPE(ScreenPopupPause, ScreenBaseProject<ScreenPopupPause>)

public:
    static constexpr const char* TYPE_NAME = "ScreenPopupPause";
    static constexpr const char* ANIM_IN = "ScreenPopupPause_In";
    static constexpr const char* ANIM_OUT = "ScreenPopupPause_Out";

    ScreenPopupPause() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupPause>& type);

    void Initialise(int level);
    void InitialiseHandInfoButtons();
    void DismissFinger();

    void OnBtnClose();
    void OnBtnQuit();
    void OnBtnHandHelp();
    void OnBtnSettings();
    void OnConfirmQuitYes();
    void OnConfirmQuitNo();

    // Editor values.
    engine::Ref<engine::Animation> _anim;
    std::vector<engine::Ref<LevelObjectiveSlot>> _levelObjectiveSlots;
    engine::Ref<engine::GameObject> _objObjectives;
    engine::Ref<engine::GameObject> _objBtnQuit;
    engine::Ref<engine::GameObject> _objHandHelp;
    engine::Ref<engine::GameObject> _objSettings;
    engine::Ref<engine::GameObject> _objHandInfoButtonTemplate;
    engine::Ref<engine::Transform> _transHandInfoButtons;
    engine::Ref<BraskEngine::SfxVolume> _sfxVolume;
    engine::Ref<BraskEngine::MusicVolume> _musicVolume;
    engine::Ref<BraskEngine::VibrateToggle> _vibrateToggle;
    engine::Ref<PointingFinger> _finger;

protected:
    void OnCreate() override;
    void OnNewScreensRegistered() override { ScreenBaseProject::OnNewScreensRegistered(); }
    void OnShowScreen() override;
    void OnExitScreen() override;
    void OnScreenShowComplete() override { ScreenBaseProject::OnScreenShowComplete(); }
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    void ShowTab(bool handHelp);

    float _initialSfxVolume = 0;
    float _initialMusicVolume = 0;
    bool _initialVibrate = false;
    bool _closePressed = false;
    bool _quitPressed = false;
};

// The popup of one objective of the round, opened by its icon on the play screen; it holds the game flow in
// PAUSE_OBJECTIVE from its show to its exit.
class ScreenPopupObjective final : public ScreenBaseProject<ScreenPopupObjective>,
                                   public FrontEndScreens::IObjectivePopup {
    ENGINE_TYPE(ScreenPopupObjective, ScreenBaseProject<ScreenPopupObjective>)

public:
    static constexpr const char* TYPE_NAME = "ScreenPopupObjective";
    static constexpr const char* ANIM_IN = "GenericPopup_In";
    static constexpr const char* ANIM_OUT = "GenericPopup_Out";

    ScreenPopupObjective() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupObjective>& type);

    void _pIndex(int index) override { _index = index; }
    void SetIndex(int index) { _index = index; }
    void SetInfo(int index);
    void OnBtnClose();

    // Editor values.
    engine::Ref<engine::Animation> _anim;
    engine::Ref<LevelObjectiveSlot> _objectiveSlot;
    engine::Ref<engine::Text> _txtBanner;

protected:
    void OnNewScreensRegistered() override { ScreenBaseProject::OnNewScreensRegistered(); }
    void OnShowScreen() override;
    void OnExitScreen() override;
    void OnScreenShowComplete() override { ScreenBaseProject::OnScreenShowComplete(); }
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    int _index = 0;
    bool _closePressed = false;
};
