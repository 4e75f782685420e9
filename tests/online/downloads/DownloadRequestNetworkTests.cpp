/*
 * Sends download requests over HTTP to a local server and checks the answers, the cached body and
 * its header file, the retries, and posted forms and JSON. The fixture boots an engine on
 * temporary folders; Request() builds a request cut off from local copies, and Run() starts it and
 * steps the engine until a callback has added an entry to outcomes. That list is the signal shared
 * by callbacks and tests, so it has to be empty before each Run(). The last test builds its own
 * request, because there a local copy must be considered first.
 */
#include "online/downloads/DownloadRequest.h"
#include "online/downloads/FormDataEntry.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/localserver/LocalServices.h"
#include "tests/online/OnlineTestSupport.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using BraskEngine::DownloadLocation;
using BraskEngine::DownloadRequest;
using BraskEngine::DownloadRequest_RemoteOnly;
using BraskEngine::DownloadStatus;
using BraskEngine::EDownloadAssetType;
using local_server::LocalServices;

namespace {

// Download requests over the network, against the local services, on an engine stepped in real time.
class DownloadRequestNetworkTests : public ::testing::Test {
protected:
    // The engine is started in the body, not with the other members, because its settings need the
    // paths of the two folders, which exist by then.
    DownloadRequestNetworkTests() {
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        settings.persistentDataPath = data.Path();
        booted.emplace(settings);
    }

    // Both local flags are switched off, so a success can come from the network alone. The
    // callbacks capture the fixture and write to outcomes; a missing body is recorded with a
    // marker, which keeps it apart from an empty one.
    std::shared_ptr<DownloadRequest> Request(const std::string& path) {
        auto request = std::make_shared<DownloadRequest>();
        request->doLocalDownload = false;
        request->doLocalHeaderInfo = false;
        request->requestUrl(server.BaseUrl() + path);
        request->SetAssetType(EDownloadAssetType::TEXT);
        request->onSuccessCallBack().Subscribe(
            [this](DownloadRequest& r) { outcomes.push_back("success " + r._pResponseString().value_or("<none>")); });
        request->onFailCallback().Subscribe([this](DownloadRequest&) { outcomes.push_back("failure"); });
        return request;
    }

    // The wait ends as soon as outcomes holds anything, so a leftover entry would end it before
    // the new request has finished. A failed ASSERT leaves this helper but not the calling test,
    // which goes on to its own checks.
    void Run(DownloadRequest& request) {
        request.download();
        ASSERT_TRUE(online_testing::StepUntil(**booted, [this] { return !outcomes.empty(); }));
    }

    // Members are destroyed from last to first: the engine in booted goes before the outcomes, the
    // server and the folders that its requests may still use.
    testing_support::TempFolder assets;
    testing_support::TempFolder data;
    LocalServices server;
    engine::LogCapture log;
    std::vector<std::string> outcomes;
    std::optional<testing_support::BootedEngine> booted;
};

TEST_F(DownloadRequestNetworkTests, AGoodAnswerIsCachedWithItsHeaders) {
    server.SetFile("/streams.json", R"({"Streams":[]})");
    server.SetCacheHeaders(LocalServices::eCacheHeaders::UPPER_CASE, 60);
    auto request = Request("/streams.json");
    Run(*request);
    EXPECT_EQ(outcomes, (std::vector<std::string>{R"(success {"Streams":[]})"}));
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
    EXPECT_EQ(engine::FileSystem::ReadAllText(request->localFilePath), R"({"Streams":[]})");
    // The headers are kept in a second file beside the body, as tab-indented quoted pairs. A later
    // run judges the age of the copy from them, so both the cache rule and the date have to be
    // there.
    const std::optional<std::string> headers =
        engine::FileSystem::ReadAllText(DownloadRequest::makeLocalHeaderFilePath(request->localFilePath));
    ASSERT_TRUE(headers);
    EXPECT_NE(headers->find("\t\"CACHE-CONTROL\":\"max-age=60\""), std::string::npos) << *headers;
    EXPECT_NE(headers->find("\t\"DATE\":\""), std::string::npos) << *headers;
    EXPECT_EQ(request->_pCacheTimeout().TotalSeconds(), 60);
    EXPECT_TRUE(request->_pIsCacheInDate());
}

TEST_F(DownloadRequestNetworkTests, NormalCaseExpiryHeadersCountToo) {
    server.SetFile("/versions.json", "{}");
    // An age of 0 is stored as -1, not as 0, because 0 is the timeout of a request that found no
    // cache rule at all.
    server.SetCacheHeaders(LocalServices::eCacheHeaders::NORMAL_CASE, 0);
    auto request = Request("/versions.json");
    Run(*request);
    ASSERT_EQ(request->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
    EXPECT_EQ(request->_pCacheTimeout().TotalSeconds(), -1) << "Cache-Control: max-age=0 is stale at once";
    EXPECT_FALSE(request->_pIsCacheInDate());
    EXPECT_TRUE(request->doUseCacheTimeout);
}

// Every way the network can fail reaches the caller as a failure, with status FAILED, and writes nothing.
TEST_F(DownloadRequestNetworkTests, NetworkFailuresEndOnTheFailPathAfterTheirRetries) {
    // Six ways to fail: a server error, a stalled body, an answer slower than the timeout, a
    // redirect to a path with no file, a path that was not set up and a closed port. The slow,
    // stalled and moved paths have bodies of their own, so accepting one of them would show up as
    // a success.
    server.FailPath("/broken.json", 500);
    server.SetFile("/stalled.json", R"({"Streams":"this body never ends"})");
    server.StallPath("/stalled.json");
    server.SetFile("/slow.json", "{}");
    // 1500 ms against the 0.5 s timeout set below: the answer comes a full second too late.
    server.DelayPath("/slow.json", std::chrono::milliseconds(1500));
    server.SetFile("/moved.json", "{}");
    server.RedirectPath("/moved.json", "/elsewhere.json");
    // A second server is started just to obtain a port and is then stopped, so that connecting
    // there is refused. The port is read before Stop().
    LocalServices closed;
    const int closedPort = closed.Port();
    closed.Stop();
    const char* paths[] = {"/refused.json", "/slow.json",    "/missing.json",
                           "/broken.json",  "/stalled.json", "/moved.json"};
    for (const char* path : paths) {
        // Without this the previous path's failure would still be in the list, and Run() would
        // return before the new request ended.
        outcomes.clear();
        auto request = Request(path);
        if (std::string(path) == "/refused.json") {
            request->requestUrl("http://127.0.0.1:" + std::to_string(closedPort) + path);
        }
        request->_requestTimeout = 0.5f;
        // This allows one retry after the first send. numAttempts counts the retries, so it ends
        // at 1 although two requests went out.
        request->maxAttempts = 1;
        Run(*request);
        EXPECT_EQ(outcomes, (std::vector<std::string>{"failure"})) << path;
        EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::FAILED) << path;
        EXPECT_EQ(request->numAttempts, 1) << path;
        EXPECT_TRUE(request->_pErrorString().has_value()) << path;
        EXPECT_FALSE(engine::FileSystem::FileExists(request->localFilePath)) << path;
    }
    EXPECT_EQ(server.CountRequests("/broken.json"), 2) << "the first attempt and one retry";
}

TEST_F(DownloadRequestNetworkTests, AGoodAnswerWhoseCacheWriteFailsStillSucceeds) {
    server.SetFile("/balancing.json", R"({"Levels":[]})");
    auto request = Request("/balancing.json");
    // The cache copy's place is taken by a folder: the body cannot be written there.
    ASSERT_TRUE(engine::FileSystem::CreateDirectories(request->localFilePath + "/blocked"));
    Run(*request);
    EXPECT_EQ(outcomes, (std::vector<std::string>{R"(success {"Levels":[]})"}));
    EXPECT_EQ(request->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
    EXPECT_FALSE(request->_pHasEncounteredFatalError());
    // With no body on disk the header file must be left out too, or it would describe a copy that
    // does not exist.
    EXPECT_FALSE(engine::FileSystem::FileExists(DownloadRequest::makeLocalHeaderFilePath(request->localFilePath)));
}

TEST_F(DownloadRequestNetworkTests, FormFieldsPostAFormAndPostDataAJsonBodyWithTheRequestHeaders) {
    auto form = std::make_shared<DownloadRequest_RemoteOnly>();
    form->requestUrl(server.BaseUrl() + LocalServices::UPLOAD_PATH);
    // The last argument keeps the field out of scrambling, so the server receives the plain text
    // compared below.
    form->formData.emplace_back("projectID", std::string("cards"), false);
    form->formData.emplace_back("json", std::string("{\"a\": 1}"), false);
    form->formHeaders["X-Client"] = "game";
    form->onSuccessCallBack().Subscribe([this](DownloadRequest&) { outcomes.push_back("posted"); });
    Run(*form);
    ASSERT_EQ(outcomes, (std::vector<std::string>{"posted"}));
    const LocalServices::Received upload = server.Requests().back();
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.paramsInOrder,
              (std::vector<std::pair<std::string, std::string>>{{"projectID", "cards"}, {"json", "{\"a\": 1}"}}));
    EXPECT_EQ(upload.headers.find("X-Client")->second, "game");

    outcomes.clear();
    auto body = Request("/events");
    body->_postData = R"({"event":"start"})";
    // No file is set for /events and the outcome is not checked: Run() waits for either callback,
    // and without retries the last request received is the one sent here.
    body->maxAttempts = 0;
    Run(*body);
    const LocalServices::Received posted = server.Requests().back();
    EXPECT_EQ(posted.body, R"({"event":"start"})");
    EXPECT_EQ(posted.headers.find("Content-Type")->second, "application/json");
}

TEST_F(DownloadRequestNetworkTests, ACopyOutOfDateIsFetchedAgainFromTheNetwork) {
    server.SetFile("/segments.json", "new");
    auto request = std::make_shared<DownloadRequest>();
    request->requestUrl(server.BaseUrl() + "/segments.json");
    // Both files can be written only after requestUrl() has derived fileName. The no-cache rule
    // gives a timeout of -1, so the old copy is rejected even without a date, and the fetched body
    // then replaces it on disk.
    data.Write(request->fileName, "old");
    data.Write(request->fileName + "_headerInfo.txt", "{\r\n\t\"Cache-Control\":\"no-cache\"\r\n}");
    request->onSuccessCallBack().Subscribe(
        [this](DownloadRequest& r) { outcomes.push_back(r._pResponseString().value_or("")); });
    Run(*request);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"new"}));
    EXPECT_EQ(request->_pDownloadLocation(), DownloadLocation::REMOTE);
    EXPECT_EQ(engine::FileSystem::ReadAllText(request->localFilePath), "new");
}

}  // namespace
