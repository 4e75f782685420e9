/*
 * Drives the save data backend against a fake database and a fake sign-in, and checks both the
 * calls it makes and what it answers. A save or load first needs the user's row id, which comes
 * from a search and is then remembered; after that the text is uploaded to or downloaded from that
 * row, and a copy is kept in the device store. The fake records each call as text before answering
 * it, and its flags make one step fail at a time or hold the answers back.
 */
#include "savedata/remote/SaveDataBackend_GameDataDatabase.h"

#include "savedata/services/AnalyticsUserId.h"
#include "savedata/services/GameDataDatabaseService.h"

#include "tests/savedata/CloudSaveStandIn.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using BraskEngine::AnalyticsUserId;
using BraskEngine::DOnLoadSaveResult;
using BraskEngine::GameDataDatabaseService;
using BraskEngine::GDDB::SaveDataBackend_GameDataDatabase;
using savedata_testing::FakeSignIn;

namespace {

// The text that opens a stored buffer; the entries follow it as key=TYPE~value, for example
// a=INT~2.
constexpr const char* HEADER = "SaveDataBuffer:SIMPLE:";
constexpr const char* LOCAL_COPY_KEY = "SDBRSSLC_GameDataDatabase";

// The database's save rows of this project, one per user, with every call recorded; answers at once, or
// when the test gives them.
class FakeDatabase final : public GameDataDatabaseService::IClient {
public:
    std::map<int32_t, std::pair<std::string, std::string>> rows;  // row -> user, text
    std::vector<std::string> calls;
    bool failSearch = false;
    bool failDownload = false;
    bool failUpload = false;
    bool rowWithoutId = false;
    bool deferAnswers = false;
    std::vector<std::function<void()>> waiting;
    std::string uploadingUser;  // the user a new row is made for

    void AnswerAll() {
        while (!waiting.empty()) {
            // The answer leaves the queue before it runs, because it may make another call that
            // adds to the queue. The loop goes on until such follow-up answers are given as well.
            auto next = std::move(waiting.front());
            waiting.erase(waiting.begin());
            next();
        }
    }

    void UploadSaveData(std::optional<int32_t> rowId, std::string_view saveData, int32_t version,
                        std::string_view subSystem, std::string_view tag,
                        GameDataDatabaseService::DOnUploadResult onResult) override {
        calls.push_back("Upload " + (rowId ? std::to_string(*rowId) : std::string("new")) + " v" +
                        std::to_string(version) + " " + std::string(subSystem) + " tag=" + std::string(tag));
        // The text is copied into the answer, since the caller's view may no longer be valid when
        // a deferred answer runs.
        Answer([this, rowId, text = std::string(saveData), onResult] {
            if (failUpload) {
                onResult(false, GameDataDatabaseService::INVALID_ROW_ID);
                return;
            }
            // A new row is numbered by the count of rows plus 10, so the first one in an empty
            // database is 10. The tests rely on that number.
            const int32_t row = rowId.value_or(static_cast<int32_t>(rows.size()) + 10);
            // An overwritten row keeps its user; a new one gets the user set in uploadingUser, as
            // the upload call itself names none.
            rows[row] = {rowId ? rows[row].first : uploadingUser, text};
            onResult(true, row);
        });
    }
    void SearchSaveData(int32_t version, std::string_view deviceID, std::string_view userID, std::string_view subSystem,
                        std::string_view tag, int32_t perPage, int32_t page,
                        GameDataDatabaseService::DOnSearchResult onResult) override {
        calls.push_back("Search v" + std::to_string(version) + " device=" + std::string(deviceID) +
                        " user=" + std::string(userID) + " " + std::string(subSystem) + " tag=" + std::string(tag) +
                        " " + std::to_string(perPage) + "/" + std::to_string(page));
        // Rows are matched when the answer is given, not when the search is made, so a deferred
        // search sees the rows as they are by then.
        Answer([this, user = std::string(userID), page, onResult] {
            if (failSearch) {
                // No list at all stands for a failed search. A user without a row gets an empty
                // list instead, and the backend must tell the two apart.
                onResult(std::nullopt, page, 0);
                return;
            }
            std::vector<GameDataDatabaseService::Row> found;
            // Put in front of the user's own rows, whichever user is asked for.
            if (rowWithoutId) found.push_back({std::nullopt});
            for (const auto& [row, entry] : rows) {
                if (entry.first == user) found.push_back({row});
            }
            // The page number is handed back as it came, and perPage does not shorten the list.
            onResult(found, page, 1);
        });
    }
    void DownloadSaveData(int32_t rowId, GameDataDatabaseService::DOnDownloadResult onResult) override {
        calls.push_back("Download " + std::to_string(rowId));
        Answer([this, rowId, onResult] {
            if (failDownload) {
                onResult(false, rowId, std::nullopt, -1);
                return;
            }
            onResult(true, rowId, rows[rowId].second, 1);
        });
    }

private:
    void Answer(std::function<void()> answer) {
        if (deferAnswers) {
            waiting.push_back(std::move(answer));
        } else {
            // Without deferral the callback has finished before the service call returns, so the
            // tests can check results on the next line.
            answer();
        }
    }
};

class GameDataDatabaseBackendTests : public ::testing::Test {
protected:
    GameDataDatabaseBackendTests() {
        // The client and the user have to be in place before a test's first transfer;
        // uploadingUser must match the signed-in user for later searches to find the new row.
        GameDataDatabaseService::InstallClient(_database);
        _signIn->SignIn("U");
        _database->uploadingUser = "U";
    }

    DOnLoadSaveResult Record(const std::string& name) {
        // Each answer is noted with its name in the order of arrival, so one comparison checks
        // outcome, order and number of answers.
        return DOnLoadSaveResult(
            [this, name](bool success) { _answers.push_back(name + (success ? " true" : " false")); });
    }

    // Declared first and therefore destroyed last, after the backend and the fakes.
    engine::Engine _engine;
    engine::LogCapture _log;
    // Must stay above _backend, whose initialiser takes it; members are built in the order of
    // their declaration.
    std::shared_ptr<FakeSignIn> _signIn = std::make_shared<FakeSignIn>();
    std::shared_ptr<FakeDatabase> _database = std::make_shared<FakeDatabase>();
    std::shared_ptr<SaveDataBackend_GameDataDatabase> _backend =
        std::make_shared<SaveDataBackend_GameDataDatabase>(_signIn);
    std::vector<std::string> _answers;
};

}  // namespace

TEST_F(GameDataDatabaseBackendTests, AFirstSaveSearchesTheUsersRowMakesOneAndRemembersIt) {
    _backend->SetInt("a", 1);
    _backend->Save(Record("first"));
    _backend->SetInt("a", 2);
    _backend->Save(Record("second"));
    // Two saves make three calls: the first save searches, finds nothing and uploads as new, which
    // yields row 0 + 10 = 10. The second save goes straight to row 10.
    EXPECT_EQ(_database->calls, (std::vector<std::string>{
                                    "Search v1 device= user=U SaveDataCloudSave tag= 1/0",
                                    "Upload new v1 SaveDataCloudSave tag=", "Upload 10 v1 SaveDataCloudSave tag="}));
    EXPECT_EQ(_backend->_pDataRowId(), 10);
    EXPECT_EQ(_database->rows[10].second, std::string(HEADER) + "a=INT~2");
    EXPECT_EQ(engine::DeviceStore::GetString(LOCAL_COPY_KEY), std::string(HEADER) + "a=INT~2");
    EXPECT_EQ(_answers, (std::vector<std::string>{"first true", "second true"}));
}

TEST_F(GameDataDatabaseBackendTests, ALoadForAUserWithoutARowSucceedsWithAnEmptyBuffer) {
    _backend->SetInt("a", 1);
    _backend->Load(Record("load"));
    // A missing row is not a failure. The load answers true and drops the value set before it.
    EXPECT_EQ(_answers, std::vector<std::string>{"load true"});
    EXPECT_FALSE(_backend->HasKey("a"));
    EXPECT_EQ(_database->calls.size(), 1u);  // the search only
}

TEST_F(GameDataDatabaseBackendTests, ALoadDownloadsTheUsersRow) {
    _database->rows[3] = {"U", std::string(HEADER) + "a=INT~7"};
    _backend->Load(Record("load"));
    EXPECT_EQ(_backend->GetInt("a", 0), 7);
    EXPECT_EQ(_database->calls.back(), "Download 3");
    EXPECT_EQ(_backend->_pDataRowId(), 3);
}

TEST_F(GameDataDatabaseBackendTests, ASaveWithoutARowAndWithANullTextUploadsNothing) {
    std::vector<bool> answers;
    // The search still runs to learn whether a row exists. With neither a row nor a text there is
    // nothing to upload, and that counts as success.
    _backend->UploadData(std::nullopt, [&answers](bool success) { answers.push_back(success); });
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(_database->calls.size(), 1u);  // the search only
}

TEST_F(GameDataDatabaseBackendTests, ARowReportedForAUserWhoIsNoLongerCurrentIsNotRemembered) {
    _database->rows[3] = {"U", std::string(HEADER) + "a=INT~7"};
    _database->deferAnswers = true;
    _backend->SearchForDataRowId(std::string("U"), {});
    // The user changes while the search for U is still open. If row 3 were remembered now, the
    // saves of V would go into the row of U.
    _signIn->SignIn("V");
    _database->AnswerAll();
    EXPECT_FALSE(_backend->_pDataRowId().has_value());
}

// With local caching a failed transfer falls back to the device-store copy, and counts as a local success.
TEST_F(GameDataDatabaseBackendTests, FailuresAreLoggedAndFallBackToTheLocalCopy) {
    _backend->SetInt("a", 1);
    _database->failSearch = true;
    _backend->Save(Record("save"));
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[SaveDataBackend_GameDataDatabase] UploadData.OnSearchResult: Search error"),
              1u);
    EXPECT_EQ(engine::DeviceStore::GetString(LOCAL_COPY_KEY), std::string(HEADER) + "a=INT~1");
    // This value is never saved, so reading 1 after the load shows that the local copy replaced
    // the buffer.
    _backend->SetInt("a", 5);
    _backend->Load(Record("load"));
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[SaveDataBackend_GameDataDatabase] DownloadData.OnSearchResult: Failed to refresh row"),
              1u);
    EXPECT_EQ(_backend->GetInt("a", 0), 1);  // the local copy
    EXPECT_EQ(_answers, (std::vector<std::string>{"save true", "load true"}));
    _database->failSearch = false;
    // The search now succeeds and finds row 2, so this failure comes from the download step.
    _database->rows[2] = {"U", ""};
    _database->failDownload = true;
    _backend->Load(Record("download fails"));
    EXPECT_EQ(_answers.back(), "download fails true");
}

TEST_F(GameDataDatabaseBackendTests, WithoutAUserNothingIsTransferred) {
    _signIn->SignOut();
    std::vector<std::string> answers;
    // The transfers are called directly: Save and Load would fall back to the local copy and could
    // answer true. Both must fail before any call reaches the database.
    _backend->UploadData(std::string("x"),
                         [&answers](bool success) { answers.push_back(success ? "up true" : "up false"); });
    _backend->DownloadData([&answers](bool success, const std::optional<std::string>&) {
        answers.push_back(success ? "down true" : "down false");
    });
    EXPECT_EQ(answers, (std::vector<std::string>{"up false", "down false"}));
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataBackend_GameDataDatabase] UploadData: No user ID"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[SaveDataBackend_GameDataDatabase] DownloadData: No user ID"), 1u);
    EXPECT_TRUE(_database->calls.empty());
}

TEST_F(GameDataDatabaseBackendTests, ASearchWithoutRowsOrWithoutARowIdFails) {
    // The first case gets no list, the second a list whose only row lacks an id. Both answer
    // false, each with its own message.
    const struct {
        bool failSearch;
        const char* message;
    } cases[] = {{true, "[SaveDataBackend_GameDataDatabase] SearchForDataRowId.OnSearchResult: Null rows"},
                 {false, "[SaveDataBackend_GameDataDatabase] SearchForDataRowId.OnSearchResult: Row id not found"}};
    for (const auto& c : cases) {
        engine::LogCapture log;
        _database->failSearch = c.failSearch;
        _database->rowWithoutId = !c.failSearch;
        std::vector<bool> answers;
        _backend->SearchForDataRowId(std::string("U"), [&answers](bool success, std::optional<int32_t> row) {
            answers.push_back(success);
            EXPECT_FALSE(row.has_value());
        });
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_EQ(log.Count(engine::LogType::Error, c.message), 1u);
    }
    std::vector<bool> answers;
    _backend->SearchForDataRowId(std::string(),
                                 [&answers](bool success, std::optional<int32_t>) { answers.push_back(success); });
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(GameDataDatabaseBackendTests, WithoutASignInServiceTheAnalyticsUserIsTheUser) {
    // The user id comes from this source when the backend is built with a null sign-in service.
    AnalyticsUserId::InstallSource([] { return std::string("analytics-user"); });
    SaveDataBackend_GameDataDatabase backend(nullptr);
    EXPECT_EQ(backend._pCurrentUserId(), "analytics-user");
    EXPECT_TRUE(backend._pIsAccessible());
    // Subscribing throws instead of silently dropping the handler, so a caller has to know whether
    // a sign-in service is in use.
    EXPECT_THROW(backend.Add_pOnAccessibleStateChanged({}), engine::NotImplementedError);
}
