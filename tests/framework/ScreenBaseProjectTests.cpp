/*
 * Covers what a game's own screens add to the basic screen: the rule for the access button, a
 * published instance for each screen type, a border fitted to the safe area, a login check on
 * show, and the UI camera. Screens are added first, then registered, then shown through the
 * facade, and the checks follow which of these stages sets each value. Later safe area changes are
 * picked up by stepping the engine.
 */
#include "framework/screens/ScreenBaseProject.h"
#include "framework/services/PlatformLogin.h"

#include "tests/framework/ScreenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <string>

using BraskEngine::PlatformLogin;
using BraskEngine::ScreenBase;

namespace {

// Two screen types are needed because the instance is kept per template argument: registering a
// GameScreen leaves GameLayer's instance null.
class GameScreen final : public ScreenBaseProject<GameScreen> {
    ENGINE_TYPE_INLINE(GameScreen, ScreenBaseProject<GameScreen>, "GameScreen")
};

class GameLayer final : public ScreenBaseProject<GameLayer> {
    ENGINE_TYPE_INLINE(GameLayer, ScreenBaseProject<GameLayer>, "GameLayer")
};

class ScreenBaseProjectTests : public testing_support::ScreenTests {
protected:
    // The login check is installed statically and captures a test's local counter by reference.
    // Clearing it here keeps the callback from outliving that counter into the next test.
    ~ScreenBaseProjectTests() override { PlatformLogin::InstallLoginCheck({}); }

    engine::RectTransform& AddBorder(ScreenBaseProject<>& screen) {
        engine::GameObject& border = engine::World::Current().CreateChild(screen.GetGameObject(), "Border", true);
        // Casting to a reference makes a child without a RectTransform throw std::bad_cast,
        // instead of leaving a null border behind.
        auto& rect = dynamic_cast<engine::RectTransform&>(border.GetTransform());
        screen._screenBorderSafeRect = &rect;
        return rect;
    }
};

TEST_F(ScreenBaseProjectTests, TheAccessButtonRuleAsksTheScreenAndItsGameLayers) {
    auto& screen = AddScreen<GameScreen>("Screen");
    auto& gameLayer = AddScreen<GameLayer>("GameLayer");
    auto& frameworkLayer = AddScreen("FrameworkLayer");
    RegisterScreens();
    EXPECT_FALSE(ScreenBaseProject<>::GetKavenorButtonDesired(nullptr));
    EXPECT_FALSE(ScreenBaseProject<>::GetKavenorButtonDesired(&screen)) << "no layers, type 0";
    screen.AddLayer(&frameworkLayer);
    EXPECT_FALSE(ScreenBaseProject<>::GetKavenorButtonDesired(&screen)) << "a framework screen never decides";
    screen.AddLayer(&gameLayer);
    EXPECT_FALSE(ScreenBaseProject<>::GetKavenorButtonDesired(&screen));
    // One game layer with a non-zero type is enough, even though the screen's own type is 0. The
    // last check reverses this: the layer is back to 0 and the screen alone asks with 1.
    gameLayer._kavenorButtonType = 2;
    EXPECT_TRUE(ScreenBaseProject<>::GetKavenorButtonDesired(&screen)) << "a game layer asks for the button";
    EXPECT_FALSE(ScreenBaseProject<>::GetKavenorButtonDesired(&frameworkLayer));
    gameLayer._kavenorButtonType = 0;
    screen._kavenorButtonType = 1;
    EXPECT_TRUE(ScreenBaseProject<>::GetKavenorButtonDesired(&screen));
}

TEST_F(ScreenBaseProjectTests, TheInstanceIsPublishedAtRegistration) {
    auto& screen = AddScreen<GameScreen>("Screen");
    // Adding the screen is not enough to publish it. Once registered, the instance also survives
    // the screen being hidden.
    EXPECT_EQ(GameScreen::_pInstance(), nullptr);
    RegisterScreens();
    EXPECT_EQ(GameScreen::_pInstance(), &screen);
    Facade().ShowScreen(&screen);
    Facade().ShowNoScreen();
    EXPECT_EQ(GameScreen::_pInstance(), &screen);
    EXPECT_EQ(GameLayer::_pInstance(), nullptr);
}

TEST_F(ScreenBaseProjectTests, TheBorderFollowsTheSafeArea) {
    auto& screen = AddScreen<GameScreen>("Screen");
    engine::RectTransform& border = AddBorder(screen);
    RegisterScreens();
    EXPECT_TRUE(screen._pUseBorderSafeArea());
    Facade().ShowScreen(&screen);
    EXPECT_EQ(border.GetAnchorMin(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(border.GetAnchorMax(), (engine::Vector2{1.0f, 1.0f})) << "a full-screen safe area";
    // The area is 1824 high on a 1920-high screen, so the top anchor becomes 1824 / 1920 = 0.95.
    // The change is applied on the next frame, hence the step.
    engine::Screen::SetSafeArea({0, 0, 1080, 1824});
    _engine->Step();
    EXPECT_EQ(border.GetAnchorMax(), (engine::Vector2{1.0f, 0.95f}));
}

TEST_F(ScreenBaseProjectTests, AScreenWithoutABorderKeepsNoSafeArea) {
    auto& screen = AddScreen<GameScreen>("Screen");
    RegisterScreens();
    Facade().ShowScreen(&screen);
    _engine->Step();
    // Had the full-screen area been kept, a border set now with the same area would not be fitted.
    engine::RectTransform& border = AddBorder(screen);
    // Anchors that no fitting here would produce, so a minimum of zero after the step proves that
    // the border was fitted.
    border.SetAnchorMin({0.3f, 0.3f});
    _engine->Step();
    EXPECT_EQ(border.GetAnchorMin(), (engine::Vector2{0.0f, 0.0f}));
}

TEST_F(ScreenBaseProjectTests, EveryShowOfAScreenWithTheFlagAsksForALoginCheck) {
    int checks = 0;
    PlatformLogin::InstallLoginCheck([&checks] { ++checks; });
    auto& checking = AddScreen<GameScreen>("Checking");
    checking._kavenorCheckLoggedIn = true;
    auto& other = AddScreen<GameLayer>("Other");
    RegisterScreens();
    Facade().ShowScreen(&checking);
    Facade().ShowScreen(&other);
    Facade().ShowScreen(&checking);
    // "Checking" is shown twice and counts each time; "Other" lacks the flag and adds nothing.
    EXPECT_EQ(checks, 2);
}

TEST_F(ScreenBaseProjectTests, TheUiCameraIsTheCameraOfTheObjectNamedUICamera) {
    auto& before = AddScreen<GameScreen>("Before");
    auto& after = AddScreen<GameLayer>("After");
    RegisterScreens();
    Facade().ShowScreen(&before);
    EXPECT_EQ(before._pUiCamera(), nullptr);
    // Created after the first screen's first show, so that screen has already done its search and
    // keeps null, even later on.
    auto* camera = engine::GameObject::Create("UICamera").AddComponent<engine::Camera>();
    Facade().ShowScreen(&after);
    EXPECT_EQ(after._pUiCamera(), camera) << "found at creation, the first show";
    EXPECT_EQ(before._pUiCamera(), nullptr);
}

}  // namespace
