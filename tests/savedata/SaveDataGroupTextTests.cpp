/*
 * Checks the text form of a save group: each value becomes a line of key, type and value, and a
 * second group reads those lines into a different memory backend. The same entries are then copied
 * between backends and sent through the game-data database, where a fake client stands in for the
 * online service. The captured log shows which entries were refused, so message wording and counts
 * are part of what is checked. Tests that install a client put null back before they end, because
 * the client is installed through a static call and not held by the fixture.
 */
#include "savedata/group/SaveDataGroup.h"

#include "tests/savedata/SaveDataTestSupport.h"

#include "engine/core/Log.h"
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using BraskEngine::SaveData::SaveDataGroup;
using savedata_testing::GroupOnBackend;

namespace {

// The group "TEC" (prefixed keys) on the old backend, and a second group to read texts into.
class SaveDataGroupTextTests : public savedata_testing::BackendsFixture {
protected:
    // Both groups have the id "TEC", so their log messages look the same, but their backends
    // differ: whatever _reader answers must have come through the text. With prefixed keys "A" is
    // stored as "TEC_A".
    SaveDataGroup _group{"TEC", On(_old, true)};
    SaveDataGroup _reader{"TEC", On(_new, true)};
};

// A 17-character value placed in a bad line, to show that the log reports the length of a refused
// value and not its text.
const char* const SECRET = "secret-save-value";

}  // namespace

// The key list is itself a listed key. It enters the list right after the first key set, so its
// line comes second here, between A and B. The value "x|y" holds the separator, so reading back
// must split at the first two bars only and leave the rest to the value.
TEST_F(SaveDataGroupTextTests, TheGroupTextHasOneLinePerListedKeyInListOrderAndReadsBack) {
    _group.SetInt("A", 5);
    _group.SetString("B", "x|y");
    const std::string text = _group.Serialize();
    EXPECT_EQ(text, "A|INT|5\nSDGKLK|STRING|A:INT;SDGKLK:STRING;B:STRING\nB|STRING|x|y\n");
    _reader.Deserialize(text);
    EXPECT_EQ(_reader.GetInt("A", 0), 5);
    EXPECT_EQ(_reader.GetString("B", std::nullopt), "x|y");
    // Looks at the reader's backend directly: the list is stored under the prefixed key, in the
    // same order as in the text.
    EXPECT_EQ(_new->Text("TEC_SDGKLK"), "A:INT;SDGKLK:STRING;B:STRING");
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}

// The values sit at the edges of their types: the lowest int64, the highest uint64, a negative
// zero, an empty string, and 0.1 + 0.2, which needs 17 digits to come back as the same double.
TEST_F(SaveDataGroupTextTests, EveryTypeWritesItsTextAndReadsBackAsItself) {
    const engine::DateTime when(2024, 6, 15, 13, 5, 9, engine::DateTimeKind::Utc);
    // The setter and the check take the group as a parameter, so one case can write to _group and
    // read from _reader.
    struct Case {
        const char* key;
        std::function<void(SaveDataGroup&)> set;
        const char* line;
        std::function<bool(SaveDataGroup&)> readsBack;
    };
    // Each check passes a default that would fail it, so a key that was not read back cannot pass
    // by accident. Negative zero is tested by its sign bit because -0 == 0 holds. "%" is escaped
    // along with the line breaks; otherwise a string that really contains "%0A" would turn into a
    // line break when read.
    const Case cases[] = {
        {"bo", [](SaveDataGroup& g) { g.SetBool("bo", true); }, "bo|BOOL|True",
         [](SaveDataGroup& g) { return g.GetBool("bo", false); }},
        {"in", [](SaveDataGroup& g) { g.SetInt("in", -5); }, "in|INT|-5",
         [](SaveDataGroup& g) { return g.GetInt("in", 0) == -5; }},
        {"lo", [](SaveDataGroup& g) { g.SetLong("lo", std::numeric_limits<int64_t>::min()); },
         "lo|LONG|-9223372036854775808",
         [](SaveDataGroup& g) { return g.GetLong("lo", 0) == std::numeric_limits<int64_t>::min(); }},
        {"ul", [](SaveDataGroup& g) { g.SetULong("ul", std::numeric_limits<uint64_t>::max()); },
         "ul|ULONG|18446744073709551615",
         [](SaveDataGroup& g) { return g.GetULong("ul", 0) == std::numeric_limits<uint64_t>::max(); }},
        {"fl", [](SaveDataGroup& g) { g.SetFloat("fl", 0.1f); }, "fl|FLOAT|0.1",
         [](SaveDataGroup& g) { return g.GetFloat("fl", 0) == 0.1f; }},
        {"nz", [](SaveDataGroup& g) { g.SetFloat("nz", -0.0f); }, "nz|FLOAT|-0",
         [](SaveDataGroup& g) { return std::signbit(g.GetFloat("nz", 1)); }},
        {"do", [](SaveDataGroup& g) { g.SetDouble("do", 0.1 + 0.2); }, "do|DOUBLE|0.30000000000000004",
         [](SaveDataGroup& g) { return g.GetDouble("do", 0) == 0.1 + 0.2; }},
        {"dt", [when](SaveDataGroup& g) { g.SetDateTime("dt", when); }, "dt|DATE_TIME|2024-06-15T13:05:09.0000000Z",
         [when](SaveDataGroup& g) {
             const engine::DateTime read = g.GetDateTime("dt", engine::DateTime());
             // The kind is compared besides the time, so that the "Z" in the text is shown to come
             // back as Utc.
             return read == when && read.Kind() == engine::DateTimeKind::Utc;
         }},
        {"st", [](SaveDataGroup& g) { g.SetString("st", ""); }, "st|STRING|",
         [](SaveDataGroup& g) { return g.GetString("st", std::nullopt) == ""; }},
        // A line break would split the line: texts that hold one, or "%", are written escaped.
        {"nl", [](SaveDataGroup& g) { g.SetString("nl", "two\nlines\r\n50%"); }, "nl|STRING|two%0Alines%0D%0A50%25",
         [](SaveDataGroup& g) { return g.GetString("nl", std::nullopt) == "two\nlines\r\n50%"; }},
    };
    for (const Case& c : cases) {
        c.set(_group);
        EXPECT_EQ(_group.SerializeEntry(c.key), c.line) << c.key;
    }
    // The text is read only after every case is set, so the entries must also survive next to each
    // other; an unescaped break in "nl" would spoil the lines around it.
    _reader.Deserialize(_group.Serialize());
    for (const Case& c : cases) EXPECT_TRUE(c.readsBack(_reader)) << c.key;
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}

// Each bad line stands between two good ones, B before and C after, so that one refused entry is
// shown not to stop the rest of the text.
TEST_F(SaveDataGroupTextTests, BadLinesAreLoggedBySizeAndSkippedWhileTheOthersAreStored) {
    struct Case {
        std::string line;
        std::string error;
    };
    // The messages differ by the step that fails. A missing key or type is found while splitting
    // the line, and the size given is that of the whole line: "A||5" has 4 characters. A value
    // that does not parse is refused later, by SetValue, and the size is that of the value alone:
    // "five" also has 4. The type name NULL is already refused while splitting, whereas UNKNOWN is
    // accepted as a name and refused by SetValue.
    const Case cases[] = {
        {"|INT|5", "[SaveDataGroup] DeserializeEntry: Failed to find key string in entry (6 characters)"},
        {"A|INT", "[SaveDataGroup] DeserializeEntry: Failed to find value type string in entry (5 characters)"},
        {"A||5", "[SaveDataGroup] DeserializeEntry: Failed to find value type string in entry (4 characters)"},
        {"A|FOO|5", "[SaveDataGroup] DeserializeEntry: Failed to find value type: 'FOO' for entry (7 characters)"},
        {"A|NULL|5", "[SaveDataGroup] DeserializeEntry: Failed to find value type: 'NULL' for entry (8 characters)"},
        {"A|INT|five", "[SaveDataGroup(TEC)] SetValue: Failed to parse value as int (4 characters)"},
        {"A|ULONG|-1", "[SaveDataGroup(TEC)] SetValue: Failed to parse value as ulong (2 characters)"},
        {"A|BOOL|yes", "[SaveDataGroup(TEC)] SetValue: Failed to parse value as bool (3 characters)"},
        {"A|DATE_TIME|" + std::string(SECRET),
         "[SaveDataGroup(TEC)] SetValue: Failed to parse value as DateTime (17 characters)"},
        {"A|UNKNOWN|5", "[SaveDataGroup(TEC)] SetValue: Unexpected value type: UNKNOWN"},
    };
    for (const Case& c : cases) {
        // Without this the counts of exactly one below would add up over the cases.
        _log.Clear();
        _reader.Deserialize("B|INT|1\n" + c.line + "\nC|INT|3");
        EXPECT_EQ(_log.Count(engine::LogType::Error, c.error), 1u) << c.line;
        // A second error follows from the caller, always with the size of the whole line:
        // "A|INT|five" gives 4 characters in the first message and 10 in this one.
        EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(TEC)] Deserialize: Failed to deserialize entry (" +
                                                         std::to_string(c.line.size()) + " characters)"),
                  1u)
            << c.line;
        EXPECT_EQ(_reader.GetInt("C", 0), 3) << c.line;
        // A refused value must not leave its key behind in the list or the backend.
        EXPECT_FALSE(_reader.HasKey("A")) << c.line;
        EXPECT_EQ(_log.CountContaining(SECRET), 0u) << c.line;
    }
    // Ten rounds store the same two keys again, so the count stays at two.
    EXPECT_EQ(_reader.CountKeys(), 2);
}

// CR LF, a lone CR and a lone LF each end a line. A CR left at the end of a line would become part
// of the value, so "1" followed by CR would no longer be a plain number.
TEST_F(SaveDataGroupTextTests, EveryKindOfLineBreakEndsALineAndTheLastLineNeedsNone) {
    _reader.Deserialize("A|INT|1\r\nB|INT|2\rC|INT|3\nD|INT|4");
    EXPECT_EQ(_reader.GetInt("A", 0), 1);
    EXPECT_EQ(_reader.GetInt("B", 0), 2);
    EXPECT_EQ(_reader.GetInt("C", 0), 3);
    EXPECT_EQ(_reader.GetInt("D", 0), 4);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}

TEST_F(SaveDataGroupTextTests, KeysOfAnUnknownTypeAndNullStringsAreLeftOutOfTheText) {
    // Written past the group, straight to the backend, so the group's list has no type for this
    // key.
    _old->SetInt("TEC_U", 1);
    _group.GetInt("U", 0);  // lists U as UNKNOWN
    _group.SetString("N", std::nullopt);
    _group.SetInt("A", 2);
    // U and N have no lines of their own, but the key list line still names them, since it is the
    // list's text as it stands.
    EXPECT_EQ(_group.Serialize(), "SDGKLK|STRING|U:UNKNOWN;SDGKLK:STRING;N:STRING;A:INT\nA|INT|2\n");
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(TEC)] GetValue: Unexpected value type: UNKNOWN"), 1u);
    EXPECT_EQ(
        _log.Count(engine::LogType::Log, "[SaveDataGroup(TEC)] SerializeEntry: Failed to get value string for key: N"),
        1u);
    // The number is the position in the key list, counted from 0. N is at 2 because the list's own
    // key takes position 1.
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(TEC)] Serialize: Failed to serialize entry: 0: U"),
              1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(TEC)] Serialize: Failed to serialize entry: 2: N"),
              1u);

    // A group built from an id alone has been given no backend, so there is no entry to write: the
    // answer is none, and no message names the group.
    SaveDataGroup unplaced("slot1");
    EXPECT_EQ(unplaced.SerializeEntry("A"), std::nullopt);
    EXPECT_EQ(_log.CountContaining("slot1"), 0u);
}

TEST_F(SaveDataGroupTextTests, CopyToWritesEveryValueAndTheKeyListIntoTheOtherBackend) {
    _group.SetInt("A", 1);
    _group.SetString("B", "b");
    _group.WriteKeyList();  // as a save writes it
    // Cleared after the setup writes, so that the empty record below proves the copy wrote nothing
    // to its source. Reads are not recorded there.
    _old->operations.clear();
    // The flag sets the prefixing for the target only: "TEC_B" in _old becomes plain "B" in
    // _other.
    _group.CopyTo(_other, false);
    EXPECT_EQ(_other->GetInt("A", 0), 1);
    EXPECT_EQ(_other->Text("B"), "b");
    EXPECT_EQ(_other->Text("SDGKLK"), "A:INT;SDGKLK:STRING;B:STRING");
    EXPECT_TRUE(_old->operations.empty());
    EXPECT_EQ(_group._pBackendForSetting(), _old);  // the route is the group's own again
    EXPECT_EQ(_group.GetFullKeyForSetting("A"), "TEC_A");
}

TEST_F(SaveDataGroupTextTests, CopyFromOverwritesTheListedValuesWithTheOtherBackends) {
    _group.SetInt("A", 1);
    _group.SetInt("Z", 26);
    _other->SetInt("A", 9);
    // A is read from _other without a prefix and lands in _old as "TEC_A", going from 1 to 9.
    // Afterwards the route for reading must be back on _old, or later gets would go on asking the
    // copy's source.
    _group.CopyFrom(_other, false);
    EXPECT_EQ(_group.GetInt("A", 0), 9);
    EXPECT_EQ(_old->GetInt("TEC_A", 0), 9);
    EXPECT_EQ(_group._pBackendForGetting(), _old);
}

TEST_F(SaveDataGroupTextTests, ACopyInTheSameDirectionAsARunningOneIsRefused) {
    GroupOnBackend group("TEC", On(_old, true));
    group.SetInt("A", 1);
    // A finished copy puts its route back, so the test sets the route by hand to make a copy look
    // as if it were running.
    group.CopyToRoute(On(_other, false));
    group.CopyTo(_new, false);
    // The message names the backend of the running copy, not the one just asked for.
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(TEC)] CopyTo: Already copying to: Other"), 1u);
    EXPECT_FALSE(_new->HasKey("A"));
    // Clears the first route, so the second half has only a copy in the other direction running.
    group.CopyToRoute(BackendParams::NULL_PARAMS);

    group.CopyFromRoute(On(_other, false));
    group.CopyFrom(_new, false);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataGroup(TEC)] CopyFrom: Already copying from: Other"), 1u);
    EXPECT_EQ(_old->GetInt("TEC_A", 0), 1);
}

// ---- Sharing through the game-data database --------------------------------------------------------

namespace {

// A client that records the calls and answers as told, at once or, with `answerFromThread`, on a second
// thread, as the online services' client does.
class FakeClient final : public BraskEngine::GameDataDatabaseService::IClient {
public:
    using Service = BraskEngine::GameDataDatabaseService;

    // One text per call, in order, with its arguments, so a test can compare the whole exchange at
    // once.
    std::vector<std::string> calls;
    std::optional<std::string> downloaded;
    bool answerFromThread = false;

    void UploadSaveData(std::optional<int32_t> rowId, std::string_view saveData, int32_t version,
                        std::string_view subSystemID, std::string_view tag,
                        Service::DOnUploadResult onResult) override {
        calls.push_back("upload " + std::string(rowId ? "row" : "new") + " v" + std::to_string(version) + " " +
                        std::string(subSystemID) + " " + std::string(tag) + " " + std::string(saveData));
        // Answers failure, which lets a test show that completion is reported even when the upload
        // did not succeed.
        Answer([onResult] { onResult(false, -1); });
    }
    void SearchSaveData(int32_t version, std::string_view deviceID, std::string_view userID,
                        std::string_view subSystemID, std::string_view tag, int32_t resultsPerPage, int32_t pageIdx,
                        Service::DOnSearchResult onResult) override {
        calls.push_back("search v" + std::to_string(version) + " " + std::string(deviceID) + " " + std::string(userID) +
                        " " + std::string(subSystemID) + " " + std::string(tag) + " " + std::to_string(resultsPerPage) +
                        " " + std::to_string(pageIdx));
        // Answers one row with id 4, gives back the page asked for, and reports a total of 1.
        Answer([onResult, pageIdx] { onResult(std::vector<Service::Row>{{4}}, pageIdx, 1); });
    }
    void DownloadSaveData(int32_t rowId, Service::DOnDownloadResult onResult) override {
        calls.push_back("download " + std::to_string(rowId));
        // The text is copied into the answer when the call is made; a later change of `downloaded`
        // affects only later calls.
        Answer([onResult, rowId, text = downloaded] { onResult(true, rowId, text, 1); });
    }

private:
    void Answer(const std::function<void()>& answer) const {
        if (answerFromThread) {
            // Joined before returning, so the answer has been given in full by the time the client
            // call returns, and the test and the second thread never run at once.
            std::thread(answer).join();
        } else {
            answer();
        }
    }
};

}  // namespace

TEST_F(SaveDataGroupTextTests, TheGroupTextIsSharedThroughTheGameDataDatabase) {
    using BraskEngine::GameDataDatabaseService;
    // The test keeps its own pointer to set `downloaded` between calls and to read `calls` at the
    // end.
    auto client = std::make_shared<FakeClient>();
    GameDataDatabaseService::InstallClient(client);
    _group.SetInt("A", 5);
    int completed = 0;
    const SaveDataGroup::DOnComplete onComplete([&completed] { ++completed; });

    _group.UploadToServer("qa", onComplete);
    EXPECT_EQ(completed, 1);  // whatever the answer
    int searched = 0;
    _group.SearchServer("device", "user", "qa", 10, 2,
                        GameDataDatabaseService::DOnSearchResult(
                            [&searched](const std::optional<std::vector<GameDataDatabaseService::Row>>& rows,
                                        int32_t page, int32_t total) {
                                ++searched;
                                // Guards the access to the first row below. A failed assertion
                                // leaves only this callback, not the test.
                                ASSERT_TRUE(rows.has_value());
                                EXPECT_EQ(rows->front()._rowID, 4);
                                EXPECT_EQ(page, 2);
                                EXPECT_EQ(total, 1);
                            }));
    // Proves that the callback ran, since its checks would otherwise be skipped silently.
    EXPECT_EQ(searched, 1);
    client->downloaded = "";
    _reader.DownloadFromServer(7, onComplete);
    EXPECT_EQ(_reader.CountKeys(), 0);  // an empty answer changes nothing
    client->downloaded = "A|INT|5\n";
    _reader.DownloadFromServer(8, onComplete);
    EXPECT_EQ(_reader.GetInt("A", 0), 5);
    // One upload and two downloads, the empty one included.
    EXPECT_EQ(completed, 3);
    // The upload carries the group's whole text, key list line included, and "new" means that no
    // row id was given.
    EXPECT_EQ(client->calls, (std::vector<std::string>{
                                 "upload new v1 SaveDataQASharing qa A|INT|5\nSDGKLK|STRING|A:INT;SDGKLK:STRING\n",
                                 "search v1 device user SaveDataQASharing qa 10 2", "download 7", "download 8"}));

    GameDataDatabaseService::InstallClient(nullptr);  // without a client every call answers failure at once
    _reader.DownloadFromServer(9, onComplete);
    EXPECT_EQ(completed, 4);
}

TEST_F(SaveDataGroupTextTests, SharingAnswersFromAnotherThreadReachTheGroupOnTheMainThreadAtTheNextFrame) {
    using BraskEngine::GameDataDatabaseService;
    auto client = std::make_shared<FakeClient>();
    client->answerFromThread = true;
    client->downloaded = "A|INT|5\n";
    GameDataDatabaseService::InstallClient(client);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> answeredOn;
    const SaveDataGroup::DOnComplete onComplete([&answeredOn] { answeredOn.push_back(std::this_thread::get_id()); });

    _group.UploadToServer("qa", onComplete);
    _group.SearchServer("device", "user", "qa", 10, 0,
                        GameDataDatabaseService::DOnSearchResult(
                            [&answeredOn](const std::optional<std::vector<GameDataDatabaseService::Row>>&, int32_t,
                                          int32_t) { answeredOn.push_back(std::this_thread::get_id()); }));
    _reader.DownloadFromServer(8, onComplete);
    // The client has already answered all three calls on its joined threads, so nothing is still
    // on its way: the answers are held back until the frame, and the download has not touched the
    // group yet.
    EXPECT_TRUE(answeredOn.empty());
    EXPECT_EQ(_reader.CountKeys(), 0);
    _engine.Step();
    // One entry each for the upload, the search and the download, all on the main thread.
    EXPECT_EQ(answeredOn, std::vector<std::thread::id>(3, mainThread));
    EXPECT_EQ(_reader.GetInt("A", 0), 5);
    GameDataDatabaseService::InstallClient(nullptr);
}
