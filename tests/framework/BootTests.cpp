/*
 * Runs the start-up code inside a booted engine and checks what is left behind after a given
 * number of frames. Time moves only when a test calls Step() or StepFrames(), so the expected
 * counts are exact frame counts. The fixtures boot in their constructors, which means a test body
 * starts with the first scene already loaded. Objects that have to outlive a scene load are
 * recognised by being in the world's persistent scene. The URL tests need an engine as well,
 * because the data folder comes from its settings.
 */
#include "framework/startup/BootParams.h"
#include "framework/startup/InitialisationState.h"
#include "framework/startup/SplashScreen.h"
#include "framework/startup/StaticComponentMessages.h"
#include "framework/startup/WebGLBootParams.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace messages = BraskEngine::StaticComponentMessages;
namespace BootParams = BraskEngine::BootParams;
using BraskEngine::InitialisationState;

namespace {

// ---- Per-frame messages for code that is not a component --------------------------------------

class StaticComponentMessagesTests : public ::testing::Test {
public:
    // Adds itself again from inside its own call. Runs 1 and 2 subscribe once more and run 3 does
    // not, so the count stops at 3 however many frames follow.
    void Again() {
        ++_again;
        if (_again < 3) messages::OnNextUpdate.Subscribe({this, &StaticComponentMessagesTests::Again});
    }
    void EveryFrame() {
        ++_updates;
        // Leaves during the dispatch that is calling it. The pair of object and method is built
        // anew here, so Unsubscribe() has to match it by value with the one given to Subscribe().
        if (_updates == 4) messages::OnUpdate.Unsubscribe({this, &StaticComponentMessagesTests::EveryFrame});
    }

protected:
    // Kept in the fixture because `this` has the fixture's own type here, the same class the
    // method pointers name. In a TEST_F body it would have the derived class that the macro
    // generates.
    void SubscribeMembers() {
        messages::OnUpdate.Subscribe({this, &StaticComponentMessagesTests::EveryFrame});
        messages::OnNextUpdate.Subscribe({this, &StaticComponentMessagesTests::Again});
    }

    testing_support::BootedEngine _engine;
    int _again = 0;
    int _updates = 0;
};

TEST_F(StaticComponentMessagesTests, TheTickObjectExistsBeforeTheSceneAndSurvivesSceneLoads) {
    engine::GameObject* tick = engine::GameObject::Find(messages::OBJECT_NAME);
    ASSERT_NE(tick, nullptr);
    // No scene is loaded here; being in the persistent scene is what stands for surviving a load.
    EXPECT_EQ(tick->GetScene(), &engine::World::Current().GetPersistentScene());
    EXPECT_NE(tick->GetComponent<messages::ComponentImpl>(), nullptr);
}

TEST_F(StaticComponentMessagesTests, ANextUpdateCallbackRunsOnceAndAnUpdateCallbackEveryFrameUntilItLeaves) {
    int once = 0;
    messages::OnNextUpdate.Subscribe([&once] { ++once; });
    SubscribeMembers();
    _engine->Step();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(_again, 1) << "a callback that adds itself again runs on the next frame";
    // Frames 2 to 6. Again() runs in frames 1, 2 and 3, EveryFrame() in frames 1 to 4, and the
    // lambda ran in frame 1 only.
    _engine->StepFrames(5);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(_again, 3);
    EXPECT_EQ(_updates, 4);
}

// ---- The splash screen -------------------------------------------------------------------------

class SplashScreenTests : public ::testing::Test {
protected:
    // Both builders are registered before Boot(), which asks for "Splash" by name. The "Managers"
    // object serves as the mark that the main scene was built.
    SplashScreenTests() {
        _engine.GetScenes().RegisterBuilder("Splash", [](engine::Scene&) {
            engine::GameObject& splash = engine::GameObject::Create("Splash", true);
            splash.AddComponent<SplashScreen>();
        });
        _engine.GetScenes().RegisterBuilder(SplashScreen::MAIN_SCENE,
                                            [](engine::Scene&) { engine::GameObject::Create("Managers"); });
        _engine.Boot("Splash");
    }

    // Declared before the engine, so it exists while the constructor boots and is destroyed after
    // the engine.
    engine::LogCapture _log;
    engine::Engine _engine;
};

TEST_F(SplashScreenTests, TheSplashPublishesItselfSetsTheFrameRateAndSurvivesTheLoadOfMain) {
    SplashScreen* splash = SplashScreen::_pInstance();
    ASSERT_NE(splash, nullptr) << "published at its creation, without a screen facade";
    EXPECT_EQ(engine::Application::TargetFrameRate(), SplashScreen::TARGET_FRAME_RATE);
    EXPECT_EQ(splash->GetGameObject().GetScene(), &engine::World::Current().GetPersistentScene());

    // The new scene is active when the call returns; no Step() is needed before the checks.
    splash->LoadMainScene();
    EXPECT_EQ(engine::World::Current().GetActiveScene().GetName(), "Main");
    EXPECT_NE(engine::GameObject::Find("Managers"), nullptr);
    EXPECT_EQ(SplashScreen::_pInstance(), splash);
    _engine.Step();

    splash->HideAndDestroy();
    // The checks for absence come after a full frame, by which time the destruction has been
    // carried out.
    _engine.Step();
    EXPECT_EQ(SplashScreen::_pInstance(), nullptr) << "a destroyed splash reads as absent";
    EXPECT_EQ(engine::GameObject::Find("Splash"), nullptr);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}

// ---- Boot parameters -----------------------------------------------------------------------------

TEST(BootParamsTests, ThisPlatformHasNoBootParameters) {
    for (const bool validate : {false, true}) {
        EXPECT_FALSE(BootParams::GetBootParam("lang", validate).has_value());
        EXPECT_FALSE(BootParams::GetBootParam("", validate).has_value());
    }
}

TEST(BootParamsTests, ValidateUrlKeepsWebAddressesAndMakesOtherNamesDataFolderUrls) {
    engine::EngineSettings settings;
    settings.assetsPath = "/opt/My%20Game/assets";
    testing_support::BootedEngine engine(settings);
    EXPECT_EQ(BootParams::FULL_DATA_PATH(), "file:////opt/My%20Game/assets");
    EXPECT_EQ(BootParams::ValidateURL("https%3A%2F%2Fexample.org%2Fa%20b"), "https://example.org/a b");
    EXPECT_EQ(BootParams::ValidateURL("levels%2Fday%201.json"), "file:////opt/My Game/assets/levels/day 1.json");
    // A percent sign without two hex digits after it is kept as a plain character.
    EXPECT_EQ(BootParams::ValidateURL("100%"), "file:////opt/My Game/assets/100%");
}

// A name from outside the application must not lead out of its data folder.
TEST(BootParamsTests, ValidateUrlRefusesNamesThatLeaveTheDataFolder) {
    engine::LogCapture log;
    testing_support::BootedEngine engine;
    // Four ways to climb: escaped slashes, which show only after decoding, a climb from the middle
    // of a path, the bare "..", and backslashes as separators. Each refusal logs one warning,
    // hence the count of 4.
    for (const char* name : {"..%2F..%2Fetc%2Fpasswd", "levels/../../secret", "..", "a\\..\\b"}) {
        EXPECT_EQ(BootParams::ValidateURL(name), "") << name;
    }
    EXPECT_EQ(
        log.Count(engine::LogType::Warning, "[BootParams] ValidateURL: refused a name that leaves the data folder"),
        4u);
    // Two dots count only as a whole path segment; inside a longer name such as "a..b" they are
    // ordinary characters.
    EXPECT_NE(BootParams::ValidateURL("..levels/a..b"), "");
}

TEST(WebGLBootParamsTests, TheStepFinishesInItsFirstPassAndSurvivesSceneLoads) {
    testing_support::BootedEngine engine;
    engine::GameObject& object = engine::GameObject::Create("WebGLBootParams");
    auto* step = object.AddComponent<BraskEngine::WebGLBootParams>();
    EXPECT_EQ(step->_editorBootParams, "lang=EN");
    // AddComponent() has already moved the object, since no frame has run yet. The state, by
    // contrast, changes only once frames are stepped.
    EXPECT_EQ(object.GetScene(), &engine::World::Current().GetPersistentScene());
    EXPECT_EQ(step->_pInitialisationState(), InitialisationState::WAITING_TO_START);
    engine->StepFrames(2);
    EXPECT_EQ(step->_pInitialisationState(), InitialisationState::FINISHED);
}

}  // namespace
