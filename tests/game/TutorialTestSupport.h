#pragma once

#include "progress/services/TutorialScreens.h"
#include "progress/tutorial/ControllerFtue.h"
#include "progress/tutorial/ScreenPopupFtue.h"
#include "tests/game/ScreenGameTestSupport.h"

#include "framework/screens/ScreenBaseProject.h"

#include <string>

// The tutorial played on the shipped game as a player plays it: the messages are tapped away and the
// finger followed, by pointer events on the real screens. The front-end popups the scripts wait for but
// that this build does not have yet (the pause popup, the level-end popup) are small stand-ins registered
// under their names.
namespace tutorial_testing {

using namespace screen_game_testing;
using eFtueFingerState = GameDefines::eFtueFingerState;
using eFtueTextState = GameDefines::eFtueTextState;

// The pause popup's stand-in: the game flow shows it on PAUSE; Resume goes back to the round.
class TestPausePopup final : public ScreenBaseProject<TestPausePopup> {
    ENGINE_TYPE(TestPausePopup, ScreenBaseProject<TestPausePopup>)
public:
    void Resume();
};

// The level-end popup's stand-in with the tutorial's hooks.
class TestLevelEndPopup final : public ScreenBaseProject<TestLevelEndPopup>,
                                public TutorialScreens::ILevelEndPopupHooks {
    ENGINE_TYPE(TestLevelEndPopup, ScreenBaseProject<TestLevelEndPopup>)
public:
    void _pContinueInteractable(bool interactable) override { _continueInteractable = interactable; }
    engine::Vector2 GetCollectionsScreenPoint() const override { return {540, 1200}; }
    bool _continueInteractable = true;
};

class TutorialGameTests : public ScreenGameTests {
public:
    TutorialGameTests() { _withTutorial = true; }

    // Boots to the main menu on a fresh save with the stand-ins registered; the frontier level is then set
    // with ControllerCollections::SetMapLevel.
    void BootWithTutorial();

    static ScreenPopupFtue* Overlay() { return ScreenPopupFtue::_pInstance(); }
    // A message is fully open and waits for its tap.
    static bool MessageHeld() {
        return Overlay()->_pIsShowing() && Overlay()->_pMessageStage() == eFtueTextState::HOLD_TEXT;
    }
    static eFtueFingerState Finger() { return Overlay()->_pFingerStage(); }
    // A point of the overlay's screen rectangle as a screen point.
    static engine::Vector2 OverlayToScreen(const engine::Vector3& local);
    static engine::Vector2 PanelPoint();

    // The player's next move as the tutorial asks for it: a held message is tapped away, a shown drag is
    // made from where the finger starts to where it ends, a shown tap is tapped. Answers false when the
    // tutorial asks nothing this frame.
    bool FollowTutorial();
    // A plain round: a card that pairs with a slot card goes into that slot, a card near the saw into a
    // slot with room, a slot that may claim a hand is tapped. Answers false when it did nothing.
    bool PlayRound();
    // Follows the tutorial, else plays on, until the round leaves GAME_ROUND (or the frames run out).
    void PlayLevel(int maxSteps = 30000);
    // Plays the round of the frontier level from the main menu to its level-end state.
    void PlayLevelFromMainMenu(int level);

    int _claims = 0;
    int _drops = 0;
};

}  // namespace tutorial_testing
