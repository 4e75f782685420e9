/*
 * Checks how the remote configuration facade chooses a version and a segment, which configurations
 * let start-up go on, and what its debug page shows and stores. The fixture boots an engine over a
 * temporary folder and builds the facade from a JSON template; the tests then pass it version,
 * segment and stream data as text. An Init call starts a new read, a Process call takes the data,
 * and an InitCurrent call makes the choice. Choices are kept in the device store under RCM_ keys,
 * so one choice can affect the next.
 */
#include "online/config/RemoteConfigFacade.h"
#include "online/services/FirstLaunch.h"
#include "utilities/json/JsonExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/EngineSettings.h"
#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/debugmenu/BraskDebugMenuManager.h"
#include "framework/lifecycle/OrvikBuildInfo.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using BraskEngine::FirstLaunch;
using BraskEngine::BaaS::RemoteConfigFacade;

namespace {

BraskEngine::JsonNodePtr Json(std::string_view text) { return BraskEngine::Extensions::LoadJson(text); }

// A facade whose files are handed to it directly, on a build whose VERSION is 4.
class RemoteConfigSelectionTests : public ::testing::Test {
protected:
    // Runs after the members are built, so the engine is already booted. The installed source
    // reads the flag when asked, which lets a test change firstLaunch between two choices on one
    // facade.
    RemoteConfigSelectionTests() {
        BraskEngine::OrvikBuildInfo::Initialize("VERSION=4\nBAMBOO_VERSION=100\n");
        FirstLaunch::InstallSource([this] { return firstLaunch; });
    }
    // The installed source captures this fixture, so it must be replaced before the fixture is
    // gone.
    ~RemoteConfigSelectionTests() override { FirstLaunch::InstallSource({}); }

    // Static, with the folder as a parameter, because it runs while _engine is being initialised.
    // The template must be on disk before Facade() loads it.
    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        assets.Write("resources/Config/Facade.json", R"({"object": {"name": "RemoteConfigFacade", "components": [
            {"type": "RemoteConfigFacade", "_useSegmentation": true, "_remoteFilesServerRoot": "https://cfg/root"}]}})");
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        return settings;
    }

    RemoteConfigFacade& Facade() {
        engine::GameObject& object = engine::Instantiate(*engine::Resources::Current().LoadTemplate("Config/Facade"));
        return *object.GetComponent<RemoteConfigFacade>();
    }

    // InitVersions comes first so that a second call does not add to the previous list.
    // InitCurrentVersion writes its choice to RCM_VRID, which the next call finds as the stored
    // version.
    int32_t ChooseVersion(RemoteConfigFacade& facade, const char* versions) {
        facade.InitVersions();
        facade.ProcessVersionData(Json(versions));
        facade.InitCurrentVersion();
        return facade._pCurrentVersionChoice();
    }

    bool firstLaunch = false;
    // Declared before _engine, whose initialiser writes into it; destruction runs in reverse, so
    // the folder also outlives the engine.
    testing_support::TempFolder assets;
    engine::LogCapture log;
    testing_support::BootedEngine _engine{Settings(assets)};
};

// On app version 4, five is out because it needs 9, three fits on a clean install only, and one
// fits with its minimum of -1. The file runs from high to low, while the lists expected below
// ascend.
constexpr const char* ONE_THREE_FIVE = R"({"Versions":[
    {"VersionID":5,"VersionName":"Five","AndroidMinVersion":9},
    {"VersionID":3,"VersionName":"Three","AndroidMinVersion":0,"CleanInstallOnly":true},
    {"VersionID":1,"VersionName":"One","AndroidMinVersion":-1}]})";

TEST_F(RemoteConfigSelectionTests, TheHighestAllowedVersionIsChosenAndStored) {
    RemoteConfigFacade& facade = Facade();
    firstLaunch = true;
    EXPECT_EQ(ChooseVersion(facade, ONE_THREE_FIVE), 3) << "5 needs app version 9; 3 is for clean installs";
    EXPECT_EQ(engine::DeviceStore::GetInt("RCM_VRID", -1), 3);
    firstLaunch = false;
    // The store holds 3 from the call above, but that does not keep it: without a first launch a
    // CleanInstallOnly version is not allowed, so 1 wins.
    EXPECT_EQ(ChooseVersion(facade, ONE_THREE_FIVE), 1);
    EXPECT_EQ(facade.GetVersionIds(), (std::vector<int32_t>{0, 1, 3, 5}));
    EXPECT_EQ(facade.GetVersionNames(), (std::vector<std::string>{"Zero", "One", "Three", "Five"}));

    // A stored version no longer in the file counts as none; with no version allowed the choice is 0.
    engine::DeviceStore::SetInt("RCM_VRID", 42);
    EXPECT_EQ(ChooseVersion(facade, R"({"Versions":[{"VersionID":2,"AndroidMinVersion":50}]})"), 0);
    EXPECT_EQ(engine::DeviceStore::GetInt("RCM_VRID", -1), 0);
    EXPECT_EQ(facade.GetRemoteFileUrl("balancing.json", true, true, true), "https://cfg/root/balancing.json");
}

TEST_F(RemoteConfigSelectionTests, AnUpgradeFromRuleNeedsAFirstLaunchOrAHighEnoughStoredVersion) {
    RemoteConfigFacade& facade = Facade();
    const char* versions = R"({"Versions":[{"VersionID":1,"AndroidMinVersion":0},{"VersionID":3,"AndroidMinVersion":0},
        {"VersionID":7,"VersionName":"Seven","AndroidMinVersion":0,"CleanInstallOrUpgradeFrom":3}]})";
    // Version 7 is open to a first launch or to a stored version of at least 3. Stored 3 just
    // meets the bound and gives 7; stored 1 misses it and gives 3. A stored -1 means that no key
    // exists.
    const struct {
        bool first;
        int stored;
        int chosen;
    } cases[] = {{true, -1, 7}, {false, 3, 7}, {false, 7, 7}, {false, 1, 3}, {false, -1, 3}};
    for (const auto& c : cases) {
        firstLaunch = c.first;
        // The key is set anew for each case because ChooseVersion overwrites it. The fourth case
        // leaves 3 behind; without the deletion the fifth would read it and choose 7.
        if (c.stored < 0) {
            engine::DeviceStore::DeleteKey("RCM_VRID");
        } else {
            engine::DeviceStore::SetInt("RCM_VRID", c.stored);
        }
        EXPECT_EQ(ChooseVersion(facade, versions), c.chosen) << c.first << " " << c.stored;
    }
}

TEST_F(RemoteConfigSelectionTests, VersionFileErrorsAreLoggedAndTheirElementsDropped) {
    RemoteConfigFacade& facade = Facade();
    facade.InitVersions();
    // The bare 7 is not an object, NoId has no id, the third element has nothing but an id, and
    // Both carries two rules that exclude each other. The id 2.9 is cut to 2, not rounded, and so
    // repeats the third element's.
    facade.ProcessVersionData(Json(R"({"Versions":[7, {"VersionName":"NoId"}, {"VersionID":2},
        {"VersionID":4,"VersionName":"Both","AndroidMinVersion":0,"CleanInstallOnly":true,"CleanInstallOrUpgradeFrom":1},
        {"VersionID":2.9,"VersionName":"Dup","AndroidMinVersion":0}]})"));
    EXPECT_EQ(
        log.Count(engine::LogType::Error, "[RemoteConfigFacade] ProcessVersionData: Unexpected version data type: Int"),
        1u);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[RemoteConfigFacade] ProcessVersionData: Missing VersionID"), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[RemoteConfigFacade] ProcessVersionData: Missing VersionName"), 1u);
    // NoId lacks this field too, yet the count is 1: a missing id ends the reading of an element
    // before this check.
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[RemoteConfigFacade] ProcessVersionData: Missing AndroidMinVersion"),
              1u);
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[RemoteConfigFacade] ProcessVersionData: Version 'Both' can't be "
                        "CleanInstallOnly AND CleanInstallOrUpgradeFrom"),
              1u);
    ASSERT_EQ(facade._pVersions().size(), 2u);
    EXPECT_EQ(facade._pVersions()[0]._versionName, "<unnamed version>");
    EXPECT_TRUE(facade._pHasValidVersionData());
    EXPECT_EQ(log.CountContaining("Duplicate VersionID 2"), 1u) << "the first one is kept";

    facade.InitVersions();
    // Keys are matched by exact case, so "versions" is not "Versions". The validity flag, true
    // after the read above, must end up false.
    facade.ProcessVersionData(Json(R"({"versions":[]})"));
    EXPECT_FALSE(facade._pHasValidVersionData());
    EXPECT_EQ(log.Count(engine::LogType::Error, "[RemoteConfigFacade] ProcessVersionData: Missing versions array"), 1u);
    facade.ProcessVersionData(nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[RemoteConfigFacade] ProcessVersionData: Missing version data"), 1u);
}

TEST_F(RemoteConfigSelectionTests, SegmentsAreDrawnByWeightKeptAcrossLaunchesAndFilteredByPlatform) {
    RemoteConfigFacade& facade = Facade();
    facade.InitSegmentation();
    // An entry without a Platform is kept, and so is the Android one. The ios entry and those with
    // a chance of 0 or less are left out.
    facade.ProcessSegmentData(Json(R"({"Segments":[{"SegmentID":"A","Chance":0.2},{"SegmentID":"B","Chance":0.8},
        {"SegmentID":"Droid","Platform":"Android","Chance":0.0001},{"SegmentID":"I","Platform":"ios"},
        {"SegmentID":"Z","Chance":0},{"SegmentID":"N","Chance":-1}]})"));
    EXPECT_EQ(facade.GetSegmentIds(), (std::vector<std::string>{"A", "B", "Droid"}));
    engine::Random::InitState(3);
    std::map<std::string, int> drawn;
    for (int i = 0; i < 5000; ++i) ++drawn[facade.AssignSegmentId().value_or("")];
    // A has 0.2 of a total weight of 1.0001, so about 1000 of 5000 draws. The standard deviation
    // is near 28, well inside 150, and Droid is expected only about 0.5 times.
    EXPECT_NEAR(drawn["A"], 1000, 150);
    EXPECT_NEAR(drawn["B"], 4000, 150);

    facade.InitCurrentSegment();
    const std::string chosen = engine::DeviceStore::GetString("RCM_SID");
    EXPECT_FALSE(chosen.empty());
    facade.InitCurrentSegment();
    EXPECT_EQ(engine::DeviceStore::GetString("RCM_SID"), chosen) << "kept while it stays in the file";
    EXPECT_EQ(facade._pCurrentSegmentId(), chosen);
    facade.SetUseSegmentation(false);
    EXPECT_EQ(facade._pCurrentSegmentId(), "DEFAULT") << "switched off, the stored segment is not used";

    // Without weights every segment is as likely.
    facade.InitSegmentation();
    // Only X and Y compete now, so each expects half of the 2000 draws. Drawing still works with
    // segmentation switched off.
    facade.ProcessSegmentData(Json(R"({"Segments":[{"SegmentID":"X"},{"SegmentID":"Y"}]})"));
    drawn.clear();
    for (int i = 0; i < 2000; ++i) ++drawn[facade.AssignSegmentId().value_or("")];
    EXPECT_NEAR(drawn["X"], 1000, 120);
}

TEST_F(RemoteConfigSelectionTests, TheGatesOfTheConfiguration) {
    // The build is version 4, build 100, and both minimums are inclusive: 4 and 100 pass, 5 or 101
    // block. Data that is too old is not ready but does not block, so initialisation still
    // finishes; hence the two separate flags.
    const struct {
        const char* config;
        bool ready;
        bool blocked;
    } cases[] = {
        {R"({"Levels":[]})", true, false},      // APIVersion missing counts 1
        {R"({"APIVersion":0})", false, false},  // older than the game: not ready, no update
        {R"({"APIVersion":2})", false, true},   // newer: forced update
        {R"({"AndroidMinVersion":4,"AndroidMinBuild":100})", true, false},
        {R"({"AndroidMinVersion":5})", false, true},
        {R"({"AndroidMinBuild":101})", false, true},
    };
    int index = 0;
    for (const auto& c : cases) {
        // A built-in configuration of its own per case.
        const std::string name = "Config/Gate" + std::to_string(index++);
        assets.Write("resources/" + name + ".txt", c.config);
        assets.Write("resources/" + name + ".json", R"({"object": {"name": "Gate", "components": [
            {"type": "RemoteConfigFacade", "_staticConfigJson": ")" +
                                                        name + R"("}]}})");
        engine::GameObject& object = engine::Instantiate(*engine::Resources::Current().LoadTemplate(name));
        auto& facade = *object.GetComponent<RemoteConfigFacade>();
        facade.OnStartInitialising();
        // Readiness is static and outlives each facade. The second case expects false right after
        // the first left it true, so each start must set it anew.
        EXPECT_EQ(RemoteConfigFacade::_pIsConfigDataReady(), c.ready) << c.config;
        EXPECT_EQ(facade._pIsBlockInitQueue(), c.blocked) << c.config;
        EXPECT_EQ(facade._pInitialisationState() == BraskEngine::InitialisationState::FINISHED, !c.blocked) << c.config;
        engine::Destroy(&object);
        _engine->Step();
    }
}

TEST_F(RemoteConfigSelectionTests, TheDebugPageShowsTheChoicesAndItsButtonsStoreThem) {
    RemoteConfigFacade& facade = Facade();
    // Reads the live menus on each call, so it serves both before and after data arrives. A label
    // callback takes precedence over the fixed text.
    const auto labels = [] {
        std::vector<std::string> texts;
        for (const auto& page : BraskDebugMenuManager::_pRootMenus()) {
            if (page->_debugMenuName != RemoteConfigFacade::DEBUG_MENU_NAME) continue;
            for (const auto& button : page->_pButtons()) {
                texts.push_back(button->_getButtonText ? button->_getButtonText() : button->_buttonText);
            }
        }
        return texts;
    };
    std::vector<std::string> before = labels();
    ASSERT_GE(before.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(before.end() - 5, before.end()),
              (std::vector<std::string>{"ForceUpdate", "Enable config download", "Enable text download",
                                        "Disable segmentation", "Forget segment"}));
    EXPECT_EQ(std::count_if(before.begin(), before.end(), [](const std::string& l) { return l.starts_with("Set "); }),
              0)
        << "no stream or segment buttons before their files were read";
    facade.InitStreams();
    facade.ProcessStreamData(Json(R"({"Streams":[{"StreamID":"LIVE"},{"StreamID":"BETA"}]})"));
    facade.InitSegmentation();
    facade.ProcessSegmentData(Json(R"({"Segments":[{"SegmentID":"A"}]})"));
    const std::vector<std::string> after = labels();
    // The segment button precedes the stream buttons although the streams were processed first.
    // LIVE appears twice, though the data lists it once.
    EXPECT_EQ(std::vector<std::string>(after.end() - 4, after.end()),
              (std::vector<std::string>{"Set segment: A", "Set stream: LIVE", "Set stream: LIVE", "Set stream: BETA"}));

    for (const auto& page : BraskDebugMenuManager::_pRootMenus()) {
        if (page->_debugMenuName != RemoteConfigFacade::DEBUG_MENU_NAME) continue;
        for (const auto& button : page->_pButtons()) {
            if (button->_buttonText == "Set segment: A" || button->_buttonText == "Set stream: BETA")
                button->_onPress();
            if (button->_getButtonText && button->_getButtonText() == "Enable text download") button->_onPress();
        }
        page->RefreshText();
        // Pressing the BETA button changes the store but leaves the current stream at LIVE,
        // whereas segment A shows as current at once. This test processes no version data, hence
        // -1 and 0.
        EXPECT_EQ(page->_pDebugText(),
                  "Current stream ID: 'LIVE'\r\nCurrent version ID: -1 (0)\r\nCurrent segment ID: 'A' ('A')");
    }
    EXPECT_EQ(engine::DeviceStore::GetString("RCM_SID"), "A");
    EXPECT_EQ(engine::DeviceStore::GetString("RCM_STID"), "BETA");
    EXPECT_EQ(engine::DeviceStore::GetInt("RCM_URT", 0), 1);
    // Stream, version and segment are joined with dashes, using the current stream LIVE rather
    // than the stored BETA.
    EXPECT_EQ(facade.BuildFullConfigID(), "LIVE-0-A");
}

}  // namespace
