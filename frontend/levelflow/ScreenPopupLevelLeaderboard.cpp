/*
 * Runs the popup that shows a single level's board. Showing it resets the board and takes the
 * level from the round controller; OnFrame then asks for the scores and turns the spinner until
 * they are displayed. Both ways of going back meet in OnBtnBack, which starts the out clip, and
 * OnFrame ends the flow after it.
 */
#include "frontend/levelflow/ScreenPopupLevelLeaderboard.h"

#include "frontend/common/ScreenParts.h"
#include "frontend/common/ScreenText.h"

#include "round/controller/ControllerRound.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/services/PlatformProfile.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/widgets/Text.h"

#include <string>

ENGINE_REGISTER_TYPE(ScreenPopupLevelLeaderboard)

using BraskEngine::PlatformProfile;
using BraskEngine::PopupHelpers::PlaySound;

void ScreenPopupLevelLeaderboard::Describe(engine::TypeBuilder<ScreenPopupLevelLeaderboard>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _txtLevelNumber);
    ENGINE_FIELD(type, _objSpinner);
    LeaderboardBoard::DescribeFields(type);
    type.Method("OnBtnBack", &ScreenPopupLevelLeaderboard::OnBtnBack);
}

void ScreenPopupLevelLeaderboard::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    // Cleared on each showing, or OnBtnBack would ignore the press.
    _backPressed = false;
    ResetBoard();
    Initialise(ControllerRound::_pLevel());
    ScreenParts::PlayClip(_anim.Get(), ANIM_IN);
    PlaySound("GUI_POPUP_APPEAR");
}

void ScreenPopupLevelLeaderboard::Initialise(int level) {
    _level = level;
    ScreenParts::SetText(_txtLevelNumber.Get(), ScreenText::Localise("LEVELINFO_LEVEL") + " " + std::to_string(level));
    ClearBoard();
}

void ScreenPopupLevelLeaderboard::OnFrame() {
    ScreenBaseProject::OnFrame();
    if (PlatformProfile::_pIsLoggedIn() && PlatformProfile::_pIsKavenorEnabled()) {
        // Asked on each frame, so a login made while the popup is open is picked up.
        ReadBoard("level_" + std::to_string(_level), true);
    }
    // Names the out clip, so a running in clip does not hold up the close.
    if (_anim && _backPressed && !_anim->IsPlaying(ANIM_OUT)) EndFlow();
    ScreenParts::SetActive(_objSpinner.Get(), !_displayedScores);
    ScreenParts::Spin(_objSpinner.Get(), SPINNER_DEGREES_PER_SECOND);
}

void ScreenPopupLevelLeaderboard::OnBtnBack() {
    if (_backPressed) return;
    _backPressed = true;
    ScreenParts::PlayClip(_anim.Get(), ANIM_OUT);
    PlaySound("GUI_BACK");
    PlaySound("GUI_POPUP_CLOSE");
}

void ScreenPopupLevelLeaderboard::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    isHandled = true;
    OnBtnBack();
}
