#include "framework/screens/ScreenPopupMessage.h"

#include "engine/anim/Animation.h"
#include "engine/ui/widgets/Text.h"

#include <utility>

ENGINE_REGISTER_TYPE(ScreenPopupMessage)

void ScreenPopupMessage::Describe(engine::TypeBuilder<ScreenPopupMessage>& type) {
    DescribeTexts(type).Method("OnBtnClose", &ScreenPopupMessage::OnBtnClose);
}

void ScreenPopupMessage::Initialise(const std::string& header, const std::string& message, OnClosed func) {
    SetTexts(header, message);
    _onClosed = std::move(func);
}

// The close sound's group id is written with its enumeration's prefix; the shipped sound table holds it.
void ScreenPopupMessage::OnBtnClose() {
    if (_closePressed) return;
    _closePressed = true;
    PlayExit("eGuiSounds.GUI_POPUP_CLOSE");
    if (_onClosed) _onClosed();
}
