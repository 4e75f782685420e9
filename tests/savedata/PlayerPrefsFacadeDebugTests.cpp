/*
 * Exercises the debug page of the player prefs facade: when it is registered, what it shows and
 * what its buttons do. The facade registers the page at its first use in a run, so a test touches
 * a key before it looks for the page or presses a button. The dumps differ on purpose in what they
 * reveal: the page and the file hold the values, while the log gets key names and types only. Runs
 * are separated by destroying the engine and building a new one on a chosen folder.
 */
#include "savedata/prefs/PlayerPrefsFacade.h"

#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/debugmenu/BraskDebugMenuManager.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using BraskEngine::PlayerPrefsFacade;
using engine::DeviceStore;

namespace {

// A recognisable value to search the captured log for, where it must not turn up.
constexpr const char* SECRET = "secret-save-value";

class PlayerPrefsFacadeDebugTests : public ::testing::Test {
protected:
    static engine::EngineSettings In(const std::filesystem::path& folder) {
        engine::EngineSettings settings;
        settings.persistentDataPath = folder;
        return settings;
    }

    // Counts instead of just finding, so a page registered twice is noticed.
    static size_t PageCount() {
        const auto& roots = BraskDebugMenuManager::_pRootMenus();
        return static_cast<size_t>(std::count_if(roots.begin(), roots.end(), [](const auto& page) {
            return page->_debugMenuName == PlayerPrefsFacade::DEBUG_MENU_NAME;
        }));
    }

    static std::shared_ptr<BraskDebugMenu> Page() {
        for (const auto& page : BraskDebugMenuManager::_pRootMenus()) {
            if (page->_debugMenuName == PlayerPrefsFacade::DEBUG_MENU_NAME) return page;
        }
        // Null until the facade has been used in this run. Press does not check for it, so use the
        // facade before pressing.
        return nullptr;
    }

    static void Press(const std::string& label) {
        for (const auto& button : Page()->_pButtons()) {
            // Compares the fixed text only, so a button that takes its label from a function is
            // not found by that label.
            if (button->_buttonText == label) {
                button->Press();
                return;
            }
        }
        ADD_FAILURE() << "no button " << label;
    }

    testing_support::TempFolder _folder;
    // Optional so that a test can end the run and start another; it is built from _folder, which
    // must therefore be declared above it.
    std::optional<engine::Engine> _engine{std::in_place, In(_folder / "persistent")};
    engine::LogCapture _log;
};

}  // namespace

TEST_F(PlayerPrefsFacadeDebugTests, TheFirstUseRegistersThePageOncePerRun) {
    EXPECT_EQ(PageCount(), 0u);
    PlayerPrefsFacade::SetInt("A", 1);
    PlayerPrefsFacade::SetInt("B", 2);
    EXPECT_EQ(PageCount(), 1u);
    std::vector<std::string> labels;
    for (const auto& button : Page()->_pButtons()) {
        // A label function takes precedence over the fixed text where a button has one.
        labels.push_back(button->_getButtonText ? button->_getButtonText() : button->_buttonText);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"...", "Refresh Info", "DUMP TO LOG", "DUMP TO FILE", "DELETE ALL"}));
    EXPECT_FALSE(Page()->_pContinuouslyRefreshInfoText());

    _engine.reset();
    _engine.emplace(In(_folder / "persistent"));
    EXPECT_EQ(PageCount(), 0u);  // a new run: registered again at the facade's first use, a read too
    EXPECT_EQ(PlayerPrefsFacade::GetInt("A"), 0);
    PlayerPrefsFacade::SetInt("A", 1);
    EXPECT_EQ(PageCount(), 1u);
}

TEST_F(PlayerPrefsFacadeDebugTests, ThePageShowsTheIndentedDump) {
    PlayerPrefsFacade::SetInt("A", 1);
    EXPECT_EQ(Page()->_pInfoText(), PlayerPrefsFacade::SerializePlayerPrefs(true));
    PlayerPrefsFacade::SetString("B", "x");
    // The text is worked out when asked for: B shows up without a refresh.
    EXPECT_NE(Page()->_pInfoText()->find("\"B\" : \"x\""), std::string::npos) << *Page()->_pInfoText();
}

TEST_F(PlayerPrefsFacadeDebugTests, DeleteAllEmptiesTheStore) {
    PlayerPrefsFacade::SetInt("A", 1);
    // Written past the facade and so unknown to its index. The button has to clear the whole
    // store, not just the indexed keys.
    DeviceStore::SetInt("unindexed", 2);
    Press("DELETE ALL");
    EXPECT_FALSE(DeviceStore::HasKey("A"));
    EXPECT_FALSE(DeviceStore::HasKey("unindexed"));
    // After the deletion the index under ppkd lists nothing but itself.
    EXPECT_EQ(PlayerPrefsFacade::GetString("ppkd"), R"({"ppkd":"STRING"})");
}

TEST_F(PlayerPrefsFacadeDebugTests, DumpToFileWritesTheIndentedDumpIntoThePersistentFolder) {
    PlayerPrefsFacade::SetString("name", SECRET);
    PlayerPrefsFacade::SetInt("A", 1);
    // The file already has content, which the dump must replace and not extend.
    engine::FileSystem::WriteAllText(_folder.Write("persistent/PlayerPrefsOutput.txt", "old"), "old");
    Press("DUMP TO FILE");
    const std::filesystem::path file = _folder / "persistent" / "PlayerPrefsOutput.txt";
    const std::vector<uint8_t> bytes = engine::FileSystem::ReadAllBytes(file).value_or(std::vector<uint8_t>());
    // A file that cannot be read gives an empty vector and stops the test here, before the first
    // byte is looked at.
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_NE(bytes[0], 0xEF);  // no byte-order mark
    EXPECT_EQ(engine::FileSystem::ReadAllText(file), PlayerPrefsFacade::SerializePlayerPrefs(true));
    EXPECT_EQ(_log.Count(engine::LogType::Log, "[PlayerPrefsFacade] Dumping player prefs to '" + file.string() + "'"),
              1u);
    EXPECT_EQ(_log.CountContaining(SECRET), 0u);
}

TEST_F(PlayerPrefsFacadeDebugTests, ADumpThatCannotBeWrittenIsLogged) {
    // A path below a regular file cannot be created as a directory, so the dump fails before it
    // gets to writing.
    const std::filesystem::path occupied = _folder.Write("occupied", "a file where the folder would be");
    _engine.reset();
    _engine.emplace(In(occupied / "persistent"));
    PlayerPrefsFacade::SetInt("A", 1);
    PlayerPrefsFacade::DebugDumpPlayerPrefs();
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[PlayerPrefsFacade] Can not dump player prefs: failed to create "
                         "directory '" +
                             (occupied / "persistent").string() + "'"),
              1u);

    _engine.reset();
    _engine.emplace(In(_folder / "persistent"));
    PlayerPrefsFacade::SetInt("A", 1);
    // The directory exists this time, so the failure comes from the later step, opening the file
    // for writing.
    engine::FileSystem::CreateDirectories(_folder / "persistent" / "PlayerPrefsOutput.txt");  // a folder in the way
    PlayerPrefsFacade::DebugDumpPlayerPrefs();
    EXPECT_EQ(
        _log.Count(engine::LogType::Error, "[PlayerPrefsFacade] Can not dump player prefs: failed to write file '" +
                                               (_folder / "persistent" / "PlayerPrefsOutput.txt").string() + "'"),
        1u);
}

TEST_F(PlayerPrefsFacadeDebugTests, DumpToLogNamesTheKeysAndTheirTypesButNoValues) {
    PlayerPrefsFacade::SetString("name", SECRET);
    PlayerPrefsFacade::SetULong("coins", 12345);
    Press("DUMP TO LOG");
    // The index key ppkd is listed like the others, since it is stored as an entry too.
    EXPECT_EQ(_log.Count(engine::LogType::Log,
                         "[PlayerPrefsFacade] Player prefs:\n\tname (STRING)\n\tppkd (STRING)\n\tcoins (ULONG)"),
              1u);
    EXPECT_EQ(_log.CountContaining(SECRET), 0u);
    EXPECT_EQ(_log.CountContaining("12345"), 0u);
}
