/*
 * Plays whole runs of the program, each a booted engine whose settings name a temporary folder, so
 * what one run leaves on disk is what the next one finds. A test places the checker, reads the
 * static answer and, where a later run matters, ends the run before its engine leaves scope. A
 * device without the stored mark FLC_HDFL answers true and gets the mark, unless the checker's
 * alternative key is already stored.
 */
#include "savedata/startup/FirstLaunchChecker.h"

#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/EngineSettings.h"

#include <gtest/gtest.h>

#include <string>

using BraskEngine::FirstLaunchChecker;
using BraskEngine::InitialisationState;

namespace {

// Runs of the program on one device folder.
class FirstLaunchCheckerTests : public ::testing::Test {
protected:
    engine::EngineSettings Settings() const {
        engine::EngineSettings settings;
        settings.persistentDataPath = _folder.Path();
        return settings;
    }

    // The checker placed in the main scene, with its alternative key set as the scene data sets it, before
    // the component is created.
    static FirstLaunchChecker& PlaceChecker(const std::string& altKey = {}) {
        engine::GameObject& object = engine::GameObject::Create("FirstLaunchChecker");
        // Adding the component to an inactive object holds its creation back until
        // SetActive(true), which leaves room to set the key first.
        object.SetActive(false);
        FirstLaunchChecker* checker = object.AddComponent<FirstLaunchChecker>();
        checker->_pAltCheckPlayerPrefsKey(altKey);
        object.SetActive(true);
        return *checker;
    }

    // Ends a run the way the application quits: the checker goes, which writes the store to disk.
    static void EndRun(testing_support::BootedEngine& engine, FirstLaunchChecker& checker) {
        engine::Destroy(&checker.GetGameObject());
        // The step lets the destruction complete while the engine is still alive; the caller's
        // engine goes out of scope right after.
        engine->Step();
    }

    testing_support::TempFolder _folder;
};

}  // namespace

TEST_F(FirstLaunchCheckerTests, TheFirstRunOnADeviceAnswersTrueThroughoutAndEveryLaterRunFalse) {
    {
        testing_support::BootedEngine engine(Settings());
        FirstLaunchChecker& checker = PlaceChecker();
        EXPECT_TRUE(FirstLaunchChecker::_pIsFirstLaunch());
        EXPECT_EQ(engine::DeviceStore::GetInt("FLC_HDFL"), 1);
        // The mark is stored by now, so a fresh look at the store would answer false. The first
        // answer is kept for the run.
        EXPECT_TRUE(FirstLaunchChecker::_pIsFirstLaunch());
        checker.OnStartInitialising();
        EXPECT_EQ(checker._pInitialisationState(), InitialisationState::FINISHED);
        EXPECT_EQ(checker.OnUpdateInitialising(), InitialisationState::FINISHED);
        EndRun(engine, checker);
        EXPECT_TRUE(FirstLaunchChecker::_pIsFirstLaunch());  // never worked out again in a run
    }
    // Two later runs, because the first of them must leave the mark in place for the second.
    for (int run = 0; run < 2; ++run) {
        testing_support::BootedEngine engine(Settings());
        FirstLaunchChecker& checker = PlaceChecker();
        EXPECT_FALSE(FirstLaunchChecker::_pIsFirstLaunch()) << run;
        EndRun(engine, checker);
    }
}

TEST_F(FirstLaunchCheckerTests, TheAlternativeKeyMeansTheGameHasRunBeforeAndAnEmptyOneIsIgnored) {
    const struct {
        const char* storedKey;
        const char* altKey;
        bool isFirstLaunch;
    } cases[] = {{"OLD_GAME_KEY", "OLD_GAME_KEY", false}, {"", "", true}, {"OTHER", "OLD_GAME_KEY", true}};
    for (const auto& c : cases) {
        // Each case has its own folder, so a mark stored by one case cannot reach the next.
        testing_support::TempFolder folder;
        engine::EngineSettings settings;
        settings.persistentDataPath = folder.Path();
        testing_support::BootedEngine engine(settings);
        // Stored before the checker is placed and asked, as an earlier game on the device would
        // have left it.
        engine::DeviceStore::SetInt(c.storedKey, 1);
        PlaceChecker(c.altKey);
        EXPECT_EQ(FirstLaunchChecker::_pIsFirstLaunch(), c.isFirstLaunch) << c.altKey;
        // The mark goes with a true answer only: when the alternative key decides for false,
        // FLC_HDFL stays absent.
        EXPECT_EQ(engine::DeviceStore::HasKey("FLC_HDFL"), c.isFirstLaunch) << c.altKey;
    }
}

TEST_F(FirstLaunchCheckerTests, ASecondCheckerRemovesItselfAndAMissingOneIsLogged) {
    testing_support::BootedEngine engine(Settings());
    engine::LogCapture log;
    // Without a checker in the scene the question is still answered, with true, and the error is
    // logged once.
    EXPECT_TRUE(FirstLaunchChecker::_pIsFirstLaunch());
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[FirstLaunchChecker] Missing singleton instance.  Please ensure placement in Main scene."),
              1u);
    FirstLaunchChecker& first = PlaceChecker();
    engine::GameObject& other = engine::GameObject::Create("Other");
    other.AddComponent<FirstLaunchChecker>();
    // The surplus component is gone after this step, but the object that carried it stays.
    engine->Step();
    EXPECT_EQ(log.Count(engine::LogType::Error, "[FirstLaunchChecker] Instance already exists"), 1u);
    EXPECT_EQ(other.GetComponent<FirstLaunchChecker>(), nullptr);
    EXPECT_NE(engine::GameObject::Find("Other"), nullptr);
    EXPECT_EQ(FirstLaunchChecker::_pInstance(), &first);
    EXPECT_TRUE(FirstLaunchChecker::_pIsFirstLaunch());
}
