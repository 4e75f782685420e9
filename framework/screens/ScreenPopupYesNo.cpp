/*
 * Takes a yes or no answer from two buttons that share one path: Answer records the press, starts
 * the exit with that button's sound and runs its callback. Initialise sets the texts and replaces
 * both callbacks, either of which may be empty.
 */
#include "framework/screens/ScreenPopupYesNo.h"

#include "engine/anim/Animation.h"
#include "engine/ui/widgets/Text.h"

#include <utility>

ENGINE_REGISTER_TYPE(ScreenPopupYesNo)

void ScreenPopupYesNo::Describe(engine::TypeBuilder<ScreenPopupYesNo>& type) {
    DescribeTexts(type).Method("OnBtnYes", &ScreenPopupYesNo::OnBtnYes).Method("OnBtnNo", &ScreenPopupYesNo::OnBtnNo);
}

void ScreenPopupYesNo::Initialise(const std::string& header, const std::string& message, OnYesClicked yesFunc,
                                  OnNoClicked noFunc) {
    SetTexts(header, message);
    _onYesClicked = std::move(yesFunc);
    _onNoClicked = std::move(noFunc);
}

// One answer per show: after either button has acted, neither acts again until the popup shows again.
void ScreenPopupYesNo::Answer(bool& pressed, const char* sound, const engine::Delegate<void()>& callback) {
    if (HasAnswered()) return;
    // Set before the exit and the callback, so that a press arriving from within either is already
    // ignored.
    pressed = true;
    PlayExit(sound, "GUI_POPUP_CLOSE");
    if (callback) callback();
}

void ScreenPopupYesNo::OnBtnYes() { Answer(_yesPressed, "GUI_SELECT", _onYesClicked); }

void ScreenPopupYesNo::OnBtnNo() { Answer(_noPressed, "GUI_BACK", _onNoClicked); }
