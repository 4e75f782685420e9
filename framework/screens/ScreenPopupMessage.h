#pragma once

#include "framework/screens/ScreenTextPopup.h"

#include "engine/core/Delegate.h"

#include <string>

// The information popup (ScreenTextPopup): a header, a message and a close button, the back key closing
// it as the button does.
class ScreenPopupMessage final : public ScreenTextPopup<ScreenPopupMessage> {
    ENGINE_TYPE(ScreenPopupMessage, ScreenBaseProject<ScreenPopupMessage>)
public:
    using OnClosed = engine::Delegate<void()>;

    static constexpr const char* ANIM_IN = "GenericPopup_In";
    static constexpr const char* ANIM_OUT = "GenericPopup_Out";

    ScreenPopupMessage() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupMessage>& type);

    // Sets the texts (where their components exist) and the callback, replacing an earlier one.
    void Initialise(const std::string& header, const std::string& message, OnClosed func);
    void OnBtnClose();

    bool _pClosePressed() const { return _closePressed; }

private:
    friend class ScreenTextPopup<ScreenPopupMessage>;
    void ClearAnswers() { _closePressed = false; }
    bool HasAnswered() const { return _closePressed; }
    void OnBackKey() { OnBtnClose(); }

    bool _closePressed = false;
    OnClosed _onClosed;
};
