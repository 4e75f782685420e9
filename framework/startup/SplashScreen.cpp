/*
 * Starts the splash screen, loads the main scene on request and removes the splash when told to.
 */
#include "framework/startup/SplashScreen.h"

#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

ENGINE_REGISTER_TYPE(SplashScreen)

void SplashScreen::Describe(engine::TypeBuilder<SplashScreen>& type) {
    // Registered by name so that the animation event can call LoadMainScene.
    type.Method("LoadMainScene", &SplashScreen::LoadMainScene).Method("HideAndDestroy", &SplashScreen::HideAndDestroy);
}

void SplashScreen::OnCreate() {
    ScreenBaseProject::OnCreate();
    OnRegisterScreen();
    engine::DontDestroyOnLoad(&GetGameObject());
    engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void SplashScreen::LoadMainScene() {
    // Single mode replaces the loaded scenes; the splash outlives this through DontDestroyOnLoad
    // and stays until HideAndDestroy.
    engine::Engine::Current().GetScenes().LoadScene(MAIN_SCENE, engine::LoadSceneMode::Single);
}

void SplashScreen::HideAndDestroy() {
    engine::Destroy(&GetGameObject());
    engine::Engine::Current().GetScenes().UnloadUnusedAssets();
}
