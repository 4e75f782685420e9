#pragma once

#include "framework/screens/ScreenBaseProject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// The screen of the splash scene: it publishes itself at creation, survives scene loads, sets the frame
// rate target, and loads the scene "Main" when the splash scene asks (an event at the end of its
// animation calls LoadMainScene). The game flow removes it when it starts loading.
//   if (SplashScreen* splash = SplashScreen::_pInstance()) splash->HideAndDestroy();
class SplashScreen final : public ScreenBaseProject<SplashScreen> {
    ENGINE_TYPE(SplashScreen, ScreenBaseProject<SplashScreen>)
public:
    static constexpr const char* MAIN_SCENE = "Main";
    static constexpr int TARGET_FRAME_RATE = 120;

    SplashScreen() = default;
    static void Describe(engine::TypeBuilder<SplashScreen>& type);

    void LoadMainScene();
    // Destroys the splash's object, then unloads what nothing uses any more.
    void HideAndDestroy();

protected:
    void OnCreate() override;
};
