/*
 * Exercises three pieces of screen start-up against a booted engine: the loader that copies screen
 * templates over several frames, the step that shows a named screen in the main flow, and the
 * loading screen's turning spinner. The fixtures set up a component on an inactive object and then
 * activate it, so its fields are in place when it starts. The tests then step frames by hand and
 * read the result from the screen facade, the initialisation state, the log and the shared screen
 * trace.
 */
#include "framework/core/BooleanStateRequests.h"
#include "framework/screens/ScreenFlowInit.h"
#include "framework/screens/ScreenLoader.h"
#include "framework/screens/ScreenLoading.h"
#include "framework/startup/InitialisationState.h"

#include "tests/framework/ScreenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using BraskEngine::BooleanStateRequests;
using BraskEngine::InitialisationState;
using BraskEngine::ScreenBase;
using BraskEngine::ScreenFlowInit;
using BraskEngine::ScreenLoader;
using BraskEngine::ScreenLoaderInfo;
using testing_support::TestScreen;

namespace {

class ScreenLoaderTests : public testing_support::ScreenTests {
protected:
    // Home is a plain screen of the facade, so its trace shows when a registration batch ends. The
    // other three exist as templates, kept in the order Shop, Map, Settings, which the tests
    // address as _templates[0] to _templates[2].
    ScreenLoaderTests() {
        _home = &AddScreen("Home");
        for (const char* name : {"Shop", "Map", "Settings"}) {
            const std::string path = std::string("Screens/") + name;
            _engine->GetResources().RegisterTemplate(path,
                                                     [](engine::GameObject& root) { root.AddComponent<TestScreen>(); });
            _templates.push_back(_engine->GetResources().LoadTemplate(path)->GetComponent<TestScreen>());
        }
    }

    // A loader of the given entries; it joins the start-up graph at its creation.
    ScreenLoader& AddLoader(std::vector<ScreenLoaderInfo> entries) {
        engine::GameObject& object = engine::GameObject::Create("ScreenLoader");
        // On an active object the loader could start before its list is set, so the object stays
        // off until screensToLoad is filled.
        object.SetActive(false);
        auto& loader = *object.AddComponent<ScreenLoader>();
        loader.screensToLoad = std::move(entries);
        object.SetActive(true);
        return loader;
    }

    static ScreenLoaderInfo Marked(ScreenBase* screen) {
        ScreenLoaderInfo info(screen);
        info.immediatelyShowOnLoad = true;
        return info;
    }

    // Steps until the loader has finished; answers the frames in which copies appeared and the frame in
    // which it finished.
    std::pair<std::vector<int64_t>, int64_t> RunLoader(const ScreenLoader& loader) {
        std::vector<int64_t> copies;
        // The limit of 20 frames keeps a loader that never finishes from hanging the test; the
        // frame returned is then just the last one stepped. A loader that is already finished on
        // entry gets no step at all.
        for (int frame = 0; frame < 20 && loader._pInitialisationState() != InitialisationState::FINISHED; ++frame) {
            const size_t before = _facade->_pScreens().size();
            _engine->Step();
            if (_facade->_pScreens().size() > before) copies.push_back(engine::Time::FrameCount());
        }
        return {copies, engine::Time::FrameCount()};
    }

    TestScreen* _home = nullptr;
    std::vector<ScreenBase*> _templates;
};

TEST_F(ScreenLoaderTests, CopiesOneTemplatePerFrameAndFinishesInTheFrameAfterTheLast) {
    RegisterScreens();
    // If the first copy appears in frame 5, the second comes in 6, the null entry uses up 7,
    // Settings follows in 8 and the loader finishes in 9.
    ScreenLoader& loader = AddLoader({ScreenLoaderInfo(_templates[0]), ScreenLoaderInfo(_templates[1]),
                                      ScreenLoaderInfo(nullptr), ScreenLoaderInfo(_templates[2])});
    testing_support::TakeScreenTrace();
    const auto [copies, finished] = RunLoader(loader);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[1], copies[0] + 1);
    EXPECT_EQ(copies[2], copies[0] + 3) << "an entry without a template takes its frame";
    EXPECT_EQ(finished, copies[2] + 1);
    const std::vector<std::string> trace = testing_support::TakeScreenTrace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("Home.OnNewScreensRegistered")), 1)
        << "one registration batch";
    EXPECT_EQ(CurrentName(), "<none>") << "no entry is marked";
    EXPECT_NE(_facade->FindScreen("Settings"), nullptr);
}

TEST_F(ScreenLoaderTests, ALoadRestartedWhileLoadingClosesItsBatchFirst) {
    RegisterScreens();
    ScreenLoader& loader = AddLoader({ScreenLoaderInfo(_templates[0]), ScreenLoaderInfo(_templates[1])});
    // Two frames are too few for two entries and the finishing frame, so the restart below falls
    // into a running load.
    _engine->Step();
    _engine->Step();
    testing_support::TakeScreenTrace();
    loader.LoadScreens();
    // Read before another frame is stepped, so the one registration seen here comes from the
    // LoadScreens call itself.
    const std::vector<std::string> atRestart = testing_support::TakeScreenTrace();
    EXPECT_EQ(std::count(atRestart.begin(), atRestart.end(), std::string("Home.OnNewScreensRegistered")), 1)
        << "the first load's batch ends at the restart";
    RunLoader(loader);
    const std::vector<std::string> trace = testing_support::TakeScreenTrace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("Home.OnNewScreensRegistered")), 1)
        << "the second load's batch ends too";
    EXPECT_EQ(loader._pInitialisationState(), InitialisationState::FINISHED);
}

TEST_F(ScreenLoaderTests, AnEmptyListOpensAndClosesItsBatchInItsFirstFrame) {
    RegisterScreens();
    ScreenLoader& loader = AddLoader({});
    testing_support::TakeScreenTrace();
    int64_t batchFrame = -1;
    while (loader._pInitialisationState() != InitialisationState::FINISHED && engine::Time::FrameCount() < 20) {
        _engine->Step();
        const std::vector<std::string> trace = testing_support::TakeScreenTrace();
        // The trace is drained after every step, so the first non-empty one gives the batch's
        // frame. The loop ends with the step that finishes the loader, which is why the two frames
        // must be equal; without a batch the value stays -1 and the check fails.
        if (!trace.empty() && batchFrame < 0) batchFrame = engine::Time::FrameCount();
    }
    EXPECT_EQ(batchFrame, engine::Time::FrameCount());
}

TEST_F(ScreenLoaderTests, TheFirstMarkedEntryIsShownInTheMainFlow) {
    RegisterScreens();
    ScreenLoader& loader = AddLoader({ScreenLoaderInfo(_templates[0]), Marked(_templates[1]), Marked(_templates[2])});
    RunLoader(loader);
    EXPECT_EQ(CurrentName(), "Map");
    EXPECT_FALSE(_facade->FindScreen("Settings")->_pIsShowing());
    EXPECT_EQ(MainFlow()._pCurrentScreen(), _facade->FindScreen("Map"));

    loader.LoadScreens();  // the whole list again: new copies
    RunLoader(loader);
    // RunLoader steps nothing if the state still reads finished, so four more frames are given
    // here: three for the entries and one to finish.
    _engine->StepFrames(4);
    EXPECT_EQ(std::count_if(_facade->_pScreens().begin(), _facade->_pScreens().end(),
                            [](const auto& screen) { return screen->GetName() == "Map"; }),
              2);
}

TEST_F(ScreenLoaderTests, WithoutAScreenFacadeTheLoaderStopsAndStaysUnfinished) {
    RegisterScreens();
    // From here on _facade points to a destroyed object. RunLoader and CurrentName read through
    // it, so this test steps the engine directly.
    engine::DestroyImmediate(&_facade->GetGameObject());
    ScreenLoader& loader = AddLoader({ScreenLoaderInfo(_templates[0])});
    _engine->StepFrames(5);
    EXPECT_EQ(loader._pInitialisationState(), InitialisationState::INITIALISING);
    EXPECT_FALSE(loader._pIsLoading());
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenLoader] Screen Facade not found!"), 1u);
}

// ---- ScreenFlowInit ---------------------------------------------------------------------------

class ScreenFlowInitTests : public testing_support::ScreenTests {
protected:
    ScreenFlowInitTests() {
        AddScreen("Home");
        AddScreen("Map");
        RegisterScreens();
    }

    ScreenFlowInit& AddFlowInit(const std::string& screenName, bool doClearHistory) {
        engine::GameObject& object = engine::GameObject::Create("ScreenFlowInit");
        object.SetActive(false);
        auto& step = *object.AddComponent<ScreenFlowInit>();
        step._screenName = screenName;
        step._doClearHistory = doClearHistory;
        object.SetActive(true);
        return step;
    }

    // Two sources, so that one can be released while the other still disables the steps.
    BooleanStateRequests::Context _levelLoad{"LevelLoad"};
    BooleanStateRequests::Context _tutorial{"Tutorial"};
};

TEST_F(ScreenFlowInitTests, ShowsItsScreenInTheMainFlowAndFinishesAtOnce) {
    // Home goes first so that Map has a predecessor in the flow; the empty history below then
    // comes from doClearHistory being true.
    Facade().ShowScreen("Home");
    ScreenFlowInit& step = AddFlowInit("Map", true);
    _engine->StepFrames(2);
    EXPECT_EQ(step._pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_EQ(CurrentName(), "Map");
    EXPECT_TRUE(MainFlow()._pScreenHistory().empty());
}

TEST_F(ScreenFlowInitTests, WhileAnySourceDisablesThemTheStepsShowNothing) {
    ScreenFlowInit::DisableAll(&_levelLoad);
    ScreenFlowInit::DisableAll(&_tutorial);
    ScreenFlowInit::ReenableAll(&_levelLoad);
    EXPECT_TRUE(ScreenFlowInit::_pIsDisableAll());
    ScreenFlowInit& step = AddFlowInit("Map", false);
    _engine->StepFrames(2);
    EXPECT_EQ(step._pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_EQ(CurrentName(), "<none>");

    // The disabling is held by the class and not by an instance, so the last source has to let go
    // before a new step can show its screen.
    ScreenFlowInit::ReenableAll(&_tutorial);
    EXPECT_FALSE(ScreenFlowInit::_pIsDisableAll());
    AddFlowInit("Map", false);
    _engine->StepFrames(2);
    EXPECT_EQ(CurrentName(), "Map");
}

TEST_F(ScreenFlowInitTests, WithoutAScreenFacadeTheStepNeverFinishes) {
    engine::DestroyImmediate(&Facade().GetGameObject());
    ScreenFlowInit& step = AddFlowInit("Map", false);
    _engine->StepFrames(3);
    EXPECT_EQ(step._pInitialisationState(), InitialisationState::INITIALISING);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[ScreenFlowInit] Screen Facade not found!"), 1u);
}

// ---- ScreenLoading ----------------------------------------------------------------------------

TEST_F(ScreenFlowInitTests, TheLoadingScreenTurnsItsSpinnerWhileShown) {
    auto& loading = AddScreen<ScreenLoading>("Loading");
    engine::GameObject& spinner = engine::World::Current().CreateChild(loading.GetGameObject(), "Spinner", true);
    loading._transSpinner = &spinner.GetTransform();
    engine::Time::SetTimeScale(0.5f);
    Facade().ShowScreen(&loading);
    // 60 frames of 1/60 s at scale 0.5 give 0.5 s, and the expected -300 degrees make that -600
    // degrees per second about z, or -5 per frame.
    _engine->StepFrames(60);  // half a second of scaled frame time
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(spinner.GetTransform().GetLocalRotation(), engine::Quaternion::Euler(0.0f, 0.0f, -300.0f));
}

}  // namespace
