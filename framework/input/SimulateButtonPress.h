#pragma once

namespace engine {
class Button;
}

// Presses of a button that no finger made.
namespace BraskEngine::SimulateButtonPress {

// Invokes the button's click event directly: no touch, no interactable test.
void SimulateButtonPressSuccess(engine::Button& button);

// Fakes one tap at the centre of the button's screen rectangle through the hooks of the OverridableInput
// instance: the input module sees the finger go down at its next reading and lift at the one after (the
// following frame), so the normal event path decides whether the button reacts (a covered or disabled
// button does not). The device's touches count again once the tap has lifted; a second call before then
// replaces the tap. Without an OverridableInput it logs an error.
void SimulateButtonPressAttempt(engine::Button& button);

}  // namespace BraskEngine::SimulateButtonPress
