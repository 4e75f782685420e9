#pragma once

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The title screen. From here the player starts the game (the game flow's level selection), enters or
// changes the leaderboard user name, opens the platform's help page or quits through a confirmation. The
// start and name buttons are offered only while the platform allows play; every decision is made again
// each frame from the login, the save data and the clock.
class ScreenMainMenu final : public ScreenBaseProject<ScreenMainMenu> {
    ENGINE_TYPE(ScreenMainMenu, ScreenBaseProject<ScreenMainMenu>)
public:
    static constexpr const char* TYPE_NAME = "ScreenMainMenu";

    ScreenMainMenu() = default;
    static void Describe(engine::TypeBuilder<ScreenMainMenu>& type);

    void OnBtnStartGame();
    void OnBtnEnterName();
    void OnBtnInfo();
    void OnConfirmQuitYes();
    void OnConfirmQuitNo();

    // The platform integration is off, or a platform profile is logged in.
    static bool IsPlayAllowed();

    // Editor values.
    engine::Ref<engine::GameObject> _objBtnStartGame;
    engine::Ref<engine::GameObject> _objBtnEnterName;
    engine::Ref<engine::Text> _txtEnterName;

protected:
    void OnNewScreensRegistered() override;
    void OnShowScreen() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    void UpdateButtons();
};
