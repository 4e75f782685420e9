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

// The information popup: a header, a message and a close button. Set up with Initialise and shown with the
// screen facade's ShowPopupOverlay; the close button (or the back key) plays the exit clip and sound, calls
// the callback at once and ends the popup's flow when the exit clip has finished (at the next frame without
// a clip player).
class ScreenPopupMessage final : public ScreenBaseProject<ScreenPopupMessage> {
    ENGINE_TYPE(ScreenPopupMessage, ScreenBaseProject<ScreenPopupMessage>)
public:
    using OnClosed = engine::Delegate<void()>;

    static constexpr const char* ANIM_IN = "GenericPopup_In";
    static constexpr const char* ANIM_OUT = "GenericPopup_Out";

    ScreenPopupMessage() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupMessage>& type);

    // Editor values; each may be missing.
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _txtHeader;
    engine::Ref<engine::Text> _txtMessage;

    // Sets the texts (where their components exist) and the callback, replacing an earlier one.
    void Initialise(const std::string& header, const std::string& message, OnClosed func);
    void OnBtnClose();

    bool _pClosePressed() const { return _closePressed; }

    void OnNewScreensRegistered() override { ScreenBaseProject::OnNewScreensRegistered(); }

protected:
    void OnShowScreen() override;
    void OnExitScreen() override { ScreenBaseProject::OnExitScreen(); }
    void OnScreenShowComplete() override { ScreenBaseProject::OnScreenShowComplete(); }
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    bool _closePressed = false;
    OnClosed _onClosed;
};
