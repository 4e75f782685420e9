#pragma once

#include "progress/services/TutorialScreens.h"
#include "progress/tutorial/ControllerFtue.h"
#include "progress/tutorial/ScreenPopupFtue.h"
#include "tests/game/ScreenGameTestSupport.h"

#include <string>

// The tutorial played on the shipped game as a player plays it: the messages are tapped away and the
// finger followed, by pointer events on the real screens.
namespace tutorial_testing {

using namespace screen_game_testing;
using eFtueFingerState = GameDefines::eFtueFingerState;
using eFtueTextState = GameDefines::eFtueTextState;

class TutorialGameTests : public ScreenGameTests {
public:
    TutorialGameTests() { _withTutorial = true; }

    // Boots to the main menu on a fresh save; the frontier level is then set with
    // ControllerCollections::SetMapLevel.
    void BootWithTutorial();
    // The player's tap on the showing pause popup's resume button; steps until the round runs again.
    void ResumeFromPause();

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
