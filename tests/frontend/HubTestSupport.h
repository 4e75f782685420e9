#pragma once

#include "frontend/common/ScreenTexts.h"
#include "frontend/mainmenu/ScreenLayerNavigation.h"
#include "progress/collections/ControllerCollections.h"
#include "progress/permissions/ControllerPermissions.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/format/DisplayNumber.h"
#include "tests/support/ServiceProgram.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TempFolder.h"

#include "framework/screens/ScreenBase.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/services/PlatformProfile.h"
#include "framework/startup/Facades.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSimulator.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The shipped game booted to its main menu, with the platform profile "p1" logged in (or not), and a
// player's finger on the hub's screens. With a web service started first, the game talks to it.
namespace hub_testing {

using eGameFlowState = ControllerGameFlow::eGameFlowState;
constexpr double FRAME = 1.0 / 60.0;
constexpr const char* PROFILE = "p1";

class HubTest : public ::testing::Test {
public:
    ~HubTest() override {
        _run.reset();
        BraskEngine::PlatformProfile::InstallSource({});
    }

    // Starts the game's web service on a free loopback port with the seed; the game then uses it. Started
    // again, it keeps its database and its address and applies the new seed over what it holds.
    void StartService(const std::string& seed = "{}") {
        const int port = _service ? _service->Port() : 0;
        _service.reset();
        const std::filesystem::path seedFile = _data.Write("seed.json", seed);
        std::vector<std::string> flags{"--database",  (_data / "service.db").string(), "--seed", seedFile.string(),
                                       "--query-log", (_data / "queries.txt").string()};
        if (port > 0) flags.insert(flags.end(), {"--listen", "127.0.0.1:" + std::to_string(port)});
        _service.emplace(GAME_SERVICE_PROGRAM, testing_support::ShippedAssetsFolder() / "settings.json", flags);
        ASSERT_GT(_service->Port(), 0);
    }
    // The plain queries the service received, in order.
    std::vector<std::string> Queries() const;

    // Boots to the main menu; `loggedIn` is the platform login the game sees.
    void BootToMainMenu(bool loggedIn = true);
    engine::Engine& Game() { return *_run; }

    // The object under a screen, by its path below the screen's root ("BtnStartGame", "Panel/BtnClose").
    static engine::GameObject* Part(const BraskEngine::ScreenBase* screen, std::string_view path);
    // The screen point of an object's centre, through the UI camera.
    static engine::Vector2 PointOf(const engine::GameObject& object);
    // A finger taps the object's centre: down and up in one frame, then one more frame.
    void Tap(const engine::GameObject* object);
    void Tap(const BraskEngine::ScreenBase* screen, std::string_view path) { Tap(Part(screen, path)); }
    // A finger taps the input field and the player types the text ("\b" deletes).
    void Type(const engine::GameObject* field, std::string_view text);
    // A click sent straight to the object's nearest handler, whatever lies under it; then one frame.
    void Press(engine::GameObject* object);
    // The device back key, pressed for one frame.
    void PressBack();
    void StepFrames(int frames) { _run->StepFrames(frames, FRAME); }
    // Steps frames until `done`, at most `seconds` of game time.
    bool StepUntil(const std::function<bool()>& done, double seconds = 5);
    // Steps until no popup plays its clips any more (two seconds of game time).
    void Settle() { StepFrames(120); }
    // Shows a popup over the current screen, as the screens do.
    void ShowPopup(BraskEngine::ScreenBase* popup);
    // Shows a tab screen in the main flow as its tab does (history cleared, the current screen added).
    void ShowTab(BraskEngine::ScreenBase* screen);
    // The screen the main flow shows.
    static BraskEngine::ScreenBase* CurrentScreen();
    // The sound groups of the one-shots playing now, in the order they were taken.
    static std::vector<std::string> PlayingOneShots();
    // Whether the object shows.
    static bool Shown(const BraskEngine::ScreenBase* screen, std::string_view path) {
        const engine::GameObject* object = Part(screen, path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    static ScreenLayerNavigation* ScreenLayerNavigationOf() { return ScreenLayerNavigation::_pInstance(); }
    // Unlocks a feature of the player's progress.
    static void Unlock(GameDefines::eFeature feature) { ControllerPermissions::SetPermission(feature, true); }

    testing_support::TempFolder _data;
    std::optional<testing_support::ServiceProgram> _service;
    std::optional<engine::Engine> _run;
    bool _loggedIn = true;
};

}  // namespace hub_testing
