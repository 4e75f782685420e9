#include "framework/screens/ScreenPopupMessage.h"

#include "framework/screens/PopupHelpers.h"

#include "engine/anim/Animation.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/widgets/Text.h"

#include <utility>

namespace PopupHelpers = BraskEngine::PopupHelpers;

ENGINE_REGISTER_TYPE(ScreenPopupMessage)

void ScreenPopupMessage::Describe(engine::TypeBuilder<ScreenPopupMessage>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _txtHeader);
    ENGINE_FIELD(type, _txtMessage).Method("OnBtnClose", &ScreenPopupMessage::OnBtnClose);
}

void ScreenPopupMessage::Initialise(const std::string& header, const std::string& message, OnClosed func) {
    PopupHelpers::SetText(_txtHeader.Get(), header);
    PopupHelpers::SetText(_txtMessage.Get(), message);
    _onClosed = std::move(func);
}

void ScreenPopupMessage::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    _closePressed = false;
    PopupHelpers::PlayClip(_anim.Get(), ANIM_IN);
    PopupHelpers::PlaySound("GUI_POPUP_APPEAR");
}

// The close sound's group id is written with its enumeration's prefix; the shipped sound table holds it.
void ScreenPopupMessage::OnBtnClose() {
    if (_closePressed) return;
    _closePressed = true;
    PopupHelpers::PlayClip(_anim.Get(), ANIM_OUT);
    PopupHelpers::PlaySound("eGuiSounds.GUI_POPUP_CLOSE");
    if (_onClosed) _onClosed();
}

void ScreenPopupMessage::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    isHandled = true;
    OnBtnClose();
}

void ScreenPopupMessage::OnFrame() {
    ScreenBaseProject::OnFrame();
    if (_closePressed && PopupHelpers::HasFinishedClosing(_anim.Get(), ANIM_OUT)) EndFlow();
}
