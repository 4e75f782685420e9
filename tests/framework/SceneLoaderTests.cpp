/*
 * Runs scene loads on a real engine and checks when each one starts, ends and reports back. In the
 * fixtures, scene builds and callbacks add lines to one trace, which the tests take and compare,
 * so the order of events is checked along with the outcome. Frames are stepped by hand to advance
 * a load; whether one is running and which scenes have been loaded is static state shared between
 * loaders. The DefaultSceneLoader functions, tested last, refuse names outside the build list and
 * work through one loader object that they keep.
 */
#include "framework/startup/DefaultSceneLoader.h"
#include "framework/startup/SceneLoader.h"

#include "framework/screens/ScreenFlowInit.h"
#include "framework/startup/InitialisationFacade.h"
#include "framework/startup/StaticComponentMessages.h"
#include "tests/framework/StartupTestSteps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/runtime/Time.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using BraskEngine::InitialisationState;
using BraskEngine::SceneLoader;
namespace DefaultSceneLoader = BraskEngine::DefaultSceneLoader;

namespace {

// An engine whose build holds the scenes "Test" (booted), "A", "B" and "C", built in code; each build is
// written to the trace.
class SceneLoaderTests : public ::testing::Test {
protected:
    // The engine is held in an optional because its settings must be complete before it is built.
    // A derived fixture passes a shorter list to change which scenes the build holds; the builders
    // registered below stay the same.
    explicit SceneLoaderTests(std::vector<std::string> scenes = {"Test", "A", "B", "C"}) {
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        settings.persistentDataPath = data.Path();
        settings.buildScenes = std::move(scenes);
        booted.emplace(settings);
        // "Empty" gets a builder but is not in the default build list, so it can be built by name
        // yet still be refused as not in the build. Each name is a std::string of its own and is
        // captured by copy, since the builder runs long after the loop.
        for (const std::string name : {"A", "B", "C", "Empty"}) {
            (*booted)->GetScenes().RegisterBuilder(name,
                                                   [this, name](engine::Scene&) { trace.push_back("built " + name); });
        }
    }

    // The first dereference opens the optional, the second goes from the BootedEngine to its
    // engine.
    engine::Engine& Running() { return **booted; }

    SceneLoader& MakeLoader(const std::string& levelName, bool async = true, bool additive = false) {
        SceneLoader* loader = engine::GameObject::Create("Loader " + levelName).AddComponent<SceneLoader>();
        loader->levelName = levelName;
        loader->loadAsync = async;
        loader->loadAdditively = additive;
        return *loader;
    }

    // The callback writes into the fixture's trace, so its label and result appear in order with
    // the scene builds: Record("B") gives "B loaded" or "B failed".
    SceneLoader::DOnLoadComplete Record(const std::string& label) {
        return [this, label](bool success) { trace.push_back(label + (success ? " loaded" : " failed")); };
    }

    // Steps until the loader has no load running (at most 20 frames).
    void Settle() {
        // The flag is static, so this waits for whichever loader is busy. With the limit, a load
        // that never ends shows up in the next check instead of hanging the test.
        for (int frame = 0; frame < 20 && SceneLoader::_pIsLoadingScene(); ++frame) Running().Step();
    }

    // Empties the trace as it returns it, so each check sees only what happened since the previous
    // one.
    std::vector<std::string> Take() { return std::exchange(trace, {}); }

    testing_support::TempFolder assets;
    testing_support::TempFolder data;
    engine::LogCapture log;
    std::vector<std::string> trace;
    // Declared last and so destroyed first: the engine goes down while the trace, the log and the
    // folders that its builders and settings use still exist.
    std::optional<testing_support::BootedEngine> booted;
};

TEST_F(SceneLoaderTests, ASecondAttemptSupersedesThePendingCallback) {
    SceneLoader& loader = MakeLoader("A");
    EXPECT_TRUE(loader.AttemptLoadLevel(Record("first")));
    EXPECT_TRUE(SceneLoader::_pIsLoadingScene());
    EXPECT_TRUE(loader.AttemptLoadLevel(Record("second")));
    // No frame has been stepped yet, so the replaced callback is told of its failure within the
    // second AttemptLoadLevel call.
    EXPECT_EQ(Take(), (std::vector<std::string>{"first failed"}));
    Settle();
    EXPECT_EQ(Take(), (std::vector<std::string>{"built A", "second loaded", "built A"}))
        << "the older routine still completes (and calls the newer callback), the newer one loads again";
    EXPECT_FALSE(SceneLoader::_pIsLoadingScene());
    EXPECT_EQ(SceneLoader::_pLastLoadedSceneName(), "A");
}

// Two end-of-frame waits: the first at the end of the attempt's own frame, the second at the end of the
// next, where the engine's frame-stepped load starts.
TEST_F(SceneLoaderTests, TheFrameSteppedLoadStartsAtTheEndOfTheFrameAfterTheAttempt) {
    SceneLoader& loader = MakeLoader("B");
    // Attempting from inside an update fixes the frame count: the first wait ends with this frame,
    // levelLoader is set at the end of the second, and progress is above zero after the third.
    BraskEngine::StaticComponentMessages::OnNextUpdate.Subscribe(
        [&loader, this] { loader.AttemptLoadLevel(Record("B")); });
    Running().Step();
    EXPECT_EQ(loader.levelLoader, nullptr) << "the attempt's frame";
    EXPECT_FALSE(loader.isLoading());
    EXPECT_EQ(loader._pLoadingProgress(), 0.0f);
    Running().Step();
    ASSERT_NE(loader.levelLoader, nullptr) << "started at the end of the next frame";
    EXPECT_TRUE(loader.isLoading());
    Running().Step();
    EXPECT_GT(loader._pLoadingProgress(), 0.0f);
    Settle();
    EXPECT_EQ(Take(), (std::vector<std::string>{"built B", "B loaded"}));
    EXPECT_EQ(loader.levelLoader, nullptr) << "cleared once the load has completed";
}

TEST_F(SceneLoaderTests, TheListHoldsEachLoadedSceneOnceTheLatestLast) {
    EXPECT_FALSE(SceneLoader::IsSceneLoadedLast("A"));
    EXPECT_EQ(SceneLoader::_pLastLoadedSceneName(), std::nullopt);
    for (const char* name : {"A", "B", "A"}) {
        SceneLoader& loader = MakeLoader(name, false, true);
        // Without this the second "A" would count as already loaded and be skipped. As loadAsync
        // is false, each load is over when its call returns, and no frames are needed.
        loader.forceLoadIfAlreadyLoaded = true;
        loader.AttemptLoadLevel({});
    }
    // After A and B the list is A, B; loading A again moves its name to the end rather than adding
    // it twice. The world counts scenes, not names, so both copies of A are among its five.
    EXPECT_EQ(SceneLoader::_pLoadedSceneNames(), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(SceneLoader::IsSceneLoadedLast("A"));
    EXPECT_TRUE(SceneLoader::IsSceneLoaded("B"));
    EXPECT_EQ(engine::World::Current().GetLoadedScenes().size(), 5u) << "persistent, Test and three added";
    // This load is not additive, so it replaces what was there: the list shrinks to C alone and C
    // becomes the active scene.
    MakeLoader("C", false).AttemptLoadLevel({});
    EXPECT_EQ(SceneLoader::_pLoadedSceneNames(), (std::vector<std::string>{"C"}));
    EXPECT_EQ(SceneLoader::_pLastLoadedSceneName(), "C");
    EXPECT_EQ(engine::World::Current().GetActiveScene().GetName(), "C");
}

TEST_F(SceneLoaderTests, ALoadedSceneIsNotLoadedAgainUnlessForced) {
    MakeLoader("A", false).AttemptLoadLevel({});
    Take();
    SceneLoader& again = MakeLoader("A");
    // The return value and the callback answer different questions: false says that no load was
    // started, while the callback's success says that the scene is there.
    EXPECT_FALSE(again.AttemptLoadLevel(Record("again")));
    EXPECT_EQ(Take(), (std::vector<std::string>{"again loaded"}));
    again.forceLoadIfAlreadyLoaded = true;
    again.loadAsync = false;
    EXPECT_TRUE(again.AttemptLoadLevel(Record("forced")));
    EXPECT_EQ(Take(), (std::vector<std::string>{"built A", "forced loaded"}));
}

TEST_F(SceneLoaderTests, ALoadWithinTheCallWaitsForTheUnloadingOfUnusedAssets) {
    SceneLoader& loader = MakeLoader("B", false);
    loader._isClearResourcesOnLoadComplete = true;
    loader.AttemptLoadLevel(Record("B"));
    // The scene is built within the call, but the callback is held back to a later frame and the
    // loading flag stays set until then. Code that relies on a synchronous load being over on
    // return must not set _isClearResourcesOnLoadComplete.
    EXPECT_EQ(Take(), (std::vector<std::string>{"built B"}));
    EXPECT_TRUE(SceneLoader::_pIsLoadingScene());
    Settle();
    EXPECT_EQ(Take(), (std::vector<std::string>{"B loaded"}));

    SceneLoader& async = MakeLoader("C");
    async._isClearResourcesOnLoadComplete = true;
    async.AttemptLoadLevel(Record("C"));
    Settle();
    EXPECT_EQ(Take(), (std::vector<std::string>{"built C", "C loaded"}));
}

// A scene the engine cannot load ends the load as failed, never as loaded.
TEST_F(SceneLoaderTests, ASceneThatDoesNotExistFailsTheLoad) {
    for (const bool async : {false, true}) {
        SceneLoader& loader = MakeLoader("Missing", async);
        // True even for a scene that cannot be loaded: it only says that the load was started. The
        // failure arrives through the callback, in both modes, and the name stays out of the
        // loaded list.
        EXPECT_TRUE(loader.AttemptLoadLevel(Record("missing")));
        Settle();
        EXPECT_EQ(Take(), (std::vector<std::string>{"missing failed"}));
        EXPECT_FALSE(SceneLoader::_pIsLoadingScene());
        EXPECT_FALSE(SceneLoader::IsSceneLoaded("Missing"));
    }
    EXPECT_EQ(log.Count(engine::LogType::Error, "[SceneLoader] The scene \"Missing\" could not be loaded"), 2u);
}

TEST_F(SceneLoaderTests, WithoutABundleFileNoLoadStartsAndTheStartUpStepFinishesAtOnce) {
    SceneLoader& loader = MakeLoader("A");
    loader.assetbundle = true;
    // Both paths end in the platform folder and the level name; the streaming one lies under the
    // assets folder, the persistent one under the data folder. Neither file exists in this test.
    EXPECT_EQ(loader.streamingFilePath(), assets.Path().string() + "/Android/A.assetbundle");
    EXPECT_EQ(loader.persistantFilePath(), data.Path().string() + "/Android/A.assetbundle");
    EXPECT_FALSE(loader.AttemptLoadLevel(Record("first")));
    EXPECT_TRUE(Take().empty()) << "the callback stays pending";
    EXPECT_FALSE(loader.AttemptLoadLevel(Record("second")));
    EXPECT_EQ(Take(), (std::vector<std::string>{"first failed"}));

    SceneLoader& step = MakeLoader("B");
    step.assetbundle = true;
    // The step has no load to wait for, so its first update must already report FINISHED;
    // otherwise start-up would wait on it.
    step.OnStartInitialising();
    EXPECT_EQ(step.OnUpdateInitialising(), InitialisationState::FINISHED);
}

// A bundle file that cannot be downloaded (here: no download service) ends the load as failed, so that
// a start-up step waiting for it finishes.
TEST_F(SceneLoaderTests, ABundleThatCannotBeDownloadedFailsTheLoad) {
    // Lies where persistantFilePath() points for "C", so the load gets past the check for a bundle
    // file and fails only when the download is to be queued.
    data.Write("Android/C.assetbundle", "bundle bytes");
    SceneLoader& step = MakeLoader("C");
    step.assetbundle = true;
    step.OnStartInitialising();
    EXPECT_EQ(step.OnUpdateInitialising(), InitialisationState::FINISHED);
    EXPECT_EQ(
        log.Count(engine::LogType::Error, "[SceneLoader] The scene bundle of \"C\" could not be queued for download"),
        1u);
    EXPECT_FALSE(SceneLoader::IsSceneLoaded("C"));
}

TEST_F(SceneLoaderTests, AsAStartUpStepItFinishesWhenItsSceneHasLoaded) {
    SceneLoader& step = MakeLoader("A");
    EXPECT_EQ(step._pInitialisationState(), InitialisationState::WAITING_TO_START);
    step.OnStartInitialising();
    // The step reports INITIALISING for as long as its load runs. It has to be asked again after
    // the load, since the state is read from OnUpdateInitialising().
    EXPECT_EQ(step.OnUpdateInitialising(), InitialisationState::INITIALISING);
    Settle();
    EXPECT_EQ(step.OnUpdateInitialising(), InitialisationState::FINISHED);

    // A second loader for the same scene, not forced: the scene is already there, so the step
    // finishes on its first update without stepping a frame.
    SceneLoader& loaded = MakeLoader("A");
    loaded.OnStartInitialising();
    EXPECT_EQ(loaded.OnUpdateInitialising(), InitialisationState::FINISHED) << "nothing to load";
}

// Uses scene files and a plain engine instead of the fixture, because the values must pass through
// the component's reading from JSON. The file asks for a delay of 30 frames; had the attempt kept
// it, levelLoader would still be null after the two frames stepped here.
TEST(SceneLoaderDataTests, EditorValuesAreReadAndTheDelayIsResetByEveryAttempt) {
    testing_support::TempFolder assets;
    assets.Write("scenes/Boot.json", R"({"objects": [{"name": "Loader", "components": [
        {"type": "SceneLoader", "levelName": "Next", "loadAsync": true, "loadAdditively": true,
         "_delayFrames": 30, "_dontDestroyOnLoad": false}]}]})");
    assets.Write("scenes/Next.json", R"({"objects": []})");
    engine::EngineSettings settings;
    settings.assetsPath = assets.Path();
    settings.buildScenes = {"Boot", "Next"};
    engine::Engine running(settings);
    running.Boot();
    SceneLoader* loader = engine::GameObject::Find("Loader")->GetComponent<SceneLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->levelName, "Next");
    EXPECT_TRUE(loader->loadAdditively);
    EXPECT_EQ(loader->GetGameObject().GetScene()->GetName(), "Boot")
        << "_dontDestroyOnLoad false: it stays in its scene";
    loader->AttemptLoadLevel({});
    running.StepFrames(2);
    EXPECT_NE(loader->levelLoader, nullptr) << "two frames, not thirty";
}

// ---- DefaultSceneLoader --------------------------------------------------------------------------------

class DefaultSceneLoaderTests : public SceneLoaderTests {
protected:
    DefaultSceneLoaderTests() : SceneLoaderTests({"Test", "A", "B"}) {}
    // Unlike the SceneLoader callback, this one takes no success flag, so the trace can only show
    // that it was called.
    DefaultSceneLoader::DOnComplete Done(const std::string& label) {
        return [this, label] { trace.push_back(label + " done"); };
    }
};

TEST_F(DefaultSceneLoaderTests, RefusedNamesAreLoggedAndNothingIsCalled) {
    EXPECT_FALSE(DefaultSceneLoader::LoadLevel("", true, false, false, Done("empty"), false, false));
    EXPECT_EQ(log.Count(engine::LogType::Error, "[DefaultSceneLoader] LoadLevel() - sceneName is null or empty"), 1u);
    // Names are matched by case: "a" is refused although "A" is in the build.
    EXPECT_FALSE(DefaultSceneLoader::LoadLevel("a", true, false, false, Done("case"), false, false));
    EXPECT_EQ(
        log.Count(engine::LogType::Error, "[DefaultSceneLoader] LoadLevel() - Scene \"a\" is not in build settings"),
        1u);
    EXPECT_FALSE(DefaultSceneLoader::ClearScene(true, Done("clear")));
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[DefaultSceneLoader] LoadLevel() - Scene \"Empty\" is not in build settings"),
              1u);
    // Nothing has been loaded through a loader yet, and the booted scene does not count, so the
    // name to reload is empty. That logs the same error as the first call, hence a count of 2.
    EXPECT_FALSE(DefaultSceneLoader::ReloadLevel(Done("reload"), false, false));
    EXPECT_EQ(log.Count(engine::LogType::Error, "[DefaultSceneLoader] LoadLevel() - sceneName is null or empty"), 2u);
    // A few frames are stepped so that a callback wrongly deferred to a later frame would show in
    // the trace as well.
    Running().StepFrames(5);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(DefaultSceneLoader::_pScenesInBuildSettings(), (std::vector<std::string>{"Test", "A", "B"}));
}

TEST_F(DefaultSceneLoaderTests, ItsOwnLoaderLoadsAndReloads) {
    EXPECT_TRUE(DefaultSceneLoader::LoadLevel("A", false, false, false, Done("A"), false, false));
    EXPECT_EQ(Take(), (std::vector<std::string>{"built A", "A done"}));
    engine::GameObject* object = engine::GameObject::Find("DefaultSceneLoader");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(DefaultSceneLoader::ReloadLevel(Done("again"), false, false));
    Settle();
    EXPECT_EQ(Take(), (std::vector<std::string>{"built A", "again done"}));
    EXPECT_EQ(engine::GameObject::Find("DefaultSceneLoader"), object) << "one loader, kept across loads";

    // The second call replaces the first before any frame has run. The first caller's callback
    // still runs, and with no flag it cannot tell being superseded from having loaded.
    EXPECT_TRUE(DefaultSceneLoader::LoadLevel("B", true, true, false, Done("first"), false, false));
    EXPECT_TRUE(DefaultSceneLoader::LoadLevel("B", true, true, false, Done("second"), false, false));
    EXPECT_EQ(Take(), (std::vector<std::string>{"first done"})) << "a superseded load completes too";
}

TEST_F(DefaultSceneLoaderTests, TheFirstScreenWaitsForTheNewScenesStartUp) {
    (*booted)->GetScenes().RegisterBuilder("B", [this](engine::Scene&) {
        // This builder takes the place of the fixture's own for "B". It gives the new scene a
        // start-up graph with one step that needs three updates, so start-up outlasts the scene
        // load.
        trace.push_back("built B");
        engine::GameObject& facade = engine::GameObject::Create("InitialisationFacade");
        facade.AddComponent<BraskEngine::InitialisationFacade>();
        engine::GameObject& child = engine::GameObject::Create("1 Step");
        child.SetParent(&facade);
        child.AddComponent<testing_support::TestStep>()->_updatesToFinish = 3;
    });
    EXPECT_TRUE(DefaultSceneLoader::LoadLevel("B", true, false, false, Done("B"), true, true));
    // Screens are disabled as soon as the call returns, before the scene is built, and stay so
    // until start-up is over.
    EXPECT_TRUE(BraskEngine::ScreenFlowInit::_pIsDisableAll());
    Settle();
    EXPECT_EQ(Take(), (std::vector<std::string>{"built B"})) << "the start-up graph has not finished yet";
    // Settle() watches only the scene load, so the remaining start-up updates are stepped here,
    // until the callback adds to the trace or ten frames have passed.
    for (int frame = 0; frame < 10 && trace.empty(); ++frame) Running().Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"B done"}));
    EXPECT_TRUE(BraskEngine::InitialisationFacade::_pInstance()->_pHasFinished());
    EXPECT_FALSE(BraskEngine::ScreenFlowInit::_pIsDisableAll()) << "the first screens are free again";
}

}  // namespace
