#include "framework/screens/ScreenPopupYesNo.h"

#include "framework/screens/PopupHelpers.h"

#include "engine/anim/Animation.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/widgets/Text.h"

#include <utility>

namespace PopupHelpers = BraskEngine::PopupHelpers;

ENGINE_REGISTER_TYPE(ScreenPopupYesNo)

void ScreenPopupYesNo::Describe(engine::TypeBuilder<ScreenPopupYesNo>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _txtHeader);
    ENGINE_FIELD(type, _txtMessage)
        .Method("OnBtnYes", &ScreenPopupYesNo::OnBtnYes)
        .Method("OnBtnNo", &ScreenPopupYesNo::OnBtnNo);
}

void ScreenPopupYesNo::Initialise(const std::string& header, const std::string& message, OnYesClicked yesFunc,
                                  OnNoClicked noFunc) {
    PopupHelpers::SetText(_txtHeader.Get(), header);
    PopupHelpers::SetText(_txtMessage.Get(), message);
    _onYesClicked = std::move(yesFunc);
    _onNoClicked = std::move(noFunc);
}

void ScreenPopupYesNo::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    _yesPressed = false;
    _noPressed = false;
    PopupHelpers::PlayClip(_anim.Get(), ANIM_IN);
    PopupHelpers::PlaySound("GUI_POPUP_APPEAR");
}

// One answer per show: after either button has acted, neither acts again until the popup shows again.
void ScreenPopupYesNo::Answer(bool& pressed, const char* sound, const engine::Delegate<void()>& callback) {
    if (HasAnswered()) return;
    pressed = true;
    PopupHelpers::PlayClip(_anim.Get(), ANIM_OUT);
    PopupHelpers::PlaySound(sound);
    PopupHelpers::PlaySound("GUI_POPUP_CLOSE");
    if (callback) callback();
}

void ScreenPopupYesNo::OnBtnYes() { Answer(_yesPressed, "GUI_SELECT", _onYesClicked); }

void ScreenPopupYesNo::OnBtnNo() { Answer(_noPressed, "GUI_BACK", _onNoClicked); }

void ScreenPopupYesNo::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    isHandled = true;
    OnBtnNo();
}

void ScreenPopupYesNo::OnFrame() {
    ScreenBaseProject::OnFrame();
    if (HasAnswered() && PopupHelpers::HasFinishedClosing(_anim.Get(), ANIM_OUT)) EndFlow();
}
