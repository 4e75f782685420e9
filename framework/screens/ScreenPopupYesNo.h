#pragma once

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animation;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

// The confirmation popup: a header, a message, a yes and a no button. The caller sets it up with
// Initialise and shows it with the screen facade's ShowPopupOverlay; the popup plays its entry clip and
// sound, answers once (a button, or the back key as no), plays its exit clip and sounds, calls the answer's
// callback at once and ends its own flow when the exit clip has finished (at the next frame without a clip
// player). Once it has answered, further presses and the back key do nothing until it shows again.
//   ScreenPopupYesNo* popup = ScreenPopupYesNo::_pInstance();
//   popup->Initialise(title, message, {this, &ScreenRound::OnQuitYes}, {this, &ScreenRound::OnQuitNo});
//   BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance()->ShowPopupOverlay(popup);
class ScreenPopupYesNo final : public ScreenBaseProject<ScreenPopupYesNo> {
    ENGINE_TYPE(ScreenPopupYesNo, ScreenBaseProject<ScreenPopupYesNo>)
public:
    using OnYesClicked = engine::Delegate<void()>;
    using OnNoClicked = engine::Delegate<void()>;

    static constexpr const char* ANIM_IN = "ScreenPopupYesNo_In";
    static constexpr const char* ANIM_OUT = "ScreenPopupYesNo_Out";

    ScreenPopupYesNo() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupYesNo>& type);

    // Editor values; each may be missing.
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _txtHeader;
    engine::Ref<engine::Text> _txtMessage;

    // Sets the texts (where their components exist) and the callbacks, replacing earlier ones.
    void Initialise(const std::string& header, const std::string& message, OnYesClicked yesFunc, OnNoClicked noFunc);
    void OnBtnYes();
    void OnBtnNo();

    bool _pYesPressed() const { return _yesPressed; }
    bool _pNoPressed() const { return _noPressed; }

    void OnNewScreensRegistered() override { ScreenBaseProject::OnNewScreensRegistered(); }

protected:
    void OnShowScreen() override;
    void OnExitScreen() override { ScreenBaseProject::OnExitScreen(); }
    void OnScreenShowComplete() override { ScreenBaseProject::OnScreenShowComplete(); }
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    bool HasAnswered() const { return _yesPressed || _noPressed; }
    void Answer(bool& pressed, const char* sound, const engine::Delegate<void()>& callback);

    bool _yesPressed = false;
    bool _noPressed = false;
    OnYesClicked _onYesClicked;
    OnNoClicked _onNoClicked;
};
