#include "online/services/FirstLaunch.h"
#include "savedata/startup/FirstLaunchChecker.h"

#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/runtime/EngineSettings.h"

#include <gtest/gtest.h>

using BraskEngine::FirstLaunch;
using BraskEngine::FirstLaunchChecker;

// The online services read the save data's first-launch check: true through the first run on a fresh
// device folder, false in the next one.
TEST(FirstLaunchTests, TheFirstRunOnAFreshDeviceFolderReadsTrueAndTheNextFalse) {
    testing_support::TempFolder folder;
    engine::EngineSettings settings;
    settings.persistentDataPath = folder.Path();
    for (const bool firstRun : {true, false}) {
        testing_support::BootedEngine engine(settings);
        engine::GameObject& checker = engine::GameObject::Create("FirstLaunchChecker");
        checker.AddComponent<FirstLaunchChecker>();
        EXPECT_EQ(FirstLaunch::_pIsFirstLaunch(), firstRun);
        engine::Destroy(&checker);  // the run ends: the checker writes the device store to disk
        engine->Step();
    }
}
