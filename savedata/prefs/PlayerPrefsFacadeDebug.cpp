/*
 * Shows what the facade holds in three ways: as a page in the debug menu, as a list in the log and
 * as a file. The page and the file both use the indented text of SerializePlayerPrefs and so
 * contain the saved values, while the log takes only keys and types from the index. GetState calls
 * AddDebugMenu once for each state it builds, and the page's buttons lead back to the other two
 * functions and to DeleteAll.
 */
#include "savedata/prefs/PlayerPrefsFacade.h"

#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/debugmenu/BraskDebugMenuManager.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/runtime/Application.h"

#include <filesystem>
#include <memory>

// The facade's debug tools: the page of the debug menu, and the dump to the log and to a file.
namespace BraskEngine {

namespace {

std::string Tagged(std::string_view message) { return std::string(PlayerPrefsFacade::LOG_TAG) + std::string(message); }

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

// The log holds no saved values: the keys are listed with their types only.
void PlayerPrefsFacade::DebugLogPlayerPrefs() {
    std::string text = Tagged("Player prefs:");
    for (const auto& [key, type] : _pKeyData()) {
        // Nothing is stored for such an entry, and the dump leaves it out as well.
        if (type == EValueType::NULL_TYPE) continue;
        text += "\n\t" + key + " (" + std::string(engine::EnumName(type)) + ")";
    }
    // The list is logged as one message, so other log lines cannot fall between the keys.
    engine::Log::Info(text);
}

void PlayerPrefsFacade::DebugDumpPlayerPrefs() {
    const std::optional<std::string> dump = SerializePlayerPrefs(true);
    // No dump comes back when another JSON text is being written; stopping here leaves an earlier
    // dump file untouched.
    if (!dump || dump->empty()) {
        engine::Log::Error(Tagged("Can not dump player prefs: failed to serialize prefs"));
        return;
    }
    // The file services log the reason of a failure themselves.
    const std::filesystem::path folder = engine::Application::PersistentDataPath();
    // The folder has to exist before the file can be written into it.
    if (!engine::FileSystem::CreateDirectories(folder)) {
        engine::Log::Error(Tagged("Can not dump player prefs: failed to create directory " + Quoted(folder)));
        return;
    }
    const std::filesystem::path path = folder / DUMP_FILE_NAME;
    engine::Log::Info(Tagged("Dumping player prefs to " + Quoted(path)));
    if (!engine::FileSystem::WriteTextAtomically(path, *dump)) {
        engine::Log::Error(Tagged("Can not dump player prefs: failed to write file " + Quoted(path)));
    }
}

void PlayerPrefsFacade::AddDebugMenu() {
    auto page = std::make_shared<BraskDebugMenu>(DEBUG_MENU_NAME, false);
    // The function captures nothing and builds the dump anew on each call, so it shows the values
    // of that moment. It needs a filled state slot, which GetState provides before it calls
    // AddDebugMenu. If the dump fails, the text is empty.
    page->AddInfoTextFunction(
        BraskDebugMenu::DTextFunction([] { return SerializePlayerPrefs(true).value_or(std::string()); }), true);
    page->AddButton(std::make_shared<BraskDebugMenuButton>(*page, std::string("DUMP TO LOG"),
                                                           &PlayerPrefsFacade::DebugLogPlayerPrefs));
    page->AddButton(std::make_shared<BraskDebugMenuButton>(*page, std::string("DUMP TO FILE"),
                                                           &PlayerPrefsFacade::DebugDumpPlayerPrefs));
    // Uses the facade's DeleteAll, so the index is cleared together with the store.
    page->AddButton(
        std::make_shared<BraskDebugMenuButton>(*page, std::string("DELETE ALL"), &PlayerPrefsFacade::DeleteAll));
    // Registered last, when the text and all three buttons are in place.
    BraskDebugMenuManager::RegisterRootDebugMenu(page);
}

}  // namespace BraskEngine
