/*
 * Runs the save-data handler of the preferences facade against a real engine whose store lies in a
 * temporary folder. Values go in through the handler, or through a save-data group built on it,
 * and are then read from the handler, the group or the device store beneath. Restarting the engine
 * on the same folder separates what reached the disk from what was held in memory, so a test must
 * save before it restarts. The key index under "ppkd" and a group's own key list are checked as
 * raw text, which pins their format and order.
 */
#include "savedata/prefs/PlayerPrefsFacadeSaveDataHandler.h"

#include "tests/savedata/SaveDataTestSupport.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using BraskEngine::PlayerPrefsFacade;
using BraskEngine::SaveData::SaveDataGroup;
using engine::DateTime;
using engine::DeviceStore;
using savedata_testing::GroupOnBackend;
using Handler = PlayerPrefsFacade::SaveDataHandler;

namespace {

// The members depend on their order: the settings take the path of the folder, and the engine is
// built from the settings. Destruction runs backwards, so the engine is gone before its folder is.
class PlayerPrefsFacadeSaveDataHandlerTests : public ::testing::Test {
protected:
    // The same folder in a new run.
    void Restart() {
        // The old engine ends before the next one starts, and the new one takes the settings as
        // they stand now, so a test may change the path first. The handler object is kept across
        // the restart.
        _engine.reset();
        _engine.emplace(_settings);
    }

    // Each call builds a new group on the one shared handler. Two groups with the same id
    // therefore meet in the same stored keys, which is how a group made after a restart finds the
    // earlier values.
    GroupOnBackend Group(const std::string& id) {
        return GroupOnBackend(id, SaveDataGroup::BackendParams::NonDefaultBackend(_handler, true));
    }

    // Static because it runs while the fixture's members are still being initialised; it needs
    // nothing but the folder passed in.
    static engine::EngineSettings In(const testing_support::TempFolder& folder) {
        engine::EngineSettings settings;
        settings.persistentDataPath = folder.Path();
        return settings;
    }

    testing_support::TempFolder _folder;
    engine::EngineSettings _settings = In(_folder);
    std::optional<engine::Engine> _engine{std::in_place, _settings};
    engine::LogCapture _log;
    std::shared_ptr<Handler> _handler = std::make_shared<Handler>();
};

// Equal to the bit: the same NaN, the same sign of a zero.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

}  // namespace

TEST_F(PlayerPrefsFacadeSaveDataHandlerTests, ItIsThePlayerPrefsFacadeAndAlwaysAccessible) {
    EXPECT_EQ(_handler->_pSaveDataBackendId(), "PlayerPrefsFacade");
    EXPECT_TRUE(_handler->_pIsAccessible());
    const BraskEngine::ISaveDataBackend::Action action = [] {};
    // Round 0 tries to subscribe and round 1 to unsubscribe. Both must throw with the same
    // message, since a state that never changes has no event to offer.
    for (int subscribe = 0; subscribe < 2; ++subscribe) {
        try {
            if (subscribe == 0) {
                _handler->Add_pOnAccessibleStateChanged(action);
            } else {
                _handler->Remove_pOnAccessibleStateChanged(action);
            }
            // Reached only if the call returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const engine::NotImplementedError& error) {
            EXPECT_EQ(std::string(error.what()), "PlayerPrefsFacade is always accessible");
        }
    }
}

TEST_F(PlayerPrefsFacadeSaveDataHandlerTests, LoadAndSaveAnswerOnceAtOnceAndSaveWritesTheStoreToDisk) {
    // The answers are compared without running the engine in between, so a callback that came
    // later would be missed and fail the test.
    std::vector<bool> answers;
    const BraskEngine::DOnLoadSaveResult record = [&answers](bool success) { answers.push_back(success); };
    _handler->SetInt("A", 3);
    _handler->Load(record);
    _handler->Save(record);
    // An empty callback is accepted by both calls and adds no answer, which is why two answers are
    // expected from four calls.
    _handler->Load({});
    _handler->Save({});
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    Restart();
    // The new engine can know this value only from the folder. The index was saved with it, and
    // lists its own key right after the first one.
    EXPECT_EQ(DeviceStore::GetInt("A"), 3);
    EXPECT_EQ(DeviceStore::GetString("ppkd"), R"({"A":"INT","ppkd":"STRING"})");
}

TEST_F(PlayerPrefsFacadeSaveDataHandlerTests, ASaveThatDoesNotReachTheDiskAnswersFalse) {
    // A regular file stands where a parent folder is needed, so the persistent folder can't be
    // created and the save has nowhere to write. The restart must come before the write, so that
    // the engine uses this path.
    _settings.persistentDataPath = _folder.Write("occupied", "a file, not a folder") / "persistent";
    Restart();
    std::vector<bool> answers;
    _handler->SetInt("A", 3);
    _handler->Save([&answers](bool success) { answers.push_back(success); });
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

// Separates three results: stored text, stored empty text, and no text at all. A null default is
// returned as null for a missing key and also for a key that holds an int.
TEST_F(PlayerPrefsFacadeSaveDataHandlerTests, ANullDefaultGivesNullWhenTheStoreHoldsNoText) {
    DeviceStore::SetString("text", "a");
    DeviceStore::SetString("empty", "");
    DeviceStore::SetInt("int", 1);
    EXPECT_EQ(_handler->GetString("text", std::nullopt), "a");
    EXPECT_EQ(_handler->GetString("empty", std::nullopt), "");
    EXPECT_EQ(_handler->GetString("int", std::nullopt), std::nullopt);
    EXPECT_EQ(_handler->GetString("missing", std::nullopt), std::nullopt);
    EXPECT_EQ(_handler->GetString("missing", "d"), "d");
    // A null string is stored as empty text, so the difference is lost: the read gives "" and not
    // the null default.
    _handler->SetString("null", std::nullopt);
    EXPECT_EQ(_handler->GetString("null", std::nullopt), "");
}

// A group puts its id before each key, so "A" of group "TEC" is stored as "TEC_A". Its key list
// goes under "TEC_SDGKLK" and is itself indexed by the facade.
TEST_F(PlayerPrefsFacadeSaveDataHandlerTests, EveryKeyOfAGroupOnTheDeviceIsIndexed) {
    GroupOnBackend group = Group("TEC");
    group.SetInt("A", 5);
    group.SetULong("B", 6);
    EXPECT_FALSE(DeviceStore::HasKey("TEC_SDGKLK")) << "the key list and the index are written once, at the save";
    // The save on the device store, not on the handler or group, is enough to bring out the
    // pending key list and index.
    ASSERT_TRUE(DeviceStore::Save());
    EXPECT_EQ(DeviceStore::GetString("ppkd"),
              R"({"TEC_A":"INT","ppkd":"STRING","TEC_B":"ULONG","TEC_SDGKLK":"STRING"})");
    // The list names keys without the group's prefix, and it contains itself. It took its place
    // after the first key, before B was added.
    EXPECT_EQ(DeviceStore::GetString("TEC_SDGKLK"), "A:INT;SDGKLK:STRING;B:ULONG");
    group.DeleteKey("A");
    ASSERT_TRUE(DeviceStore::Save());
    // Removing a key closes the gap and leaves the order of the others unchanged.
    EXPECT_EQ(DeviceStore::GetString("ppkd"), R"({"ppkd":"STRING","TEC_B":"ULONG","TEC_SDGKLK":"STRING"})");
    EXPECT_EQ(DeviceStore::GetString("TEC_SDGKLK"), "SDGKLK:STRING;B:ULONG");
}

// Awkward texts and the extremes of every number type, through a group on the device store, saved and
// read back in a new run.
TEST_F(PlayerPrefsFacadeSaveDataHandlerTests, AwkwardValuesSurviveASaveAndARestart) {
    using Float = std::numeric_limits<float>;
    using Double = std::numeric_limits<double>;
    // The first entry is just a small ordinary number, 24 for an IEEE float. The value 7, used
    // below as the default for numbers, is in none of these lists, so a lost key can't pass as a
    // match.
    const std::vector<int32_t> ints{Float::digits, std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max(), 0, -1};
    const std::vector<int64_t> longs{std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), 0};
    const std::vector<uint64_t> ulongs{0, std::numeric_limits<uint64_t>::max(), 1ull << 63};
    // The last literal is 2^24 + 1, which a float can't hold; it is already 16777216 before it is
    // stored, and that is the value compared.
    const std::vector<float> floats{Float::max(), Float::lowest(),   Float::min(),       Float::denorm_min(),
                                    -0.0f,        Float::infinity(), -Float::infinity(), Float::quiet_NaN(),
                                    0.1f,         16777217.0f};
    // Likewise 2^53 + 1 becomes 9007199254740992 in a double. Together with 0.1 and 1/3 it shows
    // whether the stored text carries enough digits.
    const std::vector<double> doubles{Double::max(), Double::lowest(),   Double::min(),       Double::denorm_min(),
                                      -0.0,          Double::infinity(), -Double::infinity(), Double::quiet_NaN(),
                                      0.1,           1.0 / 3.0,          9007199254740993.0,  1e-300};
    // The texts hold characters that also serve as separators or escapes. "%41" must not come back
    // as "A", and the string with a NUL inside needs its length of 8, or it would end after "nul".
    const std::vector<std::string> texts{"a;b:c",
                                         "x=y&z",
                                         "%",
                                         "%41",
                                         "line\nbreak\r\n",
                                         "null",
                                         "Null",
                                         "",
                                         "caf\xC3\xA9 \xE6\x97\xA5\xC2\xAC",
                                         std::string("nul\0byte", 8),
                                         "a|b|c"};
    // The dates cover the three kinds, unspecified, UTC and local, and include a leap day. All are
    // whole seconds.
    const std::vector<DateTime> dates{DateTime::MinValue(), DateTime(9999, 12, 31, 23, 59, 59),
                                      DateTime(2024, 2, 29, 23, 59, 59, engine::DateTimeKind::Utc),
                                      DateTime(2024, 6, 15, 1, 2, 3, engine::DateTimeKind::Local)};
    {
        GroupOnBackend group = Group("slot0");
        for (size_t i = 0; i < ints.size(); ++i) group.SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < longs.size(); ++i) group.SetLong("l" + std::to_string(i), longs[i]);
        for (size_t i = 0; i < ulongs.size(); ++i) group.SetULong("u" + std::to_string(i), ulongs[i]);
        for (size_t i = 0; i < floats.size(); ++i) group.SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < doubles.size(); ++i) group.SetDouble("d" + std::to_string(i), doubles[i]);
        // The text is made part of the key too, so the key list has to carry the same awkward
        // characters as the values. The number in front keeps the keys distinct, even for the
        // empty text, whose key is "s7".
        for (size_t i = 0; i < texts.size(); ++i) group.SetString("s" + std::to_string(i) + texts[i], texts[i]);
        for (size_t i = 0; i < dates.size(); ++i) group.SetDateTime("t" + std::to_string(i), dates[i]);
        group.SetBool("b", true);
        // Saved while the group still exists; the block then ends it, so the group read later is a
        // different object.
        _handler->Save({});
    }
    Restart();
    GroupOnBackend group = Group("slot0");
    // This comes to 5 + 3 + 3 + 10 + 12 + 11 + 4 and one for the bool, 49 in all. The group's key
    // list is not counted as a key.
    const size_t keys =
        ints.size() + longs.size() + ulongs.size() + floats.size() + doubles.size() + texts.size() + dates.size() + 1;
    EXPECT_EQ(group.CountKeys(), static_cast<int>(keys));
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(group.GetInt("i" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < longs.size(); ++i) EXPECT_EQ(group.GetLong("l" + std::to_string(i), 7), longs[i]);
    for (size_t i = 0; i < ulongs.size(); ++i) EXPECT_EQ(group.GetULong("u" + std::to_string(i), 7), ulongs[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        EXPECT_TRUE(SameBits(group.GetFloat("f" + std::to_string(i), 7), floats[i])) << floats[i];
    }
    for (size_t i = 0; i < doubles.size(); ++i) {
        EXPECT_TRUE(SameBits(group.GetDouble("d" + std::to_string(i), 7), doubles[i])) << doubles[i];
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(group.GetString("s" + std::to_string(i) + texts[i], std::nullopt), texts[i]) << i;
    }
    for (size_t i = 0; i < dates.size(); ++i) {
        const DateTime read = group.GetDateTime("t" + std::to_string(i), DateTime(2000, 1, 1));
        EXPECT_EQ(read, dates[i]) << i;
        // The kind needs its own check because two dates with the same clock value compare equal
        // whatever their kinds.
        EXPECT_EQ(read.Kind(), dates[i].Kind()) << i;
    }
    EXPECT_TRUE(group.GetBool("b", false));
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}
