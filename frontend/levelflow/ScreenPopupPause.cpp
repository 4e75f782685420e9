/*
 * Runs the pause menu and the smaller popup that shows one objective during a round. The pause
 * menu builds its hand buttons once on creation, and each showing refreshes the objectives, pauses
 * the game audio and remembers the sound and vibration settings so that leaving can report a
 * change. Closing returns the flow to the round after the out clip, while quitting goes through a
 * yes/no question and leaves for the map or the main menu. The objective popup sets its own pause
 * state when shown and gives it back on exit.
 */
#include "frontend/levelflow/ScreenPopupPause.h"
#include "frontend/levelflow/LevelObjectiveSlots.h"
#include "frontend/levelflow/ScreenPopupHandInfo.h"

#include "frontend/common/ScreenParts.h"
#include "frontend/common/ScreenText.h"

#include "online/analytics/game/ProjectAnalyticsFacade.h"
#include "progress/collections/ControllerCollections.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/flow/GameFlowScreens.h"
#include "round/screens/ScreenGame.h"
#include "round/services/TutorialTriggers.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/screens/ScreenPopupYesNo.h"
#include "framework/sound/MusicVolume.h"
#include "framework/sound/SfxVolume.h"
#include "framework/sound/VibrateToggle.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Text.h"

ENGINE_REGISTER_TYPE(ScreenPopupPause)

using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::eHandType;
using ScreenParts::SetActive;
using eGameFlowState = ControllerGameFlow::eGameFlowState;

void ScreenPopupPause::Describe(engine::TypeBuilder<ScreenPopupPause>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _levelObjectiveSlots);
    ENGINE_FIELD(type, _objObjectives);
    ENGINE_FIELD(type, _objBtnQuit);
    ENGINE_FIELD(type, _objHandHelp);
    ENGINE_FIELD(type, _objSettings);
    ENGINE_FIELD(type, _objHandInfoButtonTemplate);
    ENGINE_FIELD(type, _transHandInfoButtons);
    ENGINE_FIELD(type, _sfxVolume);
    ENGINE_FIELD(type, _musicVolume);
    ENGINE_FIELD(type, _vibrateToggle);
    ENGINE_FIELD(type, _finger);
    type.Method("OnBtnClose", &ScreenPopupPause::OnBtnClose)
        .Method("OnBtnQuit", &ScreenPopupPause::OnBtnQuit)
        .Method("OnBtnHandHelp", &ScreenPopupPause::OnBtnHandHelp)
        .Method("OnBtnSettings", &ScreenPopupPause::OnBtnSettings)
        .Method("OnConfirmQuitYes", &ScreenPopupPause::OnConfirmQuitYes)
        .Method("OnConfirmQuitNo", &ScreenPopupPause::OnConfirmQuitNo);
}

void ScreenPopupPause::OnCreate() {
    ScreenBaseProject::OnCreate();
    InitialiseHandInfoButtons();
}

// Clones the template once for each hand type under the parent transform. Called from OnCreate and
// not on each showing, since a second call would add a second set of buttons.
void ScreenPopupPause::InitialiseHandInfoButtons() {
    engine::GameObject* original = _objHandInfoButtonTemplate.Get();
    engine::Transform* parent = _transHandInfoButtons.Get();
    if (original == nullptr || parent == nullptr) return;
    // Both ends are included, and the loop relies on the values from PAIR to ROYAL_FLUSH being
    // consecutive. A type without info gets no button.
    for (int type = static_cast<int>(eHandType::PAIR); type <= static_cast<int>(eHandType::ROYAL_FLUSH); ++type) {
        const HandInfo* info = GameData::GetHandInfo(static_cast<eHandType>(type));
        if (info == nullptr) continue;
        engine::GameObject& copy = engine::Instantiate(*original, &parent->GetGameObject());
        // The copy is shown even if the template itself is kept hidden.
        SetActive(&copy, true);
        if (auto* button = copy.GetComponent<HandInfoButton>()) button->Initialise(info);
    }
}

void ScreenPopupPause::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    if (PointingFinger* finger = _finger.Get()) {
        // The finger points at the hand help only until the first showing has been recorded. The
        // flag is read before it is set below; the other way round the finger would never appear.
        finger->_pVisible(!ControllerCollections::_pFirstHandHelp());
        finger->_pFingerAlpha(0);
        ControllerCollections::SetFirstHandHelp(true);
    }
    _closePressed = false;
    _quitPressed = false;
    ShowTab(true);
    Initialise(ControllerRound::_pLevel());
    ScreenParts::PlayClip(_anim.Get(), ANIM_IN);
    PlaySound("GUI_POPUP_APPEAR");
    if (ScreenGame* game = ScreenGame::_pInstance()) game->PauseAudio(true);
    if (BraskEngine::SfxVolume* sfx = _sfxVolume.Get()) {
        // The settings are noted on entry as the baseline for OnExitScreen, and each volume is
        // read before its slider is initialised.
        _initialSfxVolume = sfx->GetValue();
        sfx->InitialiseSlider();
    }
    if (BraskEngine::MusicVolume* music = _musicVolume.Get()) {
        _initialMusicVolume = music->GetValue();
        music->InitialiseSlider();
    }
    if (const BraskEngine::VibrateToggle* vibrate = _vibrateToggle.Get()) _initialVibrate = vibrate->GetValue();
}

// An event round has no level objectives to list, so the slots are left untouched and their panel
// is hidden.
void ScreenPopupPause::Initialise(int level) {
    const bool isEvent = ControllerRound::_pIsEvent();
    if (!isEvent) {
        LevelObjectiveSlots::InitialiseLevelObjectiveSlots(_levelObjectiveSlots, level,
                                                           LevelObjectiveSlot::ePlacement::PAUSE_MENU, true);
    }
    SetActive(_objObjectives.Get(), !isEvent);
    SetActive(_objBtnQuit.Get(), true);
    engine::Canvas::ForceUpdateCanvases();
}

void ScreenPopupPause::OnExitScreen() {
    ScreenBaseProject::OnExitScreen();
    // Undoes the pause made in OnShowScreen. It comes before the early return below, so the audio
    // resumes even when a settings control is absent.
    if (ScreenGame* game = ScreenGame::_pInstance()) game->PauseAudio(false);
    const BraskEngine::SfxVolume* sfx = _sfxVolume.Get();
    const BraskEngine::MusicVolume* music = _musicVolume.Get();
    const BraskEngine::VibrateToggle* vibrate = _vibrateToggle.Get();
    // The report needs all three values, and a baseline was taken only for controls that exist.
    if (sfx == nullptr || music == nullptr || vibrate == nullptr) return;
    // Compares entry with exit, so a slider moved and put back to the same value reports nothing.
    if (sfx->GetValue() != _initialSfxVolume || music->GetValue() != _initialMusicVolume ||
        vibrate->GetValue() != _initialVibrate) {
        ProjectAnalyticsFacade::OnSettingsChanged(music->GetValue(), sfx->GetValue(), vibrate->GetValue());
    }
}

void ScreenPopupPause::OnFrame() {
    ScreenBaseProject::OnFrame();
    if (_anim && _closePressed && !_anim->IsPlaying(ANIM_OUT)) {
        // Clearing the flag lets the state change and EndFlow run once per close, even if further
        // frames arrive.
        _closePressed = false;
        ScreenParts::SetGameFlowState(eGameFlowState::GAME_ROUND);
        EndFlow();
    }
}

// Called by each button handler, so any press on the menu removes the hint for this showing.
void ScreenPopupPause::DismissFinger() {
    if (PointingFinger* finger = _finger.Get()) finger->_pVisible(false);
}

// Starts the out clip only; the flow stays paused until OnFrame has seen the clip end and sets
// GAME_ROUND.
void ScreenPopupPause::OnBtnClose() {
    DismissFinger();
    if (_closePressed) return;
    _closePressed = true;
    ScreenParts::PlayClip(_anim.Get(), ANIM_OUT);
    PlaySound("GUI_BACK");
    PlaySound("GUI_POPUP_CLOSE");
}

void ScreenPopupPause::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    isHandled = true;
    OnBtnClose();
}

// Asks before leaving. _quitPressed stays set while the question is open, so a second press cannot
// set it up again; the answer no or a new showing clears it.
void ScreenPopupPause::OnBtnQuit() {
    DismissFinger();
    if (_quitPressed) return;
    _quitPressed = true;
    ScreenPopupYesNo* question = ScreenPopupYesNo::_pInstance();
    if (question != nullptr) {
        question->Initialise(ScreenText::Localise("QUIT_TITLE"), ScreenText::Localise("QUIT_MESSAGE"),
                             {this, &ScreenPopupPause::OnConfirmQuitYes}, {this, &ScreenPopupPause::OnConfirmQuitNo});
    }
    ScreenParts::ShowPopupOverlay(question);
    PlaySound("GUI_SELECT");
}

// Leaves the round for good without the out clip, and without passing through GAME_ROUND as a
// normal close does.
void ScreenPopupPause::OnConfirmQuitYes() {
    TutorialTriggers::EndCurrent(true);
    const std::shared_ptr<const Level> level = GameData::GetLevel(ControllerRound::_pLevel());
    // Only a level that is found and cannot be clicked on the map leads to the main menu. A
    // missing record falls to LEVEL_SELECT.
    ScreenParts::SetGameFlowState(level && !level->_pIsMapClickable() ? eGameFlowState::MAIN_MENU
                                                                      : eGameFlowState::LEVEL_SELECT);
    // The popups that may lie over the pause menu are closed first, then the menu itself.
    GameFlowScreens::EndFlowIfShowing(GameFlowScreens::Find("ScreenPopupFtue"));
    GameFlowScreens::EndFlowIfShowing(ScreenPopupYesNo::_pInstance());
    EndFlow();
}

void ScreenPopupPause::OnConfirmQuitNo() { _quitPressed = false; }

// Shows one tab and hides the other from a single flag, so the two cannot both be on. Each showing
// starts on the hand help.
void ScreenPopupPause::ShowTab(bool handHelp) {
    SetActive(_objHandHelp.Get(), handHelp);
    SetActive(_objSettings.Get(), !handHelp);
}

void ScreenPopupPause::OnBtnHandHelp() {
    DismissFinger();
    ShowTab(true);
    PlaySound("GUI_SWITCHTAB");
}

void ScreenPopupPause::OnBtnSettings() {
    DismissFinger();
    ShowTab(false);
    PlaySound("GUI_SWITCHTAB");
}

// ---- The objective popup ----------------------------------------------------------------------------

ENGINE_REGISTER_TYPE(ScreenPopupObjective)

void ScreenPopupObjective::Describe(engine::TypeBuilder<ScreenPopupObjective>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _objectiveSlot);
    ENGINE_FIELD(type, _txtBanner).Method("OnBtnClose", &ScreenPopupObjective::OnBtnClose);
}

// Uses the index held in _index, which has to be set before the popup is shown.
void ScreenPopupObjective::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    SetInfo(_index);
    ScreenParts::SetGameFlowState(eGameFlowState::PAUSE_OBJECTIVE);
    _closePressed = false;
    ScreenParts::PlayClip(_anim.Get(), ANIM_IN);
    PlaySound("GUI_POPUP_APPEAR");
}

// The index counts from 0 and the banner from 1, so index 2 is announced as goal 3. In a level
// with three objectives index 3 changes only the banner to 4, and the slot keeps its content.
void ScreenPopupObjective::SetInfo(int index) {
    ScreenParts::SetText(_txtBanner.Get(), ScreenText::Localise("LEVELINFO_GOAL") + " " + std::to_string(index + 1));
    const std::shared_ptr<const Level> level = GameData::GetLevel(ControllerRound::_pLevel());
    if (level && index >= 0 && static_cast<size_t>(index) < level->_pObjectives().size()) {
        const auto at = static_cast<size_t>(index);
        const Level::LevelObjective& entry = level->_pObjectives()[at];
        const Objective* description = GameData::GetObjective(entry._pOjectiveType());
        const std::vector<bool>* completes = ControllerRound::_pObjectivesComplete();
        const std::vector<std::string>* texts = ControllerRound::_pObjectivesProgressString();
        const std::vector<float>* values = ControllerRound::_pObjectivesProgressValue();
        // The round's progress lists may be null or shorter than the level's objectives, so each
        // is checked by itself. A missing entry counts as not complete, with the text "UNKNOWN"
        // and a value of 0.
        const bool complete = completes != nullptr && at < completes->size() && (*completes)[at];
        const std::string text = texts != nullptr && at < texts->size() ? (*texts)[at] : "UNKNOWN";
        const float value = values != nullptr && at < values->size() ? (*values)[at] : 0.0f;
        if (description != nullptr && _objectiveSlot) {
            _objectiveSlot->Initialise(description, entry._pCount(), complete,
                                       LevelObjectiveSlot::ePlacement::PAUSE_MENU, true, text, value);
        }
    }
    engine::Canvas::ForceUpdateCanvases();
}

void ScreenPopupObjective::OnExitScreen() {
    ScreenBaseProject::OnExitScreen();
    // Only the pause this popup holds is given back: a flow that has moved on (the popups closed for the
    // main menu) stays where it went.
    if (ControllerGameFlow::_pGameFlowState() == eGameFlowState::PAUSE_OBJECTIVE) {
        ScreenParts::SetGameFlowState(eGameFlowState::GAME_ROUND);
    }
}

void ScreenPopupObjective::OnFrame() {
    ScreenBaseProject::OnFrame();
    // The flow state is not touched here; OnExitScreen hands it back, which also covers closes
    // that do not come from the button.
    if (_anim && _closePressed && !_anim->IsPlaying(ANIM_OUT)) EndFlow();
}

// Repeated presses neither restart the out clip nor repeat the sound.
void ScreenPopupObjective::OnBtnClose() {
    if (_closePressed) return;
    _closePressed = true;
    ScreenParts::PlayClip(_anim.Get(), ANIM_OUT);
    PlaySound("GUI_POPUP_CLOSE");
}

void ScreenPopupObjective::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    isHandled = true;
    OnBtnClose();
}
