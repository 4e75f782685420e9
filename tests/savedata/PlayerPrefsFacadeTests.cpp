/*
 * Drives the static preferences facade, which stores typed values in the device store and keeps a
 * JSON index of key names and types under "ppkd". Setters and deletes change the index in memory;
 * it is written out later, for example when the facade is next read, and held back while a batch
 * is open. Going around the facade to the device store lets the tests plant an index or see
 * whether it was rewritten. The index also steers dump and restore, as it tells which keys to
 * write and as what type to read them. Failures are checked through the captured log, which must
 * not show stored values.
 */
#include "savedata/prefs/PlayerPrefsFacade.h"

#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/support/BootedEngine.h"
#include "utilities/json/JsonWriting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

using BraskEngine::PlayerPrefsFacade;
using engine::DateTime;
using engine::DeviceStore;

namespace {

// The log capture is declared before the engine, so it is listening during the boot and outlives
// it. It is not cleared by a restart, so its counts run over the whole test.
class PlayerPrefsFacadeTests : public ::testing::Test {
protected:
    // Read through the facade, which writes a changed index first.
    static std::string Index() { return PlayerPrefsFacade::GetString("ppkd"); }

    // A fresh run on an empty store.
    void Restart() {
        _engine.reset();
        _engine.emplace();
    }

    // A fresh run whose boot leaves the device-store facade unused (the save data's start-up hook would
    // use it), so that its first use comes in the test.
    void RestartWithoutStartupHooks() {
        // The stored index is read once, at the facade's first use. With the hooks running, that
        // would happen before a test could put its own text in the store.
        _engine.reset();
        engine::EngineSettings settings;
        settings.runStartupHooks = false;
        _engine.emplace(std::move(settings));
    }

    engine::LogCapture _log;
    std::optional<testing_support::BootedEngine> _engine{std::in_place};
};

// Put into stored texts so that a test can search the log for it. Its 17 characters are part of
// the sizes in the expected messages.
constexpr const char* SECRET = "secret-save-value";

}  // namespace

// The index key joins the index right after the first key, which fixes its place in the texts
// expected throughout these tests.
TEST_F(PlayerPrefsFacadeTests, TheFirstWriteIndexesTheKeyAndTheIndexItself) {
    PlayerPrefsFacade::SetInt("A", 3);
    EXPECT_EQ(Index(), R"({"A":"INT","ppkd":"STRING"})");
    EXPECT_EQ(PlayerPrefsFacade::GetInt("A"), 3);
}

// The index is replaced by a marker that the facade doesn't know of. As long as the marker can be
// read back, nothing was rewritten.
TEST_F(PlayerPrefsFacadeTests, TheIndexIsRewrittenOnlyWhenAKeyOrItsTypeChanges) {
    PlayerPrefsFacade::SetInt("A", 3);
    Index();                                   // the index is written
    DeviceStore::SetString("ppkd", "marker");  // shows whether the facade writes the index again
    // The same key with the same type, and the deletion of an unknown key, leave the index
    // unchanged.
    PlayerPrefsFacade::SetInt("A", 4);
    PlayerPrefsFacade::DeleteKey("never written");
    EXPECT_EQ(Index(), "marker");
    // Now A changes from INT to STRING, so the index is written over the marker. A keeps its place
    // in the order.
    PlayerPrefsFacade::SetString("A", "text");
    EXPECT_EQ(Index(), R"({"A":"STRING","ppkd":"STRING"})");
}

// The expected index follows the order of the calls, with "ppkd" in second place. A date without a
// time shares the type name DATE_TIME with the full form.
TEST_F(PlayerPrefsFacadeTests, EveryTypedSetterIndexesItsType) {
    PlayerPrefsFacade::SetString("s", "x");
    PlayerPrefsFacade::SetFloat("f", 0.5f);
    PlayerPrefsFacade::SetInt("i", 1);
    PlayerPrefsFacade::SetBool("b", true);
    PlayerPrefsFacade::SetLong("l", -2);
    PlayerPrefsFacade::SetDouble("d", 0.25);
    PlayerPrefsFacade::SetDateTime("t", DateTime(2024, 6, 15, 13, 5, 9));
    PlayerPrefsFacade::SetULong("u", 7);
    PlayerPrefsFacade::SetDate("day", DateTime(2024, 6, 15));
    EXPECT_EQ(Index(), R"({"s":"STRING","ppkd":"STRING","f":"FLOAT","i":"INT","b":"BOOL","l":"LONG",)"
                       R"("d":"DOUBLE","t":"DATE_TIME","u":"ULONG","day":"DATE_TIME"})");
    // A bool is kept as the int 1 and a plain date as month/day/year text; the date and time
    // getter reads that shorter text as midnight.
    EXPECT_EQ(DeviceStore::GetInt("b"), 1);
    EXPECT_EQ(DeviceStore::GetString("day"), "06/15/2024");
    EXPECT_EQ(PlayerPrefsFacade::GetDateTime("day"), DateTime(2024, 6, 15));
}

TEST_F(PlayerPrefsFacadeTests, DeletingDropsKeysFromTheIndexAndDeleteAllLeavesOnlyTheIndex) {
    PlayerPrefsFacade::SetInt("A", 1);
    PlayerPrefsFacade::SetInt("B", 2);
    PlayerPrefsFacade::DeleteKey("A");
    EXPECT_FALSE(PlayerPrefsFacade::HasKey("A"));
    EXPECT_EQ(Index(), R"({"ppkd":"STRING","B":"INT"})");
    // Written past the facade, so the index doesn't know this key. DeleteAll must clear the whole
    // store and not just the indexed keys.
    DeviceStore::SetInt("unindexed", 5);
    PlayerPrefsFacade::DeleteAll();
    EXPECT_FALSE(DeviceStore::HasKey("unindexed"));
    EXPECT_EQ(Index(), R"({"ppkd":"STRING"})");
}

// Batches nest by count. The inner end brings the depth from 2 to 1, so C is still held back along
// with B, and reading the index shows the text from before the batch.
TEST_F(PlayerPrefsFacadeTests, ABatchWritesTheIndexOnceWhenTheOutermostBatchCloses) {
    PlayerPrefsFacade::SetInt("A", 1);
    PlayerPrefsFacade::BeginKeyDataChange();
    PlayerPrefsFacade::BeginKeyDataChange();
    PlayerPrefsFacade::SetInt("B", 2);
    PlayerPrefsFacade::EndKeyDataChange();
    PlayerPrefsFacade::SetInt("C", 3);
    EXPECT_EQ(Index(), R"({"A":"INT","ppkd":"STRING"})");
    // The depth reaches 0 and both keys appear in one write, in the order they were set.
    PlayerPrefsFacade::EndKeyDataChange();
    EXPECT_EQ(Index(), R"({"A":"INT","ppkd":"STRING","B":"INT","C":"INT"})");
}

// Three kinds of member are planted. A is sound, B has a number for its type and is dropped, and C
// has a type name in the wrong case, which is kept but counts as NULL.
TEST_F(PlayerPrefsFacadeTests, TheStoredIndexIsReadAtFirstUseKeepingOnlyStringMembers) {
    RestartWithoutStartupHooks();
    DeviceStore::SetString("ppkd", R"({"A":"INT","B":5,"C":"int","ppkd":"STRING"})");
    DeviceStore::SetInt("A", 1);
    DeviceStore::SetInt("C", 2);
    // The dump leaves out C although the store holds a value for it, as its type is not known. The
    // index text is dumped as it was planted, because reading it changed nothing.
    EXPECT_EQ(PlayerPrefsFacade::SerializePlayerPrefs(false),
              R"({"A":1,"ppkd":"{\"A\":\"INT\",\"B\":5,\"C\":\"int\",\"ppkd\":\"STRING\"}"})");
    // A new key makes the index be rewritten, and only now does the stored text lose B and show C
    // as NULL.
    PlayerPrefsFacade::SetInt("D", 4);
    EXPECT_EQ(Index(), R"({"A":"INT","C":"NULL","ppkd":"STRING","D":"INT"})");
}

// One text is no JSON at all and the other is JSON with an array at the root. The messages give
// the length in place of the text: 9 + 17 = 26 characters, and 3 + 17 + 9 = 29.
TEST_F(PlayerPrefsFacadeTests, AStoredIndexThatDoesNotReadIsLoggedByItsSizeAndLeftAlone) {
    struct Case {
        std::string stored;
        const char* error;
    };
    const std::string secret(SECRET);
    const Case cases[] = {
        {"not json " + secret,
         "[PlayerPrefsFacade] Can not deserialize key data: failed to load json string (26 characters)"},
        {R"([{")" + secret + R"(":"INT"}])",
         "[PlayerPrefsFacade] Can not deserialize key data: unexpected json type: type=Array (29 characters)"},
    };
    for (const Case& c : cases) {
        // Each case needs its own run, since the index is read only at first use.
        RestartWithoutStartupHooks();
        DeviceStore::SetString("ppkd", c.stored);
        EXPECT_EQ(PlayerPrefsFacade::SerializePlayerPrefs(false), "{}") << c.stored;  // the first use
        EXPECT_EQ(_log.Count(engine::LogType::Error, c.error), 1u) << c.stored;
        EXPECT_EQ(_log.CountContaining(SECRET), 0u) << c.stored;
        // The unreadable text stays in the store until a key changes; the next write replaces it.
        EXPECT_EQ(Index(), c.stored);
        PlayerPrefsFacade::SetInt("A", 1);  // starts from an empty index
        EXPECT_EQ(Index(), R"({"A":"INT","ppkd":"STRING"})");
    }
}

// Closing the outermost batch writes the index even when no key was touched, and the index then
// lists just itself.
TEST_F(PlayerPrefsFacadeTests, ClosingAnEmptyBatchStillWritesTheIndex) {
    PlayerPrefsFacade::BeginKeyDataChange();
    PlayerPrefsFacade::EndKeyDataChange();
    EXPECT_EQ(Index(), R"({"ppkd":"STRING"})");
}

// One JSON text can be written at a time. While the session below is open the facade can't begin
// its own, so the dump gives null and the index stays pending.
TEST_F(PlayerPrefsFacadeTests, WhileAnotherJsonTextIsWrittenTheIndexAndTheDumpWait) {
    PlayerPrefsFacade::SetInt("A", 1);
    {
        BraskEngine::Extensions::JsonSession busy = BraskEngine::Extensions::BeginJson();
        PlayerPrefsFacade::SetInt("B", 2);
        EXPECT_EQ(PlayerPrefsFacade::SerializePlayerPrefs(false), std::nullopt);
        // The session has to be ended before the index is read below, or that write would fail as
        // well.
        BraskEngine::Extensions::EndJson();
    }
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[PlayerPrefsFacade] Can not serialize key data: failed to begin json writing"),
              1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[PlayerPrefsFacade] Can not get player prefs string: failed to begin json writing"),
              1u);
    EXPECT_EQ(Index(), R"({"A":"INT","ppkd":"STRING","B":"INT"})") << "written once the writer is free";
    EXPECT_EQ(PlayerPrefsFacade::GetInt("B"), 2);  // the value itself is stored
}

// The values include the smallest int and long and a text with quotes, which must be escaped in
// the dump. The streams live outside the engine, so the dump survives the restart that empties the
// store.
TEST_F(PlayerPrefsFacadeTests, ADumpRestoredIntoAnEmptyStoreRecreatesEveryKey) {
    PlayerPrefsFacade::SetString("s", "text \"quoted\"");
    PlayerPrefsFacade::SetFloat("f", 0.1f);
    PlayerPrefsFacade::SetInt("i", std::numeric_limits<int32_t>::min());
    PlayerPrefsFacade::SetBool("b", true);
    PlayerPrefsFacade::SetLong("l", std::numeric_limits<int64_t>::min());
    PlayerPrefsFacade::SetDouble("d", 0.25);
    PlayerPrefsFacade::SetDateTime("t", DateTime(2024, 6, 15, 13, 5, 9, 500));
    PlayerPrefsFacade::SetULong("u", 12345678901234ull);
    std::ostringstream dump;
    PlayerPrefsFacade::SerializeToStream(dump);
    const std::string index = Index();

    Restart();
    std::istringstream in(dump.str());
    PlayerPrefsFacade::DeserializeFromStream(in);
    EXPECT_EQ(PlayerPrefsFacade::GetString("s"), "text \"quoted\"");
    EXPECT_EQ(PlayerPrefsFacade::GetFloat("f"), 0.1f);
    EXPECT_EQ(PlayerPrefsFacade::GetInt("i"), std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(PlayerPrefsFacade::GetBool("b"));
    EXPECT_EQ(PlayerPrefsFacade::GetLong("l"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(PlayerPrefsFacade::GetDouble("d"), 0.25);
    // The 500 milliseconds that were set are gone, as dates are stored to the whole second.
    EXPECT_EQ(PlayerPrefsFacade::GetDateTime("t"), DateTime(2024, 6, 15, 13, 5, 9));
    EXPECT_EQ(PlayerPrefsFacade::GetULong("u"), 12345678901234ull);
    // Comparing the full text checks the order of the keys as well as their types.
    EXPECT_EQ(Index(), index);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}

TEST_F(PlayerPrefsFacadeTests, ThePrettyDumpIsIndented) {
    PlayerPrefsFacade::SetInt("A", 1);
    const std::optional<std::string> pretty = PlayerPrefsFacade::SerializePlayerPrefs(true);
    // Stops the test here if there is no dump, because reading an empty optional is undefined.
    ASSERT_TRUE(pretty.has_value());
    EXPECT_NE(pretty->find("{\n\t\"A\" : 1,\n"), std::string::npos) << *pretty;
}

// The index inside the dump names four keys besides itself. "i" holds text where an int is due,
// "t" holds text that is no date, "x" has no value, and only "s" can be restored. The index is a
// JSON text within JSON, hence the escaped quotes.
TEST_F(PlayerPrefsFacadeTests, ARestoreKeepsTheKeysItCanReadAndNamesTheOthersWithoutTheirValues) {
    PlayerPrefsFacade::SetInt("kept", 9);
    const std::string dump =
        std::string(R"({"i":"many","t":")") + SECRET + R"(","s":"ok","ppkd":)" +
        R"("{\"i\":\"INT\",\"t\":\"DATE_TIME\",\"s\":\"STRING\",\"x\":\"FLOAT\",\"ppkd\":\"STRING\"}"})";
    PlayerPrefsFacade::DeserializePlayerPrefs(dump);
    EXPECT_EQ(PlayerPrefsFacade::GetString("s"), "ok");
    EXPECT_EQ(PlayerPrefsFacade::GetInt("kept"), 9);  // nothing is deleted
    EXPECT_FALSE(PlayerPrefsFacade::HasKey("i"));
    // A failed key is reported by name and type, and a bad date by a message of its own, in both
    // cases without the value.
    EXPECT_EQ(
        _log.Count(engine::LogType::Error, "[PlayerPrefsFacade] DeserializePlayerPrefs: Failed to read key as: i, INT"),
        1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[PlayerPrefsFacade] DeserializePlayerPrefs: Failed to read key as: x, FLOAT"),
              1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[PlayerPrefsFacade] DeserializePlayerPrefs: Failed to read string as DateTime: t"),
              1u);
    EXPECT_EQ(_log.CountContaining(SECRET), 0u);
}

// The cases fail at successive stages: loading the text, the shape of its root, and finding the
// index, which may be absent or empty. All are refused before anything is written, as the
// unchanged index and value show.
TEST_F(PlayerPrefsFacadeTests, ADumpThatCannotBeRestoredChangesNothingAndIsNotLogged) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string secret(SECRET);
    const Case cases[] = {
        {"{" + secret, "DeserializePlayerPrefs: Failed to load json string (18 characters)"},
        {R"([{"A":")" + secret + R"("}])", "DeserializePlayerPrefs: Unexpected json structure (27 characters)"},
        {R"({"A":")" + secret + R"("})", "DeserializePlayerPrefs: Missing key data (25 characters)"},
        {R"({"ppkd":""})", "DeserializePlayerPrefs: Missing key data (11 characters)"},
    };
    PlayerPrefsFacade::SetInt("kept", 9);
    const std::string index = Index();
    for (const Case& c : cases) {
        PlayerPrefsFacade::DeserializePlayerPrefs(c.text);
        EXPECT_EQ(_log.Count(engine::LogType::Error, "[PlayerPrefsFacade] " + c.error), 1u) << c.text;
    }
    EXPECT_EQ(Index(), index);
    EXPECT_EQ(PlayerPrefsFacade::GetInt("kept"), 9);
    EXPECT_EQ(_log.CountContaining(SECRET), 0u);
}

// Planted in the device store directly, since the facade's own setter would not write such a text.
// "12x" is refused as a whole and not read as 12.
TEST_F(PlayerPrefsFacadeTests, UnparsableOrMissingValuesReadAsTheDefault) {
    DeviceStore::SetString("long", "12x");
    EXPECT_EQ(PlayerPrefsFacade::GetLong("long"), 0);
    EXPECT_EQ(PlayerPrefsFacade::GetLong("long", 5), 5);
    EXPECT_TRUE(PlayerPrefsFacade::GetBool("missing", true));
    EXPECT_EQ(PlayerPrefsFacade::GetDateTime("missing"), DateTime::MinValue());
    EXPECT_EQ(PlayerPrefsFacade::GetString("missing"), "");
}
