/*
 * Drives the debug menu's built-in pages in a running engine, as a user would: a page is opened,
 * buttons are pressed by their labels, and the text the page then shows is read. Device facts, the
 * starting clock and the list of scenes are fixed through engine settings, which must be filled in
 * before the menu starts. What is not fixed, such as the running machine's processors and memory,
 * is worked out again in the test. Where no frame is stepped after a press, the effect is expected
 * at once.
 */
#include "diagnostics/debugmenu/BraskDebugMenu_MainMenu.h"
#include "diagnostics/debugmenu/BraskDebugMenu_SystemInfo.h"
#include "diagnostics/debugmenu/DebugMenuAssetReportPage.h"
#include "diagnostics/profiling/MainProfiler.h"
#include "tests/diagnostics/DebugMenuTestSupport.h"

#include "framework/lifecycle/OrvikBuildInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/device/QualitySettings.h"
#include "engine/files/FileSystem.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using diagnostics_testing::DebugMenuFixture;

// Adds to the shared menu fixture what the asset report tests need: a fixed clock, so that the
// file name, which holds the time to the second, is known beforehand.
class BuiltInDebugPagesTests : public DebugMenuFixture {
protected:
    // The menu on a device whose clock reads 26 August 1985, 01:20:00, with the asset report open.
    std::shared_ptr<BraskDebugMenu> OpenAssetReportOn1985Aug26() {
        engine::EngineSettings settings;
        settings.deviceUtcStart = engine::DateTime(1985, 8, 26, 1, 20, 0, engine::DateTimeKind::Utc);
        StartMenu(settings);
        std::shared_ptr<BraskDebugMenu> page = RootPage("ASSET REPORT");
        _manager->NavigateTo(page);
        return page;
    }

    static std::string ReportPath() {
        // The name is made from the clock at the moment of the call, so this needs a running
        // engine and agrees with the page's path only while the clock stays within the same
        // second.
        return (engine::Application::PersistentDataPath() / DebugMenuAssetReportPage::ReportFileName()).string();
    }
};

TEST_F(BuiltInDebugPagesTests, TheManagerRegistersItsPagesAfterThoseRegisteredBeforeIt) {
    auto early = std::make_shared<BraskDebugMenu>("REMOTE CONFIG");
    engine::EngineSettings settings;
    // The engine is made here without the menu, so that a page can be registered before the
    // manager exists. Adding the manager registers nothing yet; the first frame appends its five
    // pages after the early one.
    _engine.emplace(settings);
    BraskDebugMenuManager::RegisterRootDebugMenu(early);
    _manager = engine::GameObject::Create("DebugMenu").AddComponent<BraskDebugMenuManager>();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"REMOTE CONFIG"})) << "only at the first frame";
    (*_engine)->Step();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"REMOTE CONFIG", "SYSTEM INFO", "BUILD INFO", "SCENE HIERARCHY",
                                                     "SCENE LOADER", "ASSET REPORT"}));
    ASSERT_NE(_manager->_pMainMenu(), nullptr);
    EXPECT_EQ(_manager->_pMainMenu()->_debugMenuName, "MAIN DEBUG MENU");
    EXPECT_NE(dynamic_cast<BraskDebugMenu_MainMenu*>(_manager->_pMainMenu().get()), nullptr);
    EXPECT_FALSE(BraskDebugMenuManager::HasRootDebugMenu("MAIN DEBUG MENU")) << "the main page is not registered";
    EXPECT_FALSE(_manager->_pIsShowing()) << "nothing opens the menu";
}

// The main page holds a back button, the profiler switch and one button for each registered page.
// The second opening must show the newly registered page at the end, with the seven old labels
// once each, and leave one page on the navigation stack.
TEST_F(BuiltInDebugPagesTests, EveryOpeningRebuildsTheMainPageOnce) {
    StartMenu();
    _manager->OnShow();
    const std::vector<std::string> first = Labels(*_manager->_pMainMenu());
    EXPECT_EQ(first, (std::vector<std::string>{"...", "PROFILER [ ]", "SYSTEM INFO", "BUILD INFO", "SCENE HIERARCHY",
                                               "SCENE LOADER", "ASSET REPORT"}));
    _manager->ExitAllMenus();
    BraskDebugMenuManager::RegisterRootDebugMenu(std::make_shared<BraskDebugMenu>("NOTIFICATIONS"));
    _manager->OnShow();
    std::vector<std::string> expected = first;
    expected.emplace_back("NOTIFICATIONS");
    EXPECT_EQ(Labels(*_manager->_pMainMenu()), expected) << "one switch and one button per page, not two";
    EXPECT_EQ(_manager->_pNavigationStack().size(), 1U);

    Button(*_manager->_pMainMenu(), "...")->Press();
    EXPECT_FALSE(_manager->_pIsShowing()) << "the main page's back button closes the menu";
}

TEST_F(BuiltInDebugPagesTests, TheProfilerSwitchFlipsTheMainProfiler) {
    StartMenu();
    _manager->OnShow();
    // Button 0 goes back, so the switch is number 1. The same object is kept throughout, because a
    // press changes its label in place. The second press turns the profiler off again, as it is
    // one shared instance.
    const std::shared_ptr<BraskDebugMenuButton> toggle = _manager->_pMainMenu()->_pButtons()[1];
    EXPECT_EQ(toggle->_buttonText, "PROFILER [ ]");
    EXPECT_FALSE(BraskEngine::MainProfiler::_pInstance()->_pIsEnabled());
    toggle->Press();
    EXPECT_TRUE(BraskEngine::MainProfiler::_pInstance()->_pIsEnabled());
    EXPECT_EQ(toggle->_buttonText, "PROFILER [X]");
    toggle->Press();
    EXPECT_EQ(toggle->_buttonText, "PROFILER [ ]");
}

TEST_F(BuiltInDebugPagesTests, SystemInfoShowsTheDeviceInTwoColumns) {
    engine::EngineSettings settings;
    settings.values["device"]["systemInfo"] = {{"deviceModel", "Pixel Test"}, {"graphicsMemorySize", 2048}};
    StartMenu(settings);
    const std::shared_ptr<BraskDebugMenu> page = RootPage("SYSTEM INFO");
    ASSERT_NE(page, nullptr);
    _manager->NavigateTo(page);
    const std::string left = page->_pDebugText();
    const auto* columns = dynamic_cast<BraskDebugMenu_TwoInfoColumns*>(page.get());
    ASSERT_NE(columns, nullptr);
    const std::string right = columns->_pSecondColumnDebugInfo();
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins this way.
    EXPECT_EQ(left.rfind("DeviceModel: Pixel Test\n\rDeviceName: ", 0), 0U) << left;
    EXPECT_NE(left.find("\n\rProcessorCount: " + std::to_string(engine::SystemInfo::ProcessorCount()) + "\n\r"),
              std::string::npos);
    EXPECT_NE(left.find("\n\rSystemMemorySize: " + std::to_string(engine::SystemInfo::SystemMemorySize()) + "\n\r"),
              std::string::npos);
    EXPECT_NE(left.find("\n\rDeviceType: Handheld\n\r"), std::string::npos);
    EXPECT_NE(left.find("\n\rSupportsGyroscope: True\n\r"), std::string::npos);
    // Each "\n\r" between entries has one '\r', so the count notices an entry that was added or
    // lost.
    EXPECT_EQ(std::count(left.begin(), left.end(), '\r'), 14);
    EXPECT_EQ(right.rfind("SupportsImageEffects: True\n\r", 0), 0U);
    EXPECT_NE(right.find("\n\rSupportsSparseTextures: False\n\r"), std::string::npos);
    EXPECT_NE(right.find("\n\rGraphicsMemorySize: 2048\n\r"), std::string::npos);
    EXPECT_EQ(std::count(right.begin(), right.end(), '\r'), 16);
    EXPECT_EQ(Labels(*page), (std::vector<std::string>{"...", "QUALITY", "DEVICE ANALYSER"}));

    // The columns split the information area in two.
    EXPECT_FLOAT_EQ(columns->_pLeftSide().width * 2, _manager->_pInfoTextDisplayArea().width);
    EXPECT_FLOAT_EQ(columns->_pRightSide().x, columns->_pLeftSide().x + columns->_pLeftSide().width);
    EXPECT_FLOAT_EQ(columns->_pLeftTextContentRect().width,
                    columns->_pLeftSide().width - _manager->_pScrollBarWidth() - 5.0f);
}

// The levels follow the back and refresh buttons in the engine's order, so "Very High", the fifth
// name, is level 4. The page's text is read again after Refresh Info is pressed.
TEST_F(BuiltInDebugPagesTests, QualityOffersEveryLevelAndSetsIt) {
    StartMenu();
    const std::shared_ptr<BraskDebugMenu> quality = Button(*RootPage("SYSTEM INFO"), "QUALITY")->_navigateToOnPress;
    ASSERT_NE(quality, nullptr);
    _manager->NavigateTo(quality);
    EXPECT_EQ(quality->_pDebugText(), "Level:\tMedium");
    EXPECT_EQ(Labels(*quality), (std::vector<std::string>{"...", "Refresh Info", "Very Low", "Low", "Medium", "High",
                                                          "Very High", "Ultra"}));
    Button(*quality, "Very High")->Press();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
    Button(*quality, "Refresh Info")->Press();
    EXPECT_EQ(quality->_pDebugText(), "Level:\tVery High");
}

// The page makes the analyser when it is first opened and keeps it: the pointer is null before,
// and after a refresh it is the same one.
TEST_F(BuiltInDebugPagesTests, TheDeviceAnalyserPageScoresTheDeviceOnce) {
    engine::EngineSettings settings;
    settings.values["device"]["systemInfo"]["graphicsMemorySize"] = 320;
    StartMenu(settings);
    auto* systemInfo = dynamic_cast<BraskDebugMenu_SystemInfo*>(RootPage("SYSTEM INFO").get());
    ASSERT_NE(systemInfo, nullptr);
    EXPECT_EQ(systemInfo->_pAnalyser(), nullptr) << "made on first use";
    const std::shared_ptr<BraskDebugMenu> page = Button(*systemInfo, "DEVICE ANALYSER")->_navigateToOnPress;
    _manager->NavigateTo(page);
    const DeviceAnalyser* analyser = systemInfo->_pAnalyser();
    ASSERT_NE(analyser, nullptr);
    // The real machine's processors and memory, scored on the table independently of the analyser.
    const auto score = [](double v, std::vector<std::pair<double, double>> rows) {
        // Below the first row the score falls in proportion to zero: 1 processor gives 1 / 2 * 250
        // = 125.
        if (v <= rows.front().first) return v / rows.front().first * rows.front().second;
        for (size_t k = 1; k < rows.size(); ++k) {
            if (v <= rows[k].first) {
                // Between two rows it is interpolated: 6 processors give 500 + (6 - 4) / (8 - 4) *
                // (1000 - 500) = 750.
                return rows[k - 1].second + (v - rows[k - 1].first) / (rows[k].first - rows[k - 1].first) *
                                                (rows[k].second - rows[k - 1].second);
            }
        }
        // Past the last row it goes on in proportion, without a cap: 16 processors give 16 / 8 *
        // 1000 = 2000.
        return v / rows.back().first * rows.back().second;
    };
    const double processors = score(engine::SystemInfo::ProcessorCount(), {{2, 250}, {4, 500}, {8, 1000}});
    const double memory = score(engine::SystemInfo::SystemMemorySize(), {{500, 250}, {2000, 500}, {3000, 1000}});
    // The overall score is the mean of the three, with 375 fixed by the graphics memory set above.
    // The casts cut off the fraction, so 2666.67 shows as 2666; the small addition keeps a whole
    // number that came out a hair too low from losing one.
    EXPECT_EQ(page->_pDebugText(),
              "OVERALL SCORE: " + std::to_string(static_cast<int64_t>((processors + memory + 375.0) / 3.0 + 1e-3)) +
                  "\n\rProcessor Score: " + std::to_string(static_cast<int64_t>(processors + 1e-3)) +
                  "\n\rRAM Score: " + std::to_string(static_cast<int64_t>(memory + 1e-3)) +
                  "\n\rGraphics RAM Score: 375");
    Button(*page, "Refresh Info")->Press();
    EXPECT_EQ(systemInfo->_pAnalyser(), analyser) << "kept for the run";
}

// A scene may be listed by name or by path; the label drops the folder and the extension, so
// "Levels/Main.json" shows as "Main". Only "Splash" gets a builder and is loaded here, and it is
// active right after the press, without a frame.
TEST_F(BuiltInDebugPagesTests, TheSceneLoaderListsTheBuildsScenesAndLoadsThem) {
    engine::EngineSettings settings;
    settings.buildScenes = {"Splash", "Levels/Main.json"};
    StartMenu(settings);
    (*_engine)->GetScenes().RegisterBuilder("Splash", [](engine::Scene&) { engine::GameObject::Create("SplashRoot"); });
    const std::shared_ptr<BraskDebugMenu> page = RootPage("SCENE LOADER");
    ASSERT_NE(page, nullptr);
    _manager->NavigateTo(page);
    EXPECT_EQ(Labels(*page), (std::vector<std::string>{"...", "Splash", "Main"}));
    Button(*page, "Splash")->Press();
    EXPECT_EQ(engine::World::Current().GetActiveScene().GetName(), "Splash");
    EXPECT_NE(engine::GameObject::Find("SplashRoot"), nullptr);
}

TEST_F(BuiltInDebugPagesTests, WithoutScenesTheSceneLoaderHasOnlyItsBackButton) {
    StartMenu();
    _manager->NavigateTo(RootPage("SCENE LOADER"));
    EXPECT_EQ(Labels(*RootPage("SCENE LOADER")), (std::vector<std::string>{"..."}));
}

// One page goes through its buttons in order, and later steps rely on earlier ones: slot 3 is
// still empty when it is compared, and slot 2 is saved before the new texture is made.
TEST_F(BuiltInDebugPagesTests, TheAssetReportShowsReportsAndSnapshotDifferences) {
    StartMenu();
    const std::shared_ptr<BraskDebugMenu> page = RootPage("ASSET REPORT");
    ASSERT_NE(page, nullptr);
    _manager->NavigateTo(page);
    EXPECT_EQ(Labels(*page),
              (std::vector<std::string>{"...", "Show asset report", "Save asset report to file", "Unload unused assets",
                                        "Save snapshot 1", "Diff with snapshot 1", "Save snapshot 2",
                                        "Diff with snapshot 2", "Save snapshot 3", "Diff with snapshot 3"}));
    EXPECT_FALSE(page->_pInfoText().has_value()) << "no text provider";

    Button(*page, "Show asset report")->Press();
    EXPECT_EQ(page->_pDebugText().rfind("Texture:", 0), 0U);

    Button(*page, "Diff with snapshot 3")->Press();
    EXPECT_EQ(page->_pDebugText(), "") << "slot 3 holds nothing yet";

    (*_engine)->GetClock().SetUtcNow(engine::DateTime(1985, 8, 26, 1, 20, 0, engine::DateTimeKind::Utc));
    // Counting from 0 this is "Save snapshot 2". It is held by pointer because the save writes the
    // time into its label.
    const std::shared_ptr<BraskDebugMenuButton> save = page->_pButtons()[6];
    save->Press();
    EXPECT_EQ(save->_buttonText, "Save snapshot 2\n08/26/1985 01:20:00");
    // Made after the save, so the comparison finds one more: 8 * 8 * 4 = 256 bytes. The variable
    // keeps the texture alive until then.
    const auto loaded = std::make_shared<engine::Texture>("Tests/Loaded", 8, 8);
    Button(*page, "Diff with snapshot 2")->Press();
    EXPECT_NE(page->_pDebugText().find("<color=#FF0000>  +1 x</color>  256.0 B  Texture2D"), std::string::npos)
        << page->_pDebugText();

    Button(*page, "Unload unused assets")->Press();
    EXPECT_EQ(page->_pDebugText(), "Assets unloaded: 0") << "the engine unloads at the end of the frame";
    (*_engine)->Step();
    EXPECT_EQ(page->_pDebugText(), "Assets unloaded: 0") << "the text stays until set again";
}

TEST_F(BuiltInDebugPagesTests, TheReportIsSavedToAFileNamedAfterTheTime) {
    const std::shared_ptr<BraskDebugMenu> page = OpenAssetReportOn1985Aug26();
    const std::string path = ReportPath();
    EXPECT_EQ(std::filesystem::path(path).filename(), "asset_report_26-08-85_01.20.00.txt");
    Button(*page, "Save asset report to file")->Press();
    EXPECT_EQ(page->_pDebugText(), "File saved to \"" + path + "\"");
    const std::optional<std::string> saved = engine::FileSystem::ReadAllText(path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->rfind("Texture:", 0), 0U);
}

// A write that fails says so: the text never claims a file that was not written.
TEST_F(BuiltInDebugPagesTests, AReportThatCannotBeWrittenSaysSo) {
    const std::shared_ptr<BraskDebugMenu> page = OpenAssetReportOn1985Aug26();
    const std::string path = ReportPath();
    engine::FileSystem::CreateDirectories(path);  // a folder where the file would go
    engine::LogCapture log;
    Button(*page, "Save asset report to file")->Press();
    EXPECT_EQ(page->_pDebugText(), "File could not be saved to \"" + path + "\"");
    EXPECT_EQ(log.CountContaining("[FileHelper] WriteTextFile: Failed to write file:"), 1U);
}

// The expected values are read back from OrvikBuildInfo, not repeated from the record given to it,
// so the test checks the order, labels and layout of the page, whatever the build information
// holds. A flag shows as True or False.
TEST_F(BuiltInDebugPagesTests, BuildInfoListsTheBuildRecordOnePerLine) {
    StartMenu();
    BraskEngine::OrvikBuildInfo::Initialize("APP_NAME=Cards\nBUNDLE_VERSION=1.4\nSPLIT_APK=true\nVERSION=7\n");
    const std::shared_ptr<BraskDebugMenu> page = RootPage("BUILD INFO");
    ASSERT_NE(page, nullptr);
    _manager->NavigateTo(page);
    const std::string text = page->_pDebugText();
    EXPECT_EQ(text.rfind("AppName: " + BraskEngine::OrvikBuildInfo::_pAppName() + "\n\rBambooVersion: ", 0), 0U)
        << text;
    EXPECT_NE(text.find("\n\rSplitApk: " + std::string(BraskEngine::OrvikBuildInfo::_pSplitApk() ? "True" : "False") +
                        "\n\rTitle: "),
              std::string::npos);
    EXPECT_NE(text.find("\n\rVersion: " + BraskEngine::OrvikBuildInfo::_pVersion() + "\n\r"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 15);
    EXPECT_EQ(Labels(*page), (std::vector<std::string>{"..."})) << "no refresh button";
}

TEST(AssetReportFileNameTests, TheFileIsNamedAfterTheLocalTime) {
    engine::EngineSettings settings;
    // 20 minutes past midnight in UTC plus the offset of one hour gives the 01.20.00 of the file
    // name; a name made from UTC would read 00.20.00.
    settings.deviceUtcStart = engine::DateTime(1985, 8, 26, 0, 20, 0, engine::DateTimeKind::Utc);
    engine::Engine engine(settings);
    engine::DateTime::SetLocalOffset(engine::TimeSpan::FromHours(1));
    EXPECT_EQ(DebugMenuAssetReportPage::ReportFileName(), "asset_report_26-08-85_01.20.00.txt");
    // Put back to zero, as other tests here expect the device's UTC time unshifted in names and
    // labels.
    engine::DateTime::SetLocalOffset(engine::TimeSpan());
}

}  // namespace
