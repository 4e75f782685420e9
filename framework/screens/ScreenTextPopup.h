#pragma once

#include "framework/screens/PopupHelpers.h"
#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace engine {
class Animation;
class Text;
}  // namespace engine

// What the small popups with a header and a message share (ScreenPopupMessage, ScreenPopupYesNo): set up
// with their texts and shown with the screen facade's ShowPopupOverlay, they play their entry clip
// (Derived::ANIM_IN) and sound, answer once (a button, or the back key), play their exit clip
// (Derived::ANIM_OUT) and sounds, call the answer's callback at once and end their own flow when the exit
// clip has finished (at the next frame without a clip player). Once answered, further presses and the back
// key do nothing until the popup shows again. Derived names its answers: ClearAnswers() on every show,
// HasAnswered(), and OnBackKey() for the back key.
template <class Derived>
class ScreenTextPopup : public ScreenBaseProject<Derived> {
public:
    // Editor values; each may be missing.
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _txtHeader;
    engine::Ref<engine::Text> _txtMessage;

    void OnNewScreensRegistered() override { ScreenBaseProject<Derived>::OnNewScreensRegistered(); }

protected:
    ScreenTextPopup() = default;

    // Registers the editor values; the answer buttons' handlers follow on the answer.
    static engine::TypeBuilder<Derived>& DescribeTexts(engine::TypeBuilder<Derived>& type) {
        type.Field("_anim", Own(&ScreenTextPopup::_anim));
        type.Field("_txtHeader", Own(&ScreenTextPopup::_txtHeader));
        return type.Field("_txtMessage", Own(&ScreenTextPopup::_txtMessage));
    }

    void SetTexts(const std::string& header, const std::string& message) {
        BraskEngine::PopupHelpers::SetText(_txtHeader.Get(), header);
        BraskEngine::PopupHelpers::SetText(_txtMessage.Get(), message);
    }

    // The exit of an answer: the exit clip and the sounds, in order.
    template <class... Sounds>
    void PlayExit(Sounds... sounds) {
        BraskEngine::PopupHelpers::PlayClip(_anim.Get(), Derived::ANIM_OUT);
        (BraskEngine::PopupHelpers::PlaySound(sounds), ...);
    }

    void OnShowScreen() override {
        ScreenBaseProject<Derived>::OnShowScreen();
        Self().ClearAnswers();
        BraskEngine::PopupHelpers::PlayClip(_anim.Get(), Derived::ANIM_IN);
        BraskEngine::PopupHelpers::PlaySound("GUI_POPUP_APPEAR");
    }
    void OnExitScreen() override { ScreenBaseProject<Derived>::OnExitScreen(); }
    void OnScreenShowComplete() override { ScreenBaseProject<Derived>::OnScreenShowComplete(); }
    void OnFrame() override {
        ScreenBaseProject<Derived>::OnFrame();
        if (Self().HasAnswered() && BraskEngine::PopupHelpers::HasFinishedClosing(_anim.Get(), Derived::ANIM_OUT)) {
            this->EndFlow();
        }
    }
    void OnDeviceBackButtonPressed(bool& isHandled) override {
        if (isHandled) return;
        isHandled = true;
        Self().OnBackKey();
    }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
    // A field of this base as a member of the popup class, as the type builder takes it.
    template <class F>
    static F Derived::*Own(F ScreenTextPopup::*member) {
        return static_cast<F Derived::*>(member);
    }
};
