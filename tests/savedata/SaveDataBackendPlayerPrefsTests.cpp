/*
 * Checks the backend that passes values straight to the device store, without the facade's key
 * index. The first test writes every value type, saves, and reads them back under a second engine
 * on the same folder. The second plants a group's key list and value by hand and lets a group find
 * them through the backend.
 */
#include "savedata/backend/SaveDataBackend_PlayerPrefs.h"

#include "savedata/group/SaveDataGroup.h"

#include "tests/support/TempFolder.h"

#include "engine/core/Errors.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using BraskEngine::SaveData::SaveDataBackend_PlayerPrefs;
using BraskEngine::SaveData::SaveDataGroup;

TEST(SaveDataBackendPlayerPrefsTests, KeepsEveryKeyStraightInTheDeviceStoreUntilSaveWritesItToDisk) {
    testing_support::TempFolder folder;
    engine::EngineSettings settings;
    settings.persistentDataPath = folder.Path();
    {
        // Lives only inside the block, so the first engine has ended before the second one opens
        // the same folder.
        engine::Engine run(settings);
        SaveDataBackend_PlayerPrefs backend;
        std::vector<bool> answers;
        backend.Load([&answers](bool success) { answers.push_back(success); });
        EXPECT_EQ(answers, std::vector<bool>{true});
        backend.SetBool("b", true);
        backend.SetInt("i", -3);
        // Below the range of 32 bits. The store keeps it as decimal text, as the check further
        // down shows.
        backend.SetLong("l", -9'000'000'000);
        // Above the largest signed 64-bit value, about 9.22e18, so a detour through a signed
        // number would show.
        backend.SetULong("u", 18'000'000'000'000'000'000ull);
        backend.SetFloat("f", 0.25f);
        backend.SetDouble("d", 0.1);
        backend.SetString("s", "text");
        EXPECT_EQ(engine::DeviceStore::GetInt("b"), 1);
        EXPECT_EQ(engine::DeviceStore::GetString("l"), "-9000000000");
        EXPECT_FALSE(engine::DeviceStore::HasKey("ppkd"));  // not indexed
        backend.Save([&answers](bool success) { answers.push_back(success); });
        EXPECT_EQ(answers, (std::vector<bool>{true, true}));
        // Subscribing throws even for an empty action.
        EXPECT_THROW(backend.Add_pOnAccessibleStateChanged({}), engine::NotImplementedError);
        EXPECT_EQ(backend._pSaveDataBackendId(), "PlayerPrefs");
    }
    engine::Engine restarted(settings);
    // A new backend object; the values can only come from the saved store. The defaults differ
    // from the stored values, so a missing key would be noticed.
    SaveDataBackend_PlayerPrefs backend;
    EXPECT_TRUE(backend.GetBool("b", false));
    EXPECT_EQ(backend.GetInt("i", 0), -3);
    EXPECT_EQ(backend.GetLong("l", 0), -9'000'000'000);
    EXPECT_EQ(backend.GetULong("u", 0), 18'000'000'000'000'000'000ull);
    EXPECT_EQ(backend.GetFloat("f", 0), 0.25f);
    EXPECT_EQ(backend.GetDouble("d", 0), 0.1);
    EXPECT_EQ(backend.GetString("s", std::nullopt), "text");
    EXPECT_EQ(backend.GetString("missing", "default"), "default");
    backend.DeleteKey("s");
    EXPECT_FALSE(backend.HasKey("s"));
}

TEST(SaveDataBackendPlayerPrefsTests, AGroupMovedOntoItMigratesItsKeys) {
    engine::Engine run;
    auto source = std::make_shared<SaveDataBackend_PlayerPrefs>();
    // Both entries must be there before the group is built, because it loads in its constructor.
    // The list names "A" without the prefix, while the value lies under "TEC_A".
    engine::DeviceStore::SetString("TEC_SDGKLK", "A:INT");
    engine::DeviceStore::SetInt("TEC_A", 5);
    SaveDataGroup group("TEC", SaveDataGroup::BackendParams::NonDefaultBackend(source, true));
    EXPECT_TRUE(group._pHasLoaded());
    EXPECT_EQ(group.GetInt("A", 0), 5);
}
