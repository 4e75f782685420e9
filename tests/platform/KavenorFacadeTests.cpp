/*
 * Tests the platform facade as a plain component in a booted engine, without the emulated phone.
 * The tests add facades by hand and check the single-instance rule, the login request flag, the
 * button rule the game installs, and the path from a shown screen to a login request. That flag is
 * only a pending request here; no test waits for a login to happen.
 */
#include "platform/facades/KavenorFacade.h"
#include "platform/facades/ProjectKavenorFacade.h"

#include "framework/screens/BackButtonHandler.h"
#include "framework/screens/ScreenBaseProject.h"
#include "framework/screens/ScreenFacade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

using BraskEngine::Kavenor::KavenorFacade;

namespace {

// A concrete screen without behaviour of its own, so that what the tests observe comes from the
// base class and the fields they set.
class PlatformScreen final : public ScreenBaseProject<PlatformScreen> {
    ENGINE_TYPE_INLINE(PlatformScreen, ScreenBaseProject<PlatformScreen>, "PlatformScreen")
};

class KavenorFacadeTests : public ::testing::Test {
protected:
    KavenorFacade& AddFacade(const char* name = "KavenorFacade") {
        return *engine::GameObject::Create(name).AddComponent<KavenorFacade>();
    }

    // Declared before the engine so that it already records while the engine boots and is
    // destroyed after it.
    engine::LogCapture _log;
    testing_support::BootedEngine _engine;
};

TEST_F(KavenorFacadeTests, ALoginCheckIsRequestedOnlyWhenAFacadeExists) {
    ProjectKavenorFacade::CheckLoggedIn();  // nothing to ask
    KavenorFacade& facade = AddFacade();
    EXPECT_EQ(KavenorFacade::_pInstance(), &facade);
    // The request above found no facade and left no trace, so a facade that is created later
    // starts without one.
    EXPECT_FALSE(facade._pIsRequestCheckLogin()) << "an earlier request without a facade is not kept";
    ProjectKavenorFacade::CheckLoggedIn();
    EXPECT_TRUE(facade._pIsRequestCheckLogin());
}

TEST_F(KavenorFacadeTests, ASecondFacadeRemovesItself) {
    KavenorFacade& first = AddFacade();
    AddFacade("Other");
    _engine->Step();
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[KavenorFacade] Singleton instance already exists"), 1u);
    EXPECT_EQ(KavenorFacade::_pInstance(), &first);
    // Only the duplicate component goes; its object is still found by name.
    EXPECT_EQ(engine::GameObject::Find("Other")->GetComponent<KavenorFacade>(), nullptr);
    engine::Destroy(&first.GetGameObject());
    _engine->Step();
    // The second facade never took the instance over, so destroying the first leaves none.
    EXPECT_EQ(KavenorFacade::_pInstance(), nullptr);
}

TEST_F(KavenorFacadeTests, TheGameInstallsItsAccessButtonRuleAtStartUp) {
    const KavenorFacade::DGetButtonStateForScreen& rule = KavenorFacade::_pGetKavenorButtonStateForScreen();
    ASSERT_TRUE(static_cast<bool>(rule)) << "installed by the start-up hook";
    engine::GameObject& object = engine::GameObject::Create("Screen", true);
    auto& screen = *object.AddComponent<PlatformScreen>();
    // A new screen has its button type unset and gets no button; type 1 turns it on. A null screen
    // is a valid argument and means no button.
    EXPECT_FALSE(rule(&screen));
    screen._kavenorButtonType = 1;
    EXPECT_TRUE(rule(&screen));
    EXPECT_FALSE(rule(nullptr));
}

TEST_F(KavenorFacadeTests, AShownScreenWithTheLoginFlagRequestsACheckFromThePlatformFacade) {
    KavenorFacade& facade = AddFacade();
    engine::GameObject::Create("BackButtonHandler").AddComponent<BraskEngine::BackButtonHandler>();
    engine::GameObject& facadeObject = engine::GameObject::Create("ScreenFacade", true);
    auto& screens = *facadeObject.AddComponent<BraskEngine::ScreenFacade>();
    engine::GameObject& screenObject = engine::World::Current().CreateChild(facadeObject, "Login", true);
    // Made inactive before the component is added, so that it is ShowScreen that brings the screen
    // up and triggers the request.
    screenObject.SetActive(false);
    screenObject.AddComponent<PlatformScreen>()->_kavenorCheckLoggedIn = true;
    _engine->Step();
    screens.ShowScreen("Login");
    EXPECT_TRUE(facade._pIsRequestCheckLogin());
}

}  // namespace
