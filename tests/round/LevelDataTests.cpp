/*
 * Checks how the level list is rebuilt from the "Levels" and "Features" sections of a
 * configuration. Each test that needs a configuration passes JSON text to Ready, which writes it
 * to a temporary folder and starts a facade on it; LevelData::SetupFromRemoteConfig then takes no
 * argument and works from what that facade made ready. So Ready has to come before
 * SetupFromRemoteConfig, except in the test of the unready case. Results are read back as labels,
 * unlock lists and captured log messages, since bad input is reported in the log and not by an
 * exception.
 */
#include "round/data/LevelData.h"

#include "online/config/RemoteConfigFacade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/runtime/Engine.h"
#include "tests/round/DataTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BraskEngine::BaaS::RemoteConfigFacade;
using GameDefines::eFeature;

namespace {

// A level list rebuilt from a built-in configuration written per test.
class LevelDataTests : public ::testing::Test {
protected:
    // Settings runs while _engine is being constructed, so the facade template is already on disk
    // when the engine starts. This relies on _assets being declared before _engine.
    LevelDataTests() : _engine(Settings(_assets)) {}

    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        engine::EngineSettings settings = TempAssetSettings(assets);
        // Files are written with the "resources/" prefix and their extension, while LoadTemplate
        // asks for "Config/Facade" without either. The template names balancing.json, which does
        // not exist until Ready writes it.
        assets.Write("resources/Config/Facade.json", R"({"object": {"name": "Config", "components": [
            {"type": "RemoteConfigFacade", "_staticConfigJson": "Config/balancing.json"}]}})");
        return settings;
    }

    // Makes the configuration ready with this text, with a new facade each call (a facade announces
    // its configuration once).
    void Ready(const std::string& config) {
        // The text must be on disk before the facade is created and initialised below, or the
        // facade would start from the configuration of an earlier call.
        _assets.Write("resources/Config/balancing.json", config);
        // Null on the first call only. Later calls remove the old facade first, so two of them
        // never exist side by side.
        if (_facade != nullptr) engine::DestroyImmediate(&_facade->GetGameObject());
        engine::GameObject& object = engine::Instantiate(*engine::Resources::Current().LoadTemplate("Config/Facade"));
        _facade = object.GetComponent<RemoteConfigFacade>();
        _facade->Init({});
    }

    // Members are built in declaration order and destroyed in reverse, so the folder exists before
    // the engine and outlasts it.
    testing_support::TempFolder _assets;
    engine::Engine _engine;
    engine::LogCapture _log;
    RemoteConfigFacade* _facade = nullptr;
};

// Returns the labels, not the raw "Name" values: a level with a description reads "B (second)".
std::vector<std::string> Names(const LevelData& data) {
    std::vector<std::string> names;
    for (const auto& level : data._pLevels()) names.push_back(level->_pName());
    return names;
}

}  // namespace

TEST_F(LevelDataTests, TheListIsRebuiltFromTheLevelsSectionWithTheFeaturesOfEachName) {
    // For "A" the matches are SHOP, SHOP again and "11", which is SHOP by number, so three entries
    // are expected: duplicates stay and file order holds. "a" matches no level because case
    // counts, and the bare 5 is passed over without a message.
    Ready(R"({"Levels": [{"Name": "A"}, {"Name": "B", "Description": "second"}, {}],
              "Features": [{"UnlockLevel": "A", "FeatureID": "SHOP"}, {"UnlockLevel": "B", "FeatureID": "EVENTS"},
                           {"UnlockLevel": "A", "FeatureID": "SHOP"}, {"UnlockLevel": "A", "FeatureID": "11"},
                           {"UnlockLevel": "a", "FeatureID": "UPGRADES"}, 5]})");
    LevelData data;
    data.SetupFromRemoteConfig();
    EXPECT_EQ(Names(data), (std::vector<std::string>{"A", "B (second)", ""}));
    EXPECT_EQ(data._pLevels()[0]->_pCompleteUnlocks(),
              (std::vector<eFeature>{eFeature::SHOP, eFeature::SHOP, eFeature::SHOP}));
    EXPECT_EQ(data._pLevels()[1]->_pCompleteUnlocks(), (std::vector<eFeature>{eFeature::EVENTS}));
    // The level without a name still takes its place in the list but collects no unlocks.
    EXPECT_TRUE(data._pLevels()[2]->_pCompleteUnlocks().empty());
    EXPECT_TRUE(_log.Messages().empty());
}

TEST_F(LevelDataTests, AnEmptyLevelsArrayGivesAnEmptyList) {
    Ready(R"({"Levels": [], "Features": []})");
    LevelData data;
    data.SetupFromRemoteConfig();
    EXPECT_TRUE(data._pLevels().empty());
}

// Levels are looked at as well as features, and a missing section gives a different message from
// one of the wrong type. In each case the rebuild has to fail as a whole, leaving the old list
// untouched.
TEST_F(LevelDataTests, ErrorsOfTheConfigurationKeepThePreviousList) {
    struct Case {
        const char* config;
        const char* error;
    };
    const Case cases[] = {
        {R"({"Levels": {"Name": "A"}, "Features": []})",
         "[LevelData] GenerateLevelDataFromConfig: Unexpected levels data"},
        {R"({"Features": []})", "[LevelData] GenerateLevelDataFromConfig: No levels data"},
        {R"({"Levels": []})", "[LevelData] GenerateLevelDataFromConfig: No features data"},
        {R"({"Levels": [], "Features": "SHOP"})", "[LevelData] GenerateLevelDataFromConfig: Unexpected features data"},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh, valid list holding "kept", so a failure in one case
        // cannot hide in the next.
        Ready(R"({"Levels": [{"Name": "kept"}], "Features": []})");
        LevelData data;
        data.SetupFromRemoteConfig();
        Ready(c.config);
        // Cleared after the second Ready, so that the count of one message covers the failed
        // rebuild alone.
        _log.Clear();
        data.SetupFromRemoteConfig();
        EXPECT_EQ(_log.Count(engine::LogType::Error, c.error), 1u) << c.config;
        EXPECT_EQ(_log.Messages().size(), 1u) << c.config;
        EXPECT_EQ(Names(data), (std::vector<std::string>{"kept"})) << c.config;
    }
}

TEST_F(LevelDataTests, NothingIsBuiltBeforeTheConfigurationIsReady) {
    // Ready is deliberately not called, so no facade exists in this test.
    LevelData data;
    data.SetupFromRemoteConfig();
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[LevelData] GenerateLevelDataFromConfig: Config data not ready"), 1u);
    EXPECT_TRUE(data._pLevels().empty());
}

TEST_F(LevelDataTests, BadFeatureEntriesAreLoggedAndSkipped) {
    // One entry lacks its ID, one has an unknown ID and one is good. The first is reported by its
    // index, the second by its text, and neither stops the third from being added.
    Ready(R"({"Levels": [{"Name": "A"}],
              "Features": [{"UnlockLevel": "A"}, {"UnlockLevel": "A", "FeatureID": "NO_SUCH"},
                           {"UnlockLevel": "A", "FeatureID": "MAP_SCROLL"}]})");
    LevelData data;
    data.SetupFromRemoteConfig();
    EXPECT_EQ(data._pLevels()[0]->_pCompleteUnlocks(), (std::vector<eFeature>{eFeature::MAP_SCROLL}));
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[LevelData] GenerateLevelDataFromConfig.FindFeatureUnlocksForLevel: Failed to get feature ID "
                         "for featuresData[0]"),
              1u);
    EXPECT_EQ(
        _log.Count(engine::LogType::Error,
                   "[LevelData] GenerateLevelDataFromConfig.FindFeatureUnlocksForLevel: Failed to parse feature ID: "
                   "NO_SUCH"),
        1u);
}

TEST_F(LevelDataTests, AFeatureIdMustNameOneMember) {
    // Numbers are accepted only when a member has that value: "25" gives MAP_SCROLL, while "99",
    // "-5" and "64" are refused. A comma-separated list and a name in the wrong case are refused
    // too.
    Ready(R"({"Levels": [{"Name": "A"}],
              "Features": [{"UnlockLevel": "A", "FeatureID": "99"}, {"UnlockLevel": "A", "FeatureID": "-5"},
                           {"UnlockLevel": "A", "FeatureID": "SHOP, EVENTS"}, {"UnlockLevel": "A", "FeatureID": "shop"},
                           {"UnlockLevel": "A", "FeatureID": "64"}, {"UnlockLevel": "A", "FeatureID": "25"}]})");
    LevelData data;
    data.SetupFromRemoteConfig();
    EXPECT_EQ(data._pLevels()[0]->_pCompleteUnlocks(), (std::vector<eFeature>{eFeature::MAP_SCROLL}));
    for (const char* id : {"99", "-5", "SHOP, EVENTS", "shop", "64"}) {
        EXPECT_EQ(
            _log.Count(engine::LogType::Error,
                       std::string("[LevelData] GenerateLevelDataFromConfig.FindFeatureUnlocksForLevel: Failed to "
                                   "parse feature ID: ") +
                           id),
            1u)
            << id;
    }
    // Five refused IDs give five messages, which also shows that "25" was accepted silently.
    EXPECT_EQ(_log.Messages().size(), 5u);
}

TEST_F(LevelDataTests, ALevelElementThatIsNoObjectKeepsItsPlaceWithDefaultsAndOneError) {
    // The 7 is replaced by a default level and not removed, so "C" stays at index 2. Dropping it
    // would shift the index of each level after it.
    Ready(R"({"Levels": [{"Name": "A"}, 7, {"Name": "C"}], "Features": []})");
    LevelData data;
    data.SetupFromRemoteConfig();
    EXPECT_EQ(Names(data), (std::vector<std::string>{"A", "", "C"}));
    EXPECT_EQ(data._pLevels()[1]->_pConveyorHandsPerLevel(), 5);
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[LevelData] GenerateLevelDataFromConfig: Unexpected level data type for levelsData[1]: Int"),
              1u);
    EXPECT_EQ(_log.Messages().size(), 1u);
}
