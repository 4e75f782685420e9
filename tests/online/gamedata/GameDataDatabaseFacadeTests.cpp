/*
 * Runs the game-data client against a local service: it uploads, searches and downloads rows, then
 * checks both the form fields the server received and the values handed to the callbacks. The
 * fixture sets the build values, the device id and the service's address that the client puts into
 * its requests. Each answer comes through a callback that fills a local variable, and StepUntil()
 * steps the engine until it is filled. Rows are numbered from 1 in the order of upload, so the
 * tests wait for one upload before starting the next.
 */
#include "online/downloads/GlobalDownloadQueue.h"
#include "online/gamedata/GameDataDatabaseFacade.h"
#include "savedata/services/GameDataDatabaseService.h"

#include "engine/core/Log.h"
#include "engine/runtime/EngineSettings.h"
#include "framework/lifecycle/OrvikBuildInfo.h"
#include "tests/localserver/LocalServices.h"
#include "tests/online/OnlineTestSupport.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using BraskEngine::GDDB::GameDataDatabaseFacade;
using local_server::LocalServices;
using Pairs = std::vector<std::pair<std::string, std::string>>;

namespace {

// The client against the local game-data service.
class GameDataDatabaseFacadeTests : public ::testing::Test {
protected:
    // The body runs after the members are ready, so the engine is already up. The three build
    // values return in the upload test as the project, the submission number and the build number.
    GameDataDatabaseFacadeTests() {
        BraskEngine::OrvikBuildInfo::Initialize("PROJECT_CODE=cards\nVERSION=2.5.1\nBAMBOO_VERSION=100\n");
        BraskEngine::GlobalDownloadQueue::_pInstance();
        GameDataDatabaseFacade::_pMyDeviceID("device-1");
    }
    // The source of user ids is static and would outlive this test; an empty one is installed so
    // that the next test starts without it.
    ~GameDataDatabaseFacadeTests() override { GameDataDatabaseFacade::InstallUserIdSource({}); }

    // Points the client at the local server. It is called while the fixture is still being built,
    // so it may use just the members declared before the engine.
    engine::EngineSettings Settings() const {
        engine::EngineSettings settings;
        settings.values["online"] = {{"gameDataHost", server.BaseUrl()}};
        return settings;
    }

    bool StepUntil(const std::function<bool()>& condition) { return online_testing::StepUntil(*_engine, condition); }

    // The order matters: the engine's initialiser calls Settings(), which asks the server for its
    // address, so the server must be declared first. On the way out the engine goes before the log
    // and the server.
    LocalServices server;
    engine::LogCapture _log;
    testing_support::BootedEngine _engine{Settings()};
};

TEST_F(GameDataDatabaseFacadeTests, AnUploadPostsItsFieldsInOrderAndAnswersTheNewRowId) {
    // Supplies the userID field expected below.
    GameDataDatabaseFacade::InstallUserIdSource([] { return std::string("user-9"); });
    std::optional<std::pair<bool, int>> result;
    // No row id is passed, so the service creates a row and answers with its number, 1 for the
    // first.
    GameDataDatabaseFacade::UploadSaveData(std::nullopt, "save\ntext", 1, "SaveDataQASharing", "nightly",
                                           [&result](bool success, int32_t rowId) {
                                               result = {success, rowId};
                                           });
    ASSERT_TRUE(StepUntil([&result] { return result.has_value(); }));
    EXPECT_EQ(*result, (std::pair<bool, int>{true, 1}));
    const LocalServices::Received upload = server.Requests().back();
    // The whole list is compared, so a field that is missing, added or out of order fails the
    // test. The line break in the save text has to arrive unchanged.
    EXPECT_EQ(upload.paramsInOrder, (Pairs{{"projectID", "cards"},
                                           {"jira_submission_number", "2.5.1"},
                                           {"bamboo_build_number", "100"},
                                           {"platform", "Android"},
                                           {"editor", "0"},
                                           {"deviceID", "device-1"},
                                           {"userID", "user-9"},
                                           {"gameSystemID", "SaveDataQASharing"},
                                           {"tag", "nightly"},
                                           {"save_data_version", "1"},
                                           {"json", "save\ntext"}}))
        << "no id for a new row";

    result.reset();
    // 0 is a row id like any other and is sent, as the first field. Leaving the id out takes an
    // empty optional, not a zero.
    GameDataDatabaseFacade::UploadGameData(0, "x", "S", "", false, [&result](bool s, int32_t id) { result = {s, id}; });
    ASSERT_TRUE(StepUntil([&result] { return result.has_value(); }));
    EXPECT_EQ(server.Requests().back().paramsInOrder.front(), (std::pair<std::string, std::string>{"id", "0"}));
    EXPECT_EQ(_log.CountContaining("save\ntext"), 0u) << "save texts stay out of the log";
}

TEST_F(GameDataDatabaseFacadeTests, SearchAndDownloadReadTheRepliesRows) {
    // Creates rows 1, 2 and 3 with the tags a, b and a. Waiting inside the loop keeps that
    // numbering certain and keeps done alive until its callback has run.
    for (const char* tag : {"a", "b", "a"}) {
        bool done = false;
        GameDataDatabaseFacade::UploadGameData(std::nullopt, "data-" + std::string(tag), 3, "Sys", tag, false,
                                               [&done](bool, int32_t) { done = true; });
        ASSERT_TRUE(StepUntil([&done] { return done; }));
    }
    std::optional<std::vector<GameDataDatabaseFacade::Values>> rows;
    int total = 0;
    bool searched = false;
    // The -1 and the empty texts mean no filter, and those fields are left out of the request. The
    // page size of 10 and page 0 are sent, so a page index of 0 counts as a value.
    GameDataDatabaseFacade::SearchSaveData(-1, "", "", "Sys", "a", 10, 0,
                                           [&](const auto& found, int32_t, int32_t count) {
                                               rows = found;
                                               total = count;
                                               searched = true;
                                           });
    ASSERT_TRUE(StepUntil([&searched] { return searched; }));
    // Just five fields remain, as the three unused filters are missing.
    EXPECT_EQ(server.Requests().back().paramsInOrder, (Pairs{{"projectID", "cards"},
                                                             {"gameSystemID", "Sys"},
                                                             {"tag", "a"},
                                                             {"resultsPerPage", "10"},
                                                             {"pageIdx", "0"}}));
    // An error answers with no rows at all, so this has to hold before they are read.
    ASSERT_TRUE(rows);
    EXPECT_EQ(total, 2);
    ASSERT_EQ(rows->size(), 2u);
    // Tag a belongs to rows 1 and 3, which makes the second match row 3.
    EXPECT_EQ((*rows)[1]._rowID, 3);
    EXPECT_EQ((*rows)[1]._platform, BraskEngine::ETargetPlatform::ANDROID);
    EXPECT_EQ((*rows)[1]._editor, false);
    EXPECT_TRUE((*rows)[1]._dateCreated.has_value());

    // Through the save data's service, as the save data calls it.
    std::optional<std::string> gameData;
    int version = 0;
    bool downloaded = false;
    BraskEngine::GameDataDatabaseService::DownloadSaveData(
        2, [&](bool success, int32_t rowId, const std::optional<std::string>& data, int32_t saveDataVersion) {
            // Set only for a successful answer about row 2. A failure or another row leaves it
            // false, and the wait below then fails the test.
            downloaded = success && rowId == 2;
            gameData = data;
            version = saveDataVersion;
        });
    ASSERT_TRUE(StepUntil([&downloaded] { return downloaded; }));
    EXPECT_EQ(gameData, "data-b");
    EXPECT_EQ(version, 3);
}

TEST_F(GameDataDatabaseFacadeTests, ErrorRepliesAndFailedRequestsAnswerTheFailureValues) {
    std::optional<std::tuple<bool, int, std::optional<std::string>, int>> result;
    // Three rows at most are created by any test here and none by this one, so row 99 does not
    // exist and the service replies with an error text.
    GameDataDatabaseFacade::DownloadGameData(99, [&result](bool s, int32_t id, const auto& data, int32_t v) {
        result = {s, id, data, v};
    });
    ASSERT_TRUE(StepUntil([&result] { return result.has_value(); }));
    // The failure values are false, -1 for the id and the version, and no text. The absent text
    // keeps a failure apart from a row whose save is empty.
    EXPECT_EQ(*result, std::make_tuple(false, -1, std::optional<std::string>(), -1));
    EXPECT_EQ(
        _log.Count(engine::LogType::Error, "[GameDataDatabaseFacade] GetValuesFromJson: Error response: No such row"),
        1u);

    // The raw string keeps both backslashes, so after JSON decoding the text still has a
    // written-out backslash with r or n. These are then turned into real line breaks: the r and n
    // pair gives one, the single n another.
    const auto row = GameDataDatabaseFacade::GetValuesFromJson(R"({"projectID":"cards","json":"a\\r\\nb\\nc"})");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->_rowID, std::nullopt) << "a row without id still reads";
    EXPECT_EQ(row->_gameData, "a\nb\nc");
    // An error field makes the reply a failure even though an id is present. The next check shows
    // the same for JSON that is an array and not an object.
    EXPECT_FALSE(GameDataDatabaseFacade::GetValuesFromJson(R"({"id":1,"error":"bad"})"));
    EXPECT_FALSE(GameDataDatabaseFacade::GetValuesFromJson("[1]"));

    server.FailPath(GameDataDatabaseFacade::SEARCH_PATH, 500);
    bool failed = false;
    GameDataDatabaseFacade::SearchSaveData(
        -1, "", "", "", "", -1, -1,
        [&failed](const auto& rows, int32_t page, int32_t n) { failed = !rows && page == -1 && n == -1; });
    ASSERT_TRUE(StepUntil([&failed] { return failed; }));
}

}  // namespace
