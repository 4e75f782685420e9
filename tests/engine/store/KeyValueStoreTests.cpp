/*
 * Checks the key-value store on real files: typed values in memory, saving, and recovery when the
 * file on disk is damaged or a save was cut short. Each test gets its own temporary folder and log
 * capture from the fixture, and a later run is imitated by constructing another KeyValueStore over
 * the same folder. Setters and deletions change memory, Save writes the file, and the constructor
 * loads it, which is also when damaged files are moved aside and leftovers removed. Many tests
 * therefore save, alter the files behind the store's back, construct a store and then look at
 * values, log and folder.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "tests/support/KillAtRandom.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using engine::FileSystem;
using engine::KeyValueStore;
namespace fs = std::filesystem;

namespace {

// Stored as a value in several tests, which then search the log for it: messages may name files
// and problems but not stored content.
constexpr std::string_view SECRET = "secret-value-never-logged";

class KeyValueStoreTests : public ::testing::Test {
protected:
    testing_support::TempFolder _folder;
    engine::LogCapture _log;

    fs::path StoreFile() const { return _folder / KeyValueStore::FILE_NAME; }

    // Saves a store with a few values and answers the file's bytes.
    std::vector<uint8_t> SaveSample() {
        // EXPECT_TRUE and not ASSERT_TRUE, because a function that returns a value cannot use the
        // fatal assertions. The bytes are read back from disk so that tests damage what Save
        // really wrote.
        KeyValueStore store(_folder.Path());
        store.SetInt("coins", 120);
        store.SetFloat("volume", 0.75f);
        store.SetString("name", SECRET);
        EXPECT_TRUE(store.Save());
        return *FileSystem::ReadAllBytes(StoreFile());
    }

    static void ExpectSample(const KeyValueStore& store) {
        EXPECT_EQ(store.GetInt("coins", 0), 120);
        // 0.75 has an exact binary form, so comparing floats with == is sound here.
        EXPECT_EQ(store.GetFloat("volume", 0.0f), 0.75f);
        EXPECT_EQ(store.GetString("name", ""), SECRET);
    }
};

}  // namespace

TEST_F(KeyValueStoreTests, SavedValuesAreSeenByALaterInstanceOverTheSameFolder) {
    {
        KeyValueStore first(_folder.Path());
        first.SetInt("coins", 120);
        // The extremes show that values keep their exact bits: the lowest int32, and below it the
        // smallest positive float, which would turn into 0 if it were rounded on the way.
        first.SetInt("negative", std::numeric_limits<int32_t>::min());
        first.SetFloat("volume", 0.75f);
        first.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        first.SetString("name", "Al\xC3\xA9x");
        first.SetString("empty", "");
        EXPECT_EQ(first.GetInt("coins", 0), 120);
        ASSERT_TRUE(first.Save());
    }
    const KeyValueStore second(_folder.Path());
    EXPECT_EQ(second.GetInt("coins", 0), 120);
    EXPECT_EQ(second.GetInt("negative", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(second.GetFloat("volume", 0.0f), 0.75f);
    EXPECT_EQ(second.GetFloat("tiny", 0.0f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(second.GetString("name", ""), "Al\xC3\xA9x");
    // A stored empty string is a value of its own: the key exists and the default is not used.
    EXPECT_TRUE(second.HasKey("empty"));
    EXPECT_EQ(second.GetString("empty", "default"), "");
    EXPECT_EQ(second.FilePath(), StoreFile());
    // Neither the first start without a file nor the load of an intact one logs a message.
    EXPECT_EQ(_log.Messages().size(), 0u);
}

TEST_F(KeyValueStoreTests, UnsavedValuesAreReadableAtOnceButNotOnDisk) {
    SaveSample();
    KeyValueStore store(_folder.Path());
    store.SetInt("coins", 999);
    store.SetString("fresh", "new");
    store.DeleteKey("volume");
    EXPECT_EQ(store.GetInt("coins", 0), 999);
    EXPECT_EQ(store.GetString("fresh", ""), "new");
    EXPECT_FALSE(store.HasKey("volume"));

    // Opened while `store` still holds its changes. It reads the file, so it sees the last saved
    // state: the old coins, the deleted volume and no fresh key.
    const KeyValueStore other(_folder.Path());
    ExpectSample(other);
    EXPECT_FALSE(other.HasKey("fresh"));
}

TEST_F(KeyValueStoreTests, MissingKeysAndOtherTypesAnswerTheDefault) {
    KeyValueStore store(_folder.Path());
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "7");
    // A value is never converted on reading: the float 2.5 and the text "7" both answer -1 when
    // read as an int, just like a missing key.
    EXPECT_EQ(store.GetInt("missing", -1), -1);
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetString("float", "d"), "d");

    // Setting another type replaces the value and its type.
    store.SetString("int", "now text");
    EXPECT_EQ(store.GetInt("int", -1), -1);
    EXPECT_EQ(store.GetString("int", ""), "now text");
}

TEST_F(KeyValueStoreTests, DeleteAllEmptiesTheStoreAndSaveMakesItLast) {
    SaveSample();
    KeyValueStore store(_folder.Path());
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("coins"));
    // A second store still finds everything, since DeleteAll has emptied only the memory of the
    // first. The Save that follows carries the deletion to disk.
    ExpectSample(KeyValueStore(_folder.Path()));
    ASSERT_TRUE(store.Save());
    const KeyValueStore after(_folder.Path());
    EXPECT_FALSE(after.HasKey("coins"));
    EXPECT_FALSE(after.HasKey("name"));
    // Deleting a key that does not exist is allowed and needs no check beforehand.
    store.DeleteKey("not there");
}

TEST_F(KeyValueStoreTests, KeysAndValuesMayHoldAnyBytes) {
    // Keys that a text format would trip over: empty, separators, line breaks, NUL bytes and
    // invalid UTF-8. The last one is 70,000 bytes long, more than a 16-bit length (up to 65,535)
    // could express.
    const std::string keys[] = {"",
                                "=",
                                "a=b",
                                "line\nbreak",
                                std::string("nul\0inside", 10),
                                "\xFF\xFE invalid",
                                "\r\n",
                                std::string(1, '\0'),
                                std::string(70'000, 'k')};
    {
        KeyValueStore store(_folder.Path());
        // Each value is made from its own key, so two entries mixed up on the way would be
        // noticed. The explicit 4 keeps the bytes after the leading NUL.
        for (const std::string& key : keys) store.SetString(key, key + std::string("\0=\n\xC0", 4));
        store.SetFloat(std::string("f\0", 2), std::numeric_limits<float>::infinity());
        ASSERT_TRUE(store.Save());
    }
    const KeyValueStore store(_folder.Path());
    for (const std::string& key : keys) {
        EXPECT_EQ(store.GetString(key, "missing"), key + std::string("\0=\n\xC0", 4));
    }
    // The key saved above is "f" plus a NUL. Finding a plain "f" would mean that keys are cut at
    // the NUL.
    EXPECT_FALSE(store.HasKey("f"));
    EXPECT_EQ(store.GetFloat(std::string("f\0", 2), 0.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(_log.Messages().size(), 0u);
}

TEST_F(KeyValueStoreTests, NaNSurvivesASave) {
    {
        KeyValueStore store(_folder.Path());
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.Save());
    }
    // NaN is unequal even to itself, so isnan is used in place of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(KeyValueStore(_folder.Path()).GetFloat("nan", 0.0f)));
}

TEST_F(KeyValueStoreTests, DamagedFilesAreKeptAsideLoggedAndTheStoreStartsEmpty) {
    // `damage` edits the bytes of a good file in place, and `problem` is the reason expected in
    // the log message.
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* problem;
    };
    // The sample's content has 71 bytes: 4 for the count, 14 for coins, 15 for volume and 38 for
    // name. Cutting 5 leaves the 66 of the message. The header before it takes 4 + 4 + 8 + 8 = 24
    // bytes: the version starts at byte 4 and the checksum at byte 16, so b[4] and b[16] hit
    // exactly those fields. The magic is judged before the header's length: the 7-byte text file
    // is reported for its magic, the header cut to 10 bytes as truncated.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "the file is empty"},
        {"truncated", [](auto& b) { b.resize(b.size() - 5); }, "the content is truncated (66 of 71 bytes)"},
        {"truncated header", [](auto& b) { b.resize(10); }, "the header is truncated"},
        {"flipped byte", [](auto& b) { b[b.size() - 3] ^= 0x01; }, "the checksum does not match"},
        {"flipped checksum", [](auto& b) { b[16] ^= 0x80; }, "the checksum does not match"},
        {"wrong magic", [](auto& b) { b[0] = 'X'; }, "the magic header is wrong"},
        {"text file",
         [](auto& b) {
             b.assign({'c', 'o', 'i', 'n', 's', '=', '1'});
         },
         "the magic header is wrong"},
        {"unknown version", [](auto& b) { b[4] = 2; }, "unknown version 2"},
        {"appended bytes", [](auto& b) { b.push_back(0); }, "1 unexpected bytes follow the content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = SaveSample();
        c.damage(bytes);
        ASSERT_TRUE(FileSystem::WriteAllBytes(StoreFile(), bytes));
        // No previous file to fall back to (ADamagedStoreFileFallsBackToThePreviousFile has one).
        ASSERT_TRUE(FileSystem::DeleteFile(StoreFile().string() + KeyValueStore::PREVIOUS_FILE_SUFFIX));
        // Drops what earlier cases logged, as the counts below must cover the opening of this one
        // store.
        _log.Clear();

        KeyValueStore store(_folder.Path());
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_FALSE(store.HasKey("name"));
        fs::path aside = StoreFile();
        aside += ".damaged";
        EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 1u);
        EXPECT_EQ(_log.Count(engine::LogType::Error, "[KeyValueStore] The store file '" + StoreFile().string() +
                                                         "' is damaged (" + c.problem + "); kept aside as '" +
                                                         aside.string() + "'; starting empty"),
                  1u);
        EXPECT_EQ(_log.CountContaining(SECRET), 0u);
        // The copy holds the damaged bytes unchanged, and the store file itself is gone: it was
        // moved, not copied.
        EXPECT_EQ(FileSystem::ReadAllBytes(aside), bytes);
        EXPECT_FALSE(fs::exists(StoreFile()));

        // The next save is sound again, and the damaged copy stays.
        store.SetInt("coins", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(KeyValueStore(_folder.Path()).GetInt("coins", 0), 1);
        EXPECT_EQ(FileSystem::ReadAllBytes(aside), bytes);
        // With the copy removed the next case finds the name ".damaged" free again. Otherwise its
        // file would be put under a numbered name.
        ASSERT_TRUE(FileSystem::DeleteFile(aside));
    }
}

// Opening a store is enough to move a damaged file aside, so the three rounds need no Save. The
// first copy takes ".damaged" and later ones count up, "-1" and then "-2", which keeps each
// earlier copy intact.
TEST_F(KeyValueStoreTests, AnEarlierDamagedCopyIsNeverOverwritten) {
    const std::vector<std::string> garbage = {"first garbage", "second garbage", "third garbage"};
    for (const std::string& text : garbage) {
        ASSERT_TRUE(FileSystem::WriteAllText(StoreFile(), text));
        const KeyValueStore store(_folder.Path());
    }
    const std::string base = StoreFile().string();
    EXPECT_EQ(FileSystem::ReadAllText(base + ".damaged"), garbage[0]);
    EXPECT_EQ(FileSystem::ReadAllText(base + ".damaged-1"), garbage[1]);
    EXPECT_EQ(FileSystem::ReadAllText(base + ".damaged-2"), garbage[2]);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 3u);
}

TEST_F(KeyValueStoreTests, AnInterruptedSaveLeavesTheLastSavedState) {
    SaveSample();
    // A save that died while writing leaves its temporary file, torn, next to the store file.
    std::vector<uint8_t> next = engine::KeyValueStoreFile::Encode({{"coins", int32_t{5000}}});
    next.resize(next.size() / 2);
    const fs::path torn = StoreFile().string() + ".4242-0.tmp";
    ASSERT_TRUE(FileSystem::WriteAllBytes(torn, next));
    // This one was never store content at all: leftovers are recognized by their names, not by
    // what they hold.
    ASSERT_TRUE(FileSystem::WriteAllText(StoreFile().string() + ".4242-1.tmp", "stray"));

    KeyValueStore store(_folder.Path());
    ExpectSample(store);
    // The single message is of type Log. A torn temporary file does not count as damage, because
    // the store file beside it is whole.
    EXPECT_EQ(_log.Messages().size(), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Log, "[KeyValueStore] Removed 2 temporary files of interrupted saves in '" +
                                                   _folder.Path().string() + "'"),
              1u);
    EXPECT_FALSE(fs::exists(torn)) << "the torn copy of save content is gone";
    store.SetInt("coins", 7);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(_folder.Path()).GetInt("coins", 0), 7);
}

TEST_F(KeyValueStoreTests, AnUnreadableStoreFileIsMovedAsideToo) {
    // A folder in the place of the store file makes reading it fail, which takes another path than
    // bytes that do not decode.
    ASSERT_TRUE(FileSystem::CreateDirectories(StoreFile() / "inside"));
    KeyValueStore store(_folder.Path());
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[KeyValueStore] The store file '" + StoreFile().string() +
                                                     "' is damaged (it could not be read); kept aside as '" +
                                                     StoreFile().string() + ".damaged'; starting empty"),
              1u);
    // The folder was moved together with what it holds. That frees the store file's name, and the
    // Save below can succeed.
    EXPECT_TRUE(fs::is_directory(StoreFile().string() + ".damaged/inside"));
    store.SetInt("x", 1);
    EXPECT_TRUE(store.Save());
}

TEST_F(KeyValueStoreTests, SaveCreatesAMissingFolder) {
    const fs::path folder = _folder / "not" / "yet";
    KeyValueStore store(folder);
    // A missing folder is an ordinary first start, not an error. It is Save that creates both
    // levels, "not" and "yet".
    EXPECT_EQ(_log.Messages().size(), 0u);
    store.SetInt("x", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(folder).GetInt("x", 0), 1);
}

TEST_F(KeyValueStoreTests, SaveAnswersFalseAndLogsWhenTheFileCannotBeWritten) {
    // A file where the folder should be.
    const fs::path blocked = _folder / "blocked";
    ASSERT_TRUE(FileSystem::WriteAllText(blocked, "in the way"));
    KeyValueStore store(blocked);
    store.SetString("name", SECRET);
    // Save cannot create a folder where a file already stands. It reports this by its result and
    // one log entry, without throwing.
    EXPECT_FALSE(store.Save());
    // The file name is spelled out here instead of taken from FILE_NAME, so changing the constant,
    // which would orphan existing saves, fails this test.
    const std::string file = (blocked / "devicestore.kv").string();
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[KeyValueStore] Could not save the store file '" + file + "'"), 1u);
    EXPECT_EQ(_log.CountContaining(SECRET), 0u);
    // A failed save costs nothing in memory: the value is still readable.
    EXPECT_EQ(store.GetString("name", ""), SECRET);
}

// Each save keeps the file it replaces as the previous file: one damaged byte of the store file loses
// only the last save, never every key, and the damaged file is still kept aside.
TEST_F(KeyValueStoreTests, ADamagedStoreFileFallsBackToThePreviousFile) {
    constexpr int KEYS = 51;
    // Writes the round number into each key, which later tells from which save a value comes. The
    // lambda returns nothing, as ASSERT_TRUE requires, and a failed assertion leaves only the
    // lambda.
    const auto saveRound = [this](int round) {
        KeyValueStore store(_folder.Path());
        for (int key = 0; key < KEYS; ++key) store.SetInt("k" + std::to_string(key), round);
        store.SetString("name", SECRET);
        ASSERT_TRUE(store.Save());
    };
    const struct {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"last byte cut", [](auto& b) { b.pop_back(); }},
        {"one byte flipped", [](auto& b) { b[b.size() / 2] ^= 0x10; }},
        {"empty", [](auto& b) { b.clear(); }},
        {"cut in half", [](auto& b) { b.resize(b.size() / 2); }},
    };
    const fs::path previous = StoreFile().string() + KeyValueStore::PREVIOUS_FILE_SUFFIX;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two saves are needed: the second one turns the file of round 1 into the previous file.
        // After the damage the store must therefore answer 1 and not 2.
        saveRound(1);
        saveRound(2);
        std::vector<uint8_t> bytes = *FileSystem::ReadAllBytes(StoreFile());
        c.damage(bytes);
        ASSERT_TRUE(FileSystem::WriteAllBytes(StoreFile(), bytes));
        _log.Clear();

        KeyValueStore store(_folder.Path());
        // All 51 keys must come from round 1. A mix of 1 and 2, or a default of 0, would mean that
        // the state was not taken whole from one file.
        for (int key = 0; key < KEYS; ++key) EXPECT_EQ(store.GetInt("k" + std::to_string(key), 0), 1) << key;
        EXPECT_EQ(store.GetString("name", ""), SECRET);
        const fs::path aside = StoreFile().string() + ".damaged";
        EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 1u);
        // The reason in the parentheses differs from case to case, so only the text around it is
        // matched.
        EXPECT_EQ(_log.CountContaining("[KeyValueStore] The store file '" + StoreFile().string() + "' is damaged ("),
                  1u);
        EXPECT_EQ(_log.CountContaining("kept aside as '" + aside.string() + "'; starting from the previous file '" +
                                       previous.string() + "'"),
                  1u);
        EXPECT_EQ(_log.CountContaining(SECRET), 0u);
        EXPECT_EQ(FileSystem::ReadAllBytes(aside), bytes) << "the damaged file is kept";
        // Frees the ".damaged" name that the next case expects.
        ASSERT_TRUE(FileSystem::DeleteFile(aside));
    }

    // With both files damaged the store starts empty and says so.
    saveRound(3);
    // Both files must be overwritten, since an intact previous file would rescue the values of the
    // round before. One byte is enough to fail on the magic.
    ASSERT_TRUE(FileSystem::WriteAllText(StoreFile(), "x"));
    ASSERT_TRUE(FileSystem::WriteAllText(previous, "y"));
    _log.Clear();
    EXPECT_FALSE(KeyValueStore(_folder.Path()).HasKey("k0"));
    EXPECT_EQ(_log.CountContaining("; the previous file '" + previous.string() +
                                   "' is damaged too (the magic header is wrong); starting empty"),
              1u);
}

// The store's process is killed at random moments of its save loop, hundreds of times: every start
// reads one whole round of every group of keys and leaves no temporary file behind.
TEST_F(KeyValueStoreTests, KillsDuringSavesLeaveWholeStatesAndNoTemporaryFiles) {
    constexpr int KILLS = 200;
    constexpr int KEYS = 20;
    // Makes each save write some 16 KB of values (40 keys of 400 bytes and more), which gives a
    // kill more time to land inside a write.
    const std::string filler(400, 'v');
    const auto saveLoop = [&] {
        KeyValueStore store(_folder.Path());
        // Goes on from the last round found on disk, so rounds keep rising across kills. The loop
        // has no end condition: the process leaves it only by being killed.
        for (int round = store.GetInt("round", 0) + 1;; ++round) {
            for (const char* group : {"a_", "b_"}) {
                for (int key = 0; key < KEYS; ++key) {
                    store.SetString(group + std::to_string(key), std::to_string(round) + filler);
                }
            }
            // Set in memory before the same Save as the 40 keys, so in a whole file the round
            // always agrees with the values beside it.
            store.SetInt("round", round);
            store.Save();
        }
    };
    for (int kill = 0; kill < KILLS; ++kill) {
        // The delay runs from 500 to 6499 microseconds, as * and % are applied before +: kill 0
        // waits 500, kill 1 waits 500 + 7919 % 6000 = 2419, kill 2 waits 4338. As 7919 shares no
        // factor with 6000, the 200 delays all differ, and a failing kill number can be repeated
        // with the same delay.
        testing_support::RunAndKill(saveLoop, std::chrono::microseconds(500 + kill * 7919 % 6000));
        KeyValueStore store(_folder.Path());
        const int round = store.GetInt("round", 0);
        for (const char* group : {"a_", "b_"}) {
            for (int key = 0; key < KEYS; ++key) {
                // The default equals what round 0 would have written, so a kill before the first
                // finished save passes the same check as later ones.
                const std::string value = store.GetString(group + std::to_string(key), std::to_string(0) + filler);
                ASSERT_EQ(value, std::to_string(round) + filler) << "kill " << kill << ", " << group << key;
            }
        }
        // Listed after the store was opened, because opening is what clears away the leftovers of
        // the killed process.
        for (const fs::path& file : FileSystem::ListFiles(_folder.Path())) {
            ASSERT_FALSE(file.filename().string().ends_with(".tmp")) << "kill " << kill << ": " << file;
        }
    }
    // None of the 200 starts may have met a damaged file: a kill leaves the older or the newer
    // state, whole in either case.
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}
