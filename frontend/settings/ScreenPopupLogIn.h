#pragma once

#include "round/cards/GameDefines.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <string_view>

namespace engine {
class Animation;
class GameObject;
class InputField;
class Text;
class VerticalLayoutGroup;
}  // namespace engine

// The name under which the player is listed on the leaderboards and events. Names of up to two characters,
// names the bad-word filter flags and names the game's web API cannot carry (a "|", "&" or "=", or a
// character the query scrambler refuses) cannot be submitted. The name is saved with the time of the change
// and sent to the game's web service; opened from the events tab, the popup goes on to the events tab.
class ScreenPopupLogIn final : public ScreenBaseProject<ScreenPopupLogIn> {
    ENGINE_TYPE(ScreenPopupLogIn, ScreenBaseProject<ScreenPopupLogIn>)
public:
    static constexpr const char* TYPE_NAME = "ScreenPopupLogIn";
    static constexpr const char* CLIP_IN = "ScreenPopupLogIn_In";
    static constexpr const char* CLIP_OUT = "ScreenPopupLogIn_Out";
    // Characters that split or add web-API parameters or the leaderboard profile name.
    static constexpr std::string_view REFUSED_CHARACTERS = "|&=";

    ScreenPopupLogIn() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupLogIn>& type);

    GameDefines::eNameEntryProceed _pProceedTo() const { return _proceedTo; }
    void _pProceedTo(GameDefines::eNameEntryProceed proceedTo) { _proceedTo = proceedTo; }
    void SetInitialName(const std::string& name);
    void OnBtnContinue();
    void OnBtnClose();
    void OnValueChanged();
    void OnInputBoxSelected();
    using ScreenBase::ExitScreen;
    void ExitScreen();
    void ForceRebuild();

    // Whether the game's web API can carry the name: no refused character, and the scrambler takes it.
    static bool CanTravel(const std::string& name);

    // Editor values.
    engine::Ref<engine::GameObject> _btnContinue;
    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::Text> _textLoginMessage;
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::VerticalLayoutGroup> _verticalLayoutGroup;

protected:
    void OnCreate() override;
    void OnShowScreen() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    void ShowMessage(const std::string& key);
    std::string InputText() const;

    bool _exiting = false;
    bool _cancel = false;
    bool _nameValid = true;
    // The popup has left after its continue or close in this show.
    bool _flowEnded = false;
    GameDefines::eNameEntryProceed _proceedTo = GameDefines::eNameEntryProceed::NONE;
};
