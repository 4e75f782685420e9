#pragma once

#include "round/flow/ControllerGameFlow.h"
#include "round/services/FrontEndScreens.h"
#include "tests/round/DataTestSupport.h"
#include "tests/round/HandSlotTestSupport.h"
#include "tests/support/BootedEngine.h"

#include "framework/screens/ScreenBaseProject.h"
#include "framework/screens/ScreenFacade.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Stand-ins for what the game flow drives (front-end screens, the round controller's operations, the
// player's progress, the tutorial, the leaderboards, analytics and the platform's profile), all recording
// into one trace in the order the flow reached them.

std::vector<std::string>& FlowTrace();
std::vector<std::string> TakeFlowTrace();

// The registered type name of a stand-in screen: "Test" and the screen's name.
template <size_t N>
struct TestScreenName {
    char text[N + 4]{};
    constexpr TestScreenName(const char (&name)[N]) {  // NOLINT: implicit by design, for the template argument
        text[0] = 'T';
        text[1] = 'e';
        text[2] = 's';
        text[3] = 't';
        for (size_t i = 0; i < N; ++i) text[i + 4] = name[i];
    }
    constexpr std::string_view Screen() const { return {text + 4, N - 1}; }
};

// A screen that records its show and exit; one class per screen name, as the screen facade keeps one
// screen per class.
template <TestScreenName NAME>
class FlowTestScreen : public ScreenBaseProject<FlowTestScreen<NAME>> {
    ENGINE_TYPE_INLINE(FlowTestScreen, ScreenBaseProject<FlowTestScreen<NAME>>, NAME.text)
public:
    static constexpr std::string_view SCREEN_NAME = NAME.Screen();

protected:
    void OnShowScreen() override {
        ScreenBaseProject<FlowTestScreen<NAME>>::OnShowScreen();
        FlowTrace().push_back("show " + std::string(SCREEN_NAME));
    }
    void OnExitScreen() override {
        ScreenBaseProject<FlowTestScreen<NAME>>::OnExitScreen();
        FlowTrace().push_back("exit " + std::string(SCREEN_NAME));
    }
};

class TestMapScreen final : public FlowTestScreen<"ScreenMap">, public FrontEndScreens::IMap {
    ENGINE_TYPE_INLINE(TestMapScreen, FlowTestScreen<"ScreenMap">, "TestMapScreen")
public:
    bool tryCollectDailyBonus = false;

    void Initialise() override { FlowTrace().emplace_back("map Initialise"); }
    bool _pTryCollectDailyBonus() const override { return tryCollectDailyBonus; }
    void _pTryCollectDailyBonus(bool tryCollect) override {
        tryCollectDailyBonus = tryCollect;
        FlowTrace().push_back(std::string("map TryCollectDailyBonus ") + (tryCollect ? "true" : "false"));
    }
};

class TestStatsLayer final : public FlowTestScreen<"ScreenLayerStats">, public FrontEndScreens::IStatsLayer {
    ENGINE_TYPE_INLINE(TestStatsLayer, FlowTestScreen<"ScreenLayerStats">, "TestStatsLayer")
public:
    void AnimIn() override { FlowTrace().emplace_back("stats AnimIn"); }
    void AnimOut() override { FlowTrace().emplace_back("stats AnimOut"); }
    void AnimStartOut() override { FlowTrace().emplace_back("stats AnimStartOut"); }
};

class TestNavigationLayer final : public FlowTestScreen<"ScreenLayerNavigation">,
                                  public FrontEndScreens::INavigationLayer {
    ENGINE_TYPE_INLINE(TestNavigationLayer, FlowTestScreen<"ScreenLayerNavigation">, "TestNavigationLayer")
public:
    GameDefines::eNavigationTab activeTab = GameDefines::eNavigationTab::UPGRADES;

    GameDefines::eNavigationTab _pActiveTab() const override { return activeTab; }
    void _pActiveTab(GameDefines::eNavigationTab tab) override {
        activeTab = tab;
        FlowTrace().push_back("navigation tab " + std::string(engine::EnumName(tab)));
    }
};

// The game flow with a way to put it into a state without running that state's entry.
class FlowUnderTest final : public ControllerGameFlow {
    ENGINE_TYPE_INLINE(FlowUnderTest, ControllerGameFlow, "FlowUnderTest")
public:
    void ForceState(eGameFlowState state) { _gameFlowState = state; }
};

// An engine with a screen facade over the stand-in screens (the front end's, the play screen and the
// framework's yes/no popup), the game's design data, and every service of the game flow installed with a
// recording stand-in.
class GameFlowTests : public ::testing::Test {
protected:
    using eGameFlowState = ControllerGameFlow::eGameFlowState;

    GameFlowTests();
    ~GameFlowTests() override;

    // The game flow, made in INITIAL_LOADING.
    FlowUnderTest& CreateFlow();
    // The game flow put into a state without its entry, the trace emptied.
    FlowUnderTest& FlowIn(eGameFlowState state);
    // A stand-in screen under the main canvas, registered at the next frame.
    template <class T>
    T& AddScreen(std::string_view name);
    // Registers the screens added so far (the facade's start).
    void RegisterScreens() { _engine->Step(); }
    // The names of the registered screens that are showing, in registration order.
    std::vector<std::string> Showing() const;
    // A popup shown as an overlay the way its callers show it.
    void ShowPopup(std::string_view name);

    engine::LogCapture _log;
    testing_support::BootedEngine _engine;
    BraskEngine::ScreenFacade* _facade = nullptr;
    engine::GameObject* _canvas = nullptr;
    FlowUnderTest* _flow = nullptr;
    TestRound* _round = nullptr;
    TestScreenGame* _screenGame = nullptr;
    TestMapScreen* _map = nullptr;
    TestStatsLayer* _stats = nullptr;
    TestNavigationLayer* _navigation = nullptr;

    // What the stand-ins answer.
    bool mapUnlocked = true;
    int mapLevel = 12;
    std::string userName = "Ann";
    uint64_t badgeScore = 513;
    bool loggedIn = true;
    bool platformEnabled = true;
    int roundLevel = 7;
};

template <class T>
T& GameFlowTests::AddScreen(std::string_view name) {
    engine::GameObject& object = engine::World::Current().CreateChild(*_canvas, std::string(name), true);
    object.SetActive(false);
    object.AddComponent<engine::Canvas>();
    return *object.AddComponent<T>();
}
