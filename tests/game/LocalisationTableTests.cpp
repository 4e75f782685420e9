/*
 * Checks that the shipped localisation table holds a usable English text for the keys the game
 * asks for. Keys come from two sources: the lists written out below, and a walk through the design
 * data's JSON files. Both end in the fixture's ExpectEnglishText, which asks the
 * LocalisationFacade singleton. The fixture builds an engine over the real assets folder for each
 * test, so PROJECT_SOURCE_DIR must be set before the tests run.
 */
#include "framework/localisation/LocalisationFacade.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/text/InvariantText.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using BraskEngine::LocalisationFacade;

namespace {

// Throws when the variable is unset. The fixture's constructor calls this first, so a wrong
// environment stops a test before it can compare anything.
fs::path AssetsFolder() {
    const char* sourceDir = std::getenv("PROJECT_SOURCE_DIR");
    if (sourceDir == nullptr) throw std::runtime_error("PROJECT_SOURCE_DIR is not set");
    return fs::path(sourceDir) / "assets";
}

// The keys the game's screens, popups and tutorial look up by name.
const char* const SCREEN_KEYS[] = {
    "ACADEMY_03",
    "LEVELINFO_LEVEL",
    "LEVELINFO_GOAL",
    "LEVELINFO_RANK",
    "LEVELINFO_UNRANKED",
    "QUIT_TITLE",
    "QUIT_MESSAGE",
    "QUITGAME_TITLE",
    "QUITGAME_MESSAGE",
    "OBJECTIVE_COMPLETE",
    "MAP_ENDGAME",
    "MAP_COMPLETE",
    "MAP_COMPLETE_FINAL",
    "LOGIN_ENTERNAME",
    "LOGIN_CHANGENAME",
    "LOGIN_MESSAGE",
    "UPGRADES_EARNINGSLEVEL",
    "UPGRADES_LEVEL",
    "UPGRADES_CARDSEARN",
    "UPGRADES_HANDSEARN",
    "UPGRADES_ATMAXIMUMLEVEL",
    "UPGRADES_NEXTUPGRADE",
    "DAILYREWARDS_NEXT",
    "DAILYREWARD_READYNOW",
    "EVENT_1ST",
    "EVENT_2ND",
    "EVENT_3RD",
    "EVENT_ENDSIN",
    "EVENT_ENDED_DAYAGO",
    "EVENT_ENDED_DAYSAGO",
    "EVENT_ENDED_HOURAGO",
    "EVENT_ENDED_HOURSAGO",
    "EVENT_ENDED_MINUTEAGO",
    "EVENT_ENDED_MINUTESAGO",
    "EVENT_ENDED_SECOND_AGO",
    "EVENT_ENDED_SECONDSAGO",
    "FTUE_L01_StagePair_Start1b",
    "FTUE_L01_StagePair_Start2",
    "FTUE_L01_StagePair_HandMade",
    "FTUE_L01_StagePair2_Start1",
    "FTUE_L01_StagePair2_Start2",
    "FTUE_L01_StageTwoPairs_Start",
    "FTUE_L01_StageTwoPairs_Repeat",
    "FTUE_L01_StageTwoPairs_NotYet",
    "FTUE_L01_StageThreeOfAKind_Start",
    "FTUE_L01_StageThreeOfAKind_Repeat",
    "FTUE_L01_StageThreeOfAKind_NotYet",
    "FTUE_L02_StageMakePairs_Start",
    "FTUE_L02_StageConveyor_Start",
    "FTUE_L02_StageFastForward_Start",
    "FTUE_L03_Start",
    "FTUE_L04_StageFlush_Drag",
    "FTUE_L04_StageFlush_HandMade",
    "FTUE_L05_StageStraight_Drag",
    "FTUE_L05_StageStraight_HandMade",
    "FTUE_L06_StageFullHouse_Drag",
    "FTUE_L06_StageFullHouse_HandMade",
    "FTUE_L07_Stage3_Start",
    "FTUE_L07_Stage4_Start",
    "FTUE_L08_Stage1_Start",
    "FTUE_L08Boost_Start1",
    "FTUE_L08Boost_Start2",
    "FTUE_L08LevelComplete_Stage1_Start",
    "FTUE_L09_Start1",
    "FTUE_L09_Start2",
    "FTUE_L09_Start3",
    "FTUE_L09_Rocket1",
    "FTUE_L09_Rocket2",
    "FTUE_L09Map_Start",
    "FTUE_L09Map_Upgrades1",
    "FTUE_L09Map_Upgrades2",
    "FTUE_L10_Stage2_Start",
    "FTUE_L10_Stage3_Start",
    "FTUE_L11Map_Start",
    "FTUE_L11Map_Upgrades1a",
    "FTUE_L11Map_Upgrades1b",
    "FTUE_EventsMap_Start",
};

// Keys whose texts the game fills in: each must carry its placeholders.
const std::pair<const char*, const char*> PLACEHOLDER_KEYS[] = {
    {"ACADEMY_03", "[A]"},
    {"UPGRADES_LEVEL", "[A]"},
    {"UPGRADES_NEXTUPGRADE", "[B]"},
    {"UPGRADES_NEXTUPGRADE", "[A]"},
    {"EVENT_ENDSIN", "[A]"},
    {"EVENT_ENDED_DAYSAGO", "[A]"},
    {"EVENT_ENDED_SECOND_AGO", "[A]"},
    {"OBJECTIVE_SCORE_DESC", "[A]"},
    {"EVENT_SPRINT_DESC_SHORT", "[A]"},
};

// The design data's files and their fields that hold text keys (the data files' own names for them).
const std::pair<const char*, std::set<std::string>> KEY_FIELDS[] = {
    {"Data/ObjectiveData.json", {"_shortDescription", "_title", "_description", "_descriptionSingular"}},
    {"Data/HandInfoData.json", {"_handName", "_handDescription"}},
    {"Data/UpgradeData.json", {"_name"}},
    {"Data/TimedEventData.json", {"_name", "_description", "_descriptionShort"}},
    {"Config/balancing.json", {"FeatureTitle", "FeatureMessage", "LevelFeatureTitle", "LevelFeatureMessage"}},
};

// Walks the JSON to any depth and adds the string value of each field whose name is in the set.
// With "_name" as the field, {"items": [{"_name": "X"}]} yields X: the object leads to the array,
// the array to the inner object. The caller's set is added to, so keys from several files gather
// in one place and duplicates collapse.
void CollectKeys(const nlohmann::json& data, const std::set<std::string>& fields, std::set<std::string>& keys) {
    if (data.is_object()) {
        for (const auto& [name, value] : data.items()) {
            if (fields.contains(name) && value.is_string()) keys.insert(value.get<std::string>());
            // Descends even into a field that matched, because its value may be an object or array
            // with key fields of its own. For a plain string or number the call does nothing,
            // which ends the recursion.
            CollectKeys(value, fields, keys);
        }
    } else if (data.is_array()) {
        for (const auto& element : data) CollectKeys(element, fields, keys);
    }
}

// An unreadable file throws here and malformed text throws in the parser, so neither can pass for
// a file without keys.
nlohmann::json ReadJson(const fs::path& file) {
    const auto text = engine::FileSystem::ReadAllText(file);
    if (!text) throw std::runtime_error("cannot read " + file.string());
    return nlohmann::json::parse(*text);
}

// The text keys of the shipped design data: the records' key fields, and the introduction of every
// tutorial level ("INTRO_L" and the level number in two digits).
std::set<std::string> DesignDataKeys(const fs::path& resources) {
    std::set<std::string> keys;
    for (const auto& [file, fields] : KEY_FIELDS) CollectKeys(ReadJson(resources / file), fields, keys);
    // Read again although KEY_FIELDS includes this file: CollectKeys keeps only strings, while the
    // introduction keys depend on a level's position in the array.
    const nlohmann::json balancing = ReadJson(resources / "Config/balancing.json");
    const nlohmann::json& levels = balancing.at("Levels");
    // The index itself is the level number, counted from 0, so the order of the array's entries
    // decides which key is expected.
    for (size_t level = 0; level < levels.size(); ++level) {
        // A level without a "Tutorial" field counts as false and needs no introduction text.
        if (!levels[level].value("Tutorial", false)) continue;
        const std::string number = engine::text::FormatInt(static_cast<int64_t>(level));
        // Pads a one-digit number with a zero: level 7 gives "INTRO_L07" and level 12 gives
        // "INTRO_L12".
        keys.insert("INTRO_L" + std::string(number.size() < 2 ? "0" : "") + number);
    }
    return keys;
}

class LocalisationTableTests : public ::testing::Test {
protected:
    // The settings must be complete before the engine is made from them. Persistent data goes to
    // the temporary folder, so a test neither reads nor changes a real player's data, and the
    // startup hooks stay off.
    LocalisationTableTests() {
        engine::EngineSettings settings = engine::EngineSettings::Load(AssetsFolder());
        settings.persistentDataPath = _data.Path();
        settings.runStartupHooks = false;
        _engine = std::make_unique<engine::Engine>(settings);
    }

    // Fails for a missing entry, an empty text or the facade's INVALID_STRING marker. The
    // has_value test comes first because the other two dereference the optional. EXPECT rather
    // than ASSERT lets the loops go on, so one run names all the missing keys.
    void ExpectEnglishText(const std::string& key) {
        const std::optional<std::string> text = LocalisationFacade::Instance().GetString(key, "EN");
        EXPECT_TRUE(text.has_value() && !text->empty() && *text != LocalisationFacade::INVALID_STRING)
            << "no English text for " << key;
    }

    // The order of these three members matters. The folder and the log capture exist before the
    // constructor body builds the engine, so messages from its start are counted. Destruction runs
    // in reverse, so the engine goes while its data folder is still there.
    testing_support::TempFolder _data;
    engine::LogCapture _log;
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(LocalisationTableTests, TheShippedTableLoadsInEnglishWithoutComplaint) {
    LocalisationFacade& facade = LocalisationFacade::Instance();
    EXPECT_EQ(facade.language(), "EN");
    ASSERT_NE(facade.availableLanguages(), nullptr);
    // The sum covers everything logged since the fixture was set up, not just this test's own
    // calls.
    EXPECT_EQ(_log.CountOfType(engine::LogType::Warning) + _log.CountOfType(engine::LogType::Error), 0u);
}

TEST_F(LocalisationTableTests, EveryKeyOfTheScreensHasAnEnglishText) {
    for (const char* key : SCREEN_KEYS) ExpectEnglishText(key);
    for (const auto& [key, placeholder] : PLACEHOLDER_KEYS) {
        // A missing text becomes an empty string, in which no placeholder is found, so it fails
        // here as well. A key that needs two placeholders has two entries in the list, as
        // UPGRADES_NEXTUPGRADE does for [A] and [B].
        EXPECT_NE(LocalisationFacade::Instance().GetString(key, "EN").value_or("").find(placeholder), std::string::npos)
            << key << " lacks " << placeholder;
    }
}

TEST_F(LocalisationTableTests, EveryKeyOfTheDesignDataHasAnEnglishText) {
    const std::set<std::string> keys = DesignDataKeys(AssetsFolder() / "resources");
    // Guards against an empty pass: if the key fields were renamed in the data, few keys would be
    // collected and the loop below would have little to check.
    EXPECT_GT(keys.size(), 200u);
    for (const std::string& key : keys) ExpectEnglishText(key);
}

}  // namespace
