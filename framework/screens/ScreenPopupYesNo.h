#pragma once

#include "framework/screens/ScreenTextPopup.h"

#include "engine/core/Delegate.h"

#include <string>

// The confirmation popup (ScreenTextPopup): a header, a message, a yes and a no button, the back key
// answering no.
//   ScreenPopupYesNo* popup = ScreenPopupYesNo::_pInstance();
//   popup->Initialise(title, message, {this, &ScreenRound::OnQuitYes}, {this, &ScreenRound::OnQuitNo});
//   BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance()->ShowPopupOverlay(popup);
class ScreenPopupYesNo final : public ScreenTextPopup<ScreenPopupYesNo> {
    ENGINE_TYPE(ScreenPopupYesNo, ScreenBaseProject<ScreenPopupYesNo>)
public:
    using OnYesClicked = engine::Delegate<void()>;
    using OnNoClicked = engine::Delegate<void()>;

    static constexpr const char* ANIM_IN = "ScreenPopupYesNo_In";
    static constexpr const char* ANIM_OUT = "ScreenPopupYesNo_Out";

    ScreenPopupYesNo() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupYesNo>& type);

    // Sets the texts (where their components exist) and the callbacks, replacing earlier ones.
    void Initialise(const std::string& header, const std::string& message, OnYesClicked yesFunc, OnNoClicked noFunc);
    void OnBtnYes();
    void OnBtnNo();

    bool _pYesPressed() const { return _yesPressed; }
    bool _pNoPressed() const { return _noPressed; }

private:
    friend class ScreenTextPopup<ScreenPopupYesNo>;
    void ClearAnswers() { _yesPressed = _noPressed = false; }
    bool HasAnswered() const { return _yesPressed || _noPressed; }
    void OnBackKey() { OnBtnNo(); }
    void Answer(bool& pressed, const char* sound, const engine::Delegate<void()>& callback);

    bool _yesPressed = false;
    bool _noPressed = false;
    OnYesClicked _onYesClicked;
    OnNoClicked _onNoClicked;
};
