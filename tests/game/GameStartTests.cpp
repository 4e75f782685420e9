/*
 * Follows the start of the shipped game in stages: the state right after booting, the change from
 * the splash scene to "Main", the end of the start-up graph, and the first screen. Each stage is
 * reached by stepping frames up to a fixed bound, and its checks rely on the stage before it, so
 * their order matters. Screen changes and log messages are gathered from before the boot and
 * judged near the end, which covers the stages in between as well.
 */
#include "platform/facades/KavenorFacade.h"
#include "round/flow/ControllerGameFlow.h"

#include "framework/lifecycle/AppOpenCloseEvents.h"
#include "framework/screens/ScreenBase.h"
#include "framework/screens/ScreenBaseProject.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/screens/ScreenPopupYesNo.h"
#include "framework/sound/SoundFacade.h"
#include "framework/sound/SoundVolumeHandler.h"
#include "framework/startup/Facades.h"
#include "framework/startup/InitialisationFacade.h"
#include "framework/startup/SplashScreen.h"
#include "framework/startup/StaticComponentMessages.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/runtime/Time.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using BraskEngine::Facades;
using BraskEngine::InitialisationFacade;
using BraskEngine::ScreenFacade;

namespace {

// The shipped game from its first frame: the start-up hooks, the splash scene, "Main" with its start-up
// graph, and the first screen.
TEST(GameStartTests, TheGameBootsThroughTheSplashToItsFirstScreen) {
    testing_support::TempFolder data;
    engine::LogCapture log;
    engine::Engine game(testing_support::ShippedGameSettings(data.Path()));
    // Filled with the screen's name at each change. Subscribing before the boot means that a
    // screen shown too early would also be in the list and fail the comparison below.
    std::vector<std::string> screens;
    ScreenFacade::_pOnCurrentScreenChanged().Subscribe(
        [&screens] { screens.push_back(Facades<ScreenFacade>::Instance()->_pCurrentScreen()->GetName()); });
    game.Boot();

    EXPECT_NE(engine::GameObject::Find(BraskEngine::StaticComponentMessages::OBJECT_NAME), nullptr);
    EXPECT_TRUE(static_cast<bool>(BraskEngine::Kavenor::KavenorFacade::_pGetKavenorButtonStateForScreen()))
        << "the access-button rule is installed after the first scene's objects were made";
    EXPECT_EQ(engine::World::Current().GetActiveScene().GetName(), "Splash");
    // The save data's start-up hook made the one open/close tracker; the splash holds the clock it reads.
    const BraskEngine::AppOpenCloseEvents* tracker = BraskEngine::AppOpenCloseEvents::_pInstance();
    // The pointer is kept, because a later check compares it with the instance found once "Main"
    // is running.
    ASSERT_NE(tracker, nullptr);
    EXPECT_NE(engine::GameObject::Find("InternetTime"), nullptr);
    SplashScreen* splash = SplashScreen::_pInstance();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 120);
    // No start-up graph exists during the splash; it has to arrive with "Main".
    EXPECT_FALSE(InitialisationFacade::_pExists());

    // The value -1 means that "Main" has not become the active scene yet. The loop stores the
    // frame count at the step where it does, so running out of the 120 steps leaves -1 and fails
    // the assertion after it.
    int64_t mainLoaded = -1;
    for (int frame = 0; frame < 120 && mainLoaded < 0; ++frame) {
        game.Step();
        if (engine::World::Current().GetActiveScene().GetName() == "Main") mainLoaded = engine::Time::FrameCount();
    }
    ASSERT_GT(mainLoaded, 0) << "the splash loads Main at the end of its animation";
    // One further step gives the objects of "Main" a frame to run; the checks that follow describe
    // the state after exactly that frame.
    game.Step();
    EXPECT_EQ(SplashScreen::_pInstance(), nullptr) << "the game flow removes the splash as it starts loading";
    EXPECT_NE(engine::GameObject::Find("InternetTime"), nullptr) << "the clock outlives the splash";
    ASSERT_NE(ControllerGameFlow::_pInstance(), nullptr);
    // The same object as before the scene change: it survived the load, and "Main" did not put a
    // second one in its place.
    EXPECT_EQ(BraskEngine::AppOpenCloseEvents::_pInstance(), tracker);
    EXPECT_TRUE(BraskEngine::AppOpenCloseEvents::_pHasHandledAppOpen());
    ASSERT_TRUE(InitialisationFacade::_pExists());
    ScreenFacade* facade = Facades<ScreenFacade>::Instance();
    ASSERT_NE(facade, nullptr);
    // The screen facade exists before it has a screen to show, since the start-up graph is still
    // at work.
    EXPECT_EQ(facade->_pCurrentScreen(), nullptr);

    // The loop ends at the finished flag or after 60 steps, and the check after it tells the two
    // apart.
    for (int frame = 0; frame < 60 && !InitialisationFacade::_pInstance()->_pHasFinished(); ++frame) game.Step();
    EXPECT_TRUE(InitialisationFacade::_pInstance()->_pHasFinished());
    // The game flow's start-up job is the last one: the frame after it the flow enters INITIALISE, which
    // passes on to the main menu.
    for (int frame = 0; frame < 2 && facade->_pCurrentScreen() == nullptr; ++frame) game.Step();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), ControllerGameFlow::eGameFlowState::MAIN_MENU);
    // Compares the whole history, so a screen that came and went before the main menu would fail
    // here even though the current screen is right.
    EXPECT_EQ(screens, (std::vector<std::string>{"ScreenMainMenu"}));
    ASSERT_NE(facade->_pCurrentScreen(), nullptr);
    EXPECT_EQ(facade->_pMainScreenFlow()->_pCurrentScreen(), facade->_pCurrentScreen());
    // The cast gives null for a screen of another family, so this checks the object's real type
    // and not its name.
    EXPECT_NE(dynamic_cast<ScreenBaseProject<>*>(facade->_pCurrentScreen()), nullptr) << "a game screen";
    EXPECT_TRUE(BraskEngine::SoundFacade::_pExists());
    ASSERT_NE(BraskEngine::SoundVolumeHandler::_pInstance(), nullptr);
    EXPECT_EQ(BraskEngine::SoundVolumeHandler::_pInstance()->_pInitialisationState(),
              BraskEngine::InitialisationState::FINISHED);
    EXPECT_NE(ScreenPopupYesNo::_pInstance(), nullptr) << "the confirmation popup is registered for its callers";

    // Quitting comes before the log is counted, so that a warning or error raised while shutting
    // down is included.
    game.Quit();
    // The one warning: analytics started under the device's id, and the platform's login makes the profile
    // the user (the tracking facade notes that the id's source changes).
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[UserTrackingFacade] SetAppSpecificUserID: User ID type already set: HALVO_DEVICE_UID"),
              1u);
    // The three counts are added and must give 1, which the warning above already accounts for. A
    // single error besides it would make the sum 2, so errors and exceptions must both be zero.
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning) + log.CountOfType(engine::LogType::Error) +
                  log.CountOfType(engine::LogType::Exception),
              1u);
}

}  // namespace
