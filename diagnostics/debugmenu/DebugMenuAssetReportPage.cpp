/*
 * Builds a page whose buttons take, compare and save snapshots of the loaded assets, with most
 * results put into the page's text. Saved snapshots live in AssetLogger, not in the page, under
 * slots counted from 0, while the labels count from 1. The actions refer to the page that holds
 * their buttons and are valid only while it lives.
 */
#include "diagnostics/debugmenu/DebugMenuAssetReportPage.h"

#include "diagnostics/assets/AssetLogger.h"
#include "diagnostics/assets/AssetLoggerSnapshot.h"

#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"

#include "utilities/files/FileHelper.h"

#include "engine/resources/LoadedObjects.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/text/InvariantText.h"
#include "engine/time/TimeText.h"

#include <cstdint>

namespace DebugMenuAssetReportPage {

namespace {

using Action = BraskDebugMenuButton::Action;

// The remainder keeps the last two digits and the padding fills up short values: 2024 becomes "24"
// and 7 becomes "07".
void AddTwoDigits(std::string& out, int value) { engine::timetext::AppendPadded(out, value % 100, 2); }

// The report of a new snapshot, written to a new file; the text says where, or that the write failed.
void SaveReport(BraskDebugMenu& page) {
    const std::string path =
        BraskEngine::FileHelper::CombinePaths(engine::Application::PersistentDataPath().string(), ReportFileName());
    const bool written = BraskEngine::FileHelper::WriteTextFile(path, AssetLogger::CreateSnapshot()->ToString(false));
    // Joining the quotation mark to the path first makes a std::string, to which the chosen plain
    // text can then be added.
    page._pInfoText((written ? SAVED_TEXT : NOT_SAVED_TEXT) + ("\"" + path + "\""));
}

void UnloadUnusedAssets(BraskDebugMenu& page) {
    const size_t before = engine::LoadedObjects::CountAll();
    if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->GetScenes().UnloadUnusedAssets();
    const size_t after = engine::LoadedObjects::CountAll();
    // Both counts are made signed before the subtraction, because unsigned values would wrap if
    // more objects are loaded afterwards: 100 before and 103 after gives -3.
    page._pInfoText("Assets unloaded: " +
                    engine::text::FormatInt(static_cast<int64_t>(before) - static_cast<int64_t>(after)));
}

std::string SaveButtonText(int slot) {
    std::string text = "Save snapshot " + std::to_string(slot + 1);
    // An empty slot 0 reads "Save snapshot 1"; once it is filled, a second line shows the
    // snapshot's time.
    if (const std::shared_ptr<AssetLogger::Snapshot> saved = AssetLogger::GetSavedSnapshot(slot)) {
        text += "\n" + saved->_timeStamp.ToString();
    }
    return text;
}

void ShowDiff(BraskDebugMenu& page, int slot) {
    const std::shared_ptr<AssetLogger::Snapshot> diff = AssetLogger::GetDiffWithSavedSnapshot(slot);
    // When there is no diff to show, the empty string replaces whatever text the page had.
    page._pInfoText(diff ? diff->ToString(true) : std::string());
}

}  // namespace

std::string ReportFileName() {
    // 5 March 2024 at 14:07:09 local time gives "asset_report_05-03-24_14.07.09.txt". Dots part
    // the time because Windows allows no colons in file names. Two calls within the same second
    // give the same name.
    const engine::DateTime now = engine::Time::UtcNow().ToLocalTime();
    std::string name = "asset_report_";
    AddTwoDigits(name, now.Day());
    name += '-';
    AddTwoDigits(name, now.Month());
    name += '-';
    AddTwoDigits(name, now.Year());
    name += '_';
    AddTwoDigits(name, now.Hour());
    name += '.';
    AddTwoDigits(name, now.Minute());
    name += '.';
    AddTwoDigits(name, now.Second());
    return name + ".txt";
}

std::shared_ptr<BraskDebugMenu> Create() {
    auto page = std::make_shared<BraskDebugMenu>(MENU_NAME, false);
    // The actions capture a plain reference: a shared pointer held by the page's own buttons would
    // form a cycle and keep the page from being freed.
    BraskDebugMenu& self = *page;
    page->AddButton(std::make_shared<BraskDebugMenuButton>(
        self, std::string("Show asset report"),
        Action([&self] { self._pInfoText(AssetLogger::CreateSnapshot()->ToString(false)); })));
    page->AddButton(std::make_shared<BraskDebugMenuButton>(self, std::string("Save asset report to file"),
                                                           Action([&self] { SaveReport(self); })));
    page->AddButton(std::make_shared<BraskDebugMenuButton>(self, std::string("Unload unused assets"),
                                                           Action([&self] { UnloadUnusedAssets(self); })));
    for (int slot = 0; slot < SNAPSHOT_SLOTS; ++slot) {
        // The label is a function, not a fixed string, so it can show the new time after a save.
        // The slot is captured by value because the loop variable is gone when the button is used.
        page->AddButton(std::make_shared<BraskDebugMenuButton>(
            self, BraskDebugMenu::DTextFunction([slot] { return SaveButtonText(slot); }),
            Action([slot] { AssetLogger::SaveSnapshot(slot); })));
        page->AddButton(std::make_shared<BraskDebugMenuButton>(self, "Diff with snapshot " + std::to_string(slot + 1),
                                                               Action([&self, slot] { ShowDiff(self, slot); })));
    }
    return page;
}

}  // namespace DebugMenuAssetReportPage
