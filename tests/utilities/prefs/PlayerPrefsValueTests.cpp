/*
 * Checks the caching wrapper around one preference key: when it calls its reader and writer, when
 * it saves to disk and when it asks for its default. The counting accessors pass through to the
 * real store, so tests see both the number of calls and what was stored. Direct store calls then
 * change the entry behind the wrapper's cache, which shows whether an answer came from the cache
 * or the store. To see what has been saved, the fixture opens a second store on the engine's data
 * path.
 */
#include "utilities/prefs/PlayerPrefsValue.h"

#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "utilities/prefs/PlayerPrefsUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

using BraskEngine::PlayerPrefsValue;
using engine::DeviceStore;

namespace {

// The store's integer accessors, counting the calls.
struct CountingStore {
    // The accessors are handed over as plain function pointers, which carry no state, so the
    // counts are static and shared by the values of a test.
    static inline int reads = 0;
    static inline int writes = 0;
    static int32_t Get(std::string_view key, int32_t defaultValue) {
        ++reads;
        return DeviceStore::GetInt(key, defaultValue);
    }
    static void Set(std::string_view key, int32_t value) {
        ++writes;
        DeviceStore::SetInt(key, value);
    }
};

class PlayerPrefsValueTests : public ::testing::Test {
protected:
    // Static counts outlive the fixture and would otherwise include the calls of earlier tests.
    PlayerPrefsValueTests() { CountingStore::reads = CountingStore::writes = 0; }

    // Each call gives a value with its own empty cache, but all of them share the key K and the
    // default 5.
    static PlayerPrefsValue<int32_t> Value(bool saveOnSet = false) {
        return PlayerPrefsValue<int32_t>("K", &CountingStore::Get, &CountingStore::Set, 5, saveOnSet);
    }
    // Whether the store file on disk holds the key (what a save has written).
    bool SavedOnDisk() const {
        // Opened anew on each call to read the file as it is now. The live store would also show
        // changes that have not been saved.
        const engine::KeyValueStore onDisk(_engine.Settings().persistentDataPath);
        return onDisk.HasKey("K");
    }

    engine::Engine _engine;
};

}  // namespace

TEST_F(PlayerPrefsValueTests, AMissingKeyReadsTheDefaultOnceAndWritesNothing) {
    PlayerPrefsValue<int32_t> value = Value();
    EXPECT_EQ(value._pValue(), 5);
    EXPECT_EQ(value._pValue(), 5);
    EXPECT_EQ(CountingStore::reads, 0);  // the key is missing: the reader is not asked
    EXPECT_FALSE(DeviceStore::HasKey("K"));
}

TEST_F(PlayerPrefsValueTests, AStoredValueIsReadOnceAndChangesBehindTheCacheAreNotSeen) {
    DeviceStore::SetInt("K", 9);
    PlayerPrefsValue<int32_t> value = Value();
    EXPECT_EQ(value._pValue(), 9);
    DeviceStore::SetInt("K", 10);
    DeviceStore::DeleteKey("K");
    // The store could now give only the default 5, so 9 must come from the cache.
    EXPECT_EQ(value._pValue(), 9);
    EXPECT_EQ(CountingStore::reads, 1);
}

TEST_F(PlayerPrefsValueTests, OnlyRealChangesAreWrittenAndAnEmptyCacheAlwaysWrites) {
    PlayerPrefsValue<int32_t> read = Value();
    // Fills the cache with the default 5 without storing it, which makes the next assignment no
    // change.
    read._pValue();
    read._pValue(5);  // equal to the cached default
    EXPECT_EQ(CountingStore::writes, 0);

    // A second value starts with an empty cache, so even the default is written and the key comes
    // to exist.
    PlayerPrefsValue<int32_t> fresh = Value();
    fresh._pValue(5);  // nothing cached yet
    EXPECT_EQ(CountingStore::writes, 1);
    fresh._pValue(6);
    EXPECT_EQ(CountingStore::writes, 2);
    EXPECT_EQ(DeviceStore::GetInt("K"), 6);
}

TEST_F(PlayerPrefsValueTests, SaveOnSetFlushesAfterEachChangeAndDelete) {
    struct Case {
        bool saveOnSet;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        PlayerPrefsValue<int32_t> value = Value(c.saveOnSet);
        value._pValue(7);
        EXPECT_EQ(SavedOnDisk(), c.saveOnSet);
        // Puts the key on disk in both cases, so that Delete has something to remove. With
        // saveOnSet the file loses it at once; without it the file keeps it until the next save.
        DeviceStore::Save();
        value.Delete();
        EXPECT_EQ(SavedOnDisk(), !c.saveOnSet);
        EXPECT_EQ(value._pValue(), 5);  // after Delete the key is missing again
        // Clears memory and then the file, so that the second pass does not find the key on disk
        // from the first.
        DeviceStore::DeleteAll();
        DeviceStore::Save();
    }
}

TEST_F(PlayerPrefsValueTests, AnEqualWriteDoesNotFlush) {
    PlayerPrefsValue<int32_t> value = Value(true);
    value._pValue(7);
    DeviceStore::DeleteKey("K");  // behind the cache's back
    // Equal to the cached 7, so nothing is written. A write would bring the key back, and the save
    // below would put it on disk.
    value._pValue(7);
    DeviceStore::Save();
    EXPECT_FALSE(SavedOnDisk());
}

TEST_F(PlayerPrefsValueTests, ADefaultProviderIsAskedWhileTheCacheIsEmpty) {
    // Captured by reference, so it has to outlive the value that holds the provider.
    int asked = 0;
    PlayerPrefsValue<int32_t> value("K", &CountingStore::Get, &CountingStore::Set,
                                    PlayerPrefsValue<int32_t>::DGetDefaultValue([&asked] { return ++asked; }), false);
    // The provider returns its own call count, so the numbers show who asked. Reading the default
    // asks each time and gives 1; the first read of the value asks again and caches 2; the next
    // read is served from the cache. The default at the end asks once more and gives 3, even
    // though a value is cached.
    EXPECT_EQ(value._pDefaultValue(), 1);
    EXPECT_EQ(value._pValue(), 2);
    EXPECT_EQ(value._pValue(), 2);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(value._pDefaultValue(), 3);
}

TEST_F(PlayerPrefsValueTests, ACopyCarriesItsOwnCache) {
    PlayerPrefsValue<int32_t> original = Value();
    original._pValue(8);
    PlayerPrefsValue<int32_t> copy = original;
    copy._pValue(9);
    // Both write to the same key, so the store holds 9 by now; the original answers from its own
    // cache.
    EXPECT_EQ(original._pValue(), 8);
    EXPECT_EQ(copy._pValue(), 9);
}

TEST_F(PlayerPrefsValueTests, StringsAndDateTimesUseTheirOwnAccessors) {
    PlayerPrefsValue<std::string> text(
        "LFFL", [](std::string_view key, const std::string& fallback) { return DeviceStore::GetString(key, fallback); },
        [](std::string_view key, const std::string& v) { DeviceStore::SetString(key, v); }, std::string(), false);
    EXPECT_EQ(text._pValue(), "");
    text._pValue("ES");
    EXPECT_EQ(DeviceStore::GetString("LFFL"), "ES");

    // The 250 milliseconds separate cache from store: the cached time keeps them, while the stored
    // text stops at 10:00:00.
    const engine::DateTime when(2026, 12, 24, 10, 0, 0, 250, engine::DateTimeKind::Utc);
    PlayerPrefsValue<engine::DateTime> time("T", &BraskEngine::PlayerPrefsUtils::GetDateTime,
                                            &BraskEngine::PlayerPrefsUtils::SetDateTime, engine::DateTime(), false);
    time._pValue(when);
    EXPECT_EQ(time._pValue(), when);  // the cache keeps what was written
    EXPECT_EQ(DeviceStore::GetString("T"), "12/24/2026 10:00:00");
}
