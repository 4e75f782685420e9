/*
 * Sends HTTP requests from the engine's client to a server that the test runs itself, and checks
 * both ends: what the transfer reports and what the server received. A test first sets up paths
 * and faults on the server, then sends, waits and reads the result. The server is new for each
 * test but the client is one shared instance, so a transfer left running could carry over into the
 * next test.
 */
#include "engine/web/HttpClient.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebTransfer.h"
#include "tests/localserver/LocalServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

using engine::HttpClient;
using engine::WebRequest;
using engine::WebTransfer;
using local_server::LocalServices;
using eHandler = WebTransfer::eHandler;

namespace {

// Transfers of the engine's client against the local services, waited for without an engine.
class HttpClientTests : public ::testing::Test {
protected:
    static void Finish(const std::shared_ptr<WebTransfer>& transfer) {
        // 2000 rounds of 5 ms come to about ten seconds. Running out of rounds is not reported
        // here, so callers have to check IsDone or the result.
        for (int i = 0; i < 2000 && !transfer->IsDone(); ++i) HttpClient::Shared().Wait(std::chrono::milliseconds(5));
    }

    std::shared_ptr<WebTransfer> Fetch(WebRequest request) {
        auto transfer = WebTransfer::Send(request, eHandler::BUFFER);
        Finish(transfer);
        return transfer;
    }

    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

    LocalServices server;
};

TEST_F(HttpClientTests, AGetReturnsTheBodyCodeAndHeadersFoundWithoutRegardToCase) {
    server.SetFile("/streams.json", R"({"Streams":[]})");
    server.SetCacheHeaders(LocalServices::eCacheHeaders::NORMAL_CASE, 60);
    WebRequest request = WebRequest::Get(Url("/streams.json"));
    request.SetRequestHeader("X-Test", "one");
    // Request header names that differ only in case count as one header, and the later value
    // replaces the earlier.
    request.SetRequestHeader("x-test", "two");
    const auto transfer = Fetch(request);

    ASSERT_TRUE(transfer->IsDone());
    EXPECT_EQ(transfer->Error(), std::nullopt);
    EXPECT_EQ(transfer->ResponseCode(), 200);
    EXPECT_EQ(transfer->Text(), R"({"Streams":[]})");
    EXPECT_EQ(transfer->DownloadProgress(), 1.0f);
    EXPECT_EQ(transfer->FindResponseHeader("CACHE-CONTROL"), "max-age=60");
    EXPECT_EQ(transfer->FindResponseHeader("cache-control"), "max-age=60");
    ASSERT_TRUE(transfer->ResponseHeaders());
    // Lookup ignores case, but the stored name must keep the server's spelling, hence the exact
    // comparison.
    bool keptAsSent = false;
    for (const auto& [name, value] : *transfer->ResponseHeaders()) keptAsSent = keptAsSent || name == "Cache-Control";
    EXPECT_TRUE(keptAsSent);
    const auto received = server.Requests().back();
    EXPECT_EQ(received.headers.count("X-Test"), 1u);
    EXPECT_EQ(received.headers.find("X-Test")->second, "two");
}

TEST_F(HttpClientTests, FormAndBodyPostsSendTheirFieldsAndContentTypes) {
    engine::WebForm form;
    // The ampersand has to be escaped on the way: sent as it is, it would split the value, and the
    // server would find more than two fields.
    form.AddField("projectID", "cards & more");
    form.AddField("json", "{}");
    const auto posted = Fetch(WebRequest::Post(Url("/gamedata.php"), form));
    EXPECT_EQ(posted->Error(), std::nullopt);
    const auto upload = server.Requests().back();
    EXPECT_EQ(upload.method, "POST");
    ASSERT_EQ(upload.paramsInOrder.size(), 2u);
    EXPECT_EQ(upload.paramsInOrder[0], (std::pair<std::string, std::string>{"projectID", "cards & more"}));
    EXPECT_EQ(upload.headers.find("Content-Type")->second, WebRequest::FORM_CONTENT_TYPE);

    // The server records the request even though it answers 404, so the body and its type can
    // still be checked.
    const auto raw = Fetch(WebRequest::PostBody(Url("/anything"), R"({"a":1})", "application/json"));
    const auto body = server.Requests().back();
    EXPECT_EQ(body.body, R"({"a":1})");
    EXPECT_EQ(body.headers.find("Content-Type")->second, "application/json");
    EXPECT_TRUE(raw->Error().has_value());  // nothing is served there: 404
}

// Every way a transfer can go wrong reaches its owner as an error text, never as a success.
TEST_F(HttpClientTests, EveryFailureEndsWithAnErrorAndNoBody) {
    server.SetFile("/file.json", R"({"big":"body"})");
    server.SetFile("/stalled.json", R"({"big":"body that never ends"})");
    server.StallPath("/stalled.json");
    server.FailPath("/broken.json", 500);
    server.SetFile("/moved.json", "{}");
    // The target exists, so following the redirect would succeed; the case below expects an error
    // instead.
    server.RedirectPath("/moved.json", Url("/file.json"));
    server.SetFile("/slow.json", "{}");
    server.DelayPath("/slow.json", std::chrono::milliseconds(1500));

    // This server is started only to obtain an address and then stopped, so that nothing answers
    // there.
    LocalServices closed;
    const std::string refused = closed.BaseUrl() + "/file.json";
    closed.Stop();

    struct Case {
        const char* name;
        WebRequest request;
        const char* errorHas;
    };
    WebRequest timedOut = WebRequest::Get(Url("/slow.json"));
    // Runs out well before the server's delay of 1.5 s.
    timedOut.timeoutSeconds = 0.3;
    WebRequest stalled = WebRequest::Get(Url("/stalled.json"));
    stalled.stallSeconds = 1;
    // The last column is a part the error text must contain. "onnect" fits the word with a capital
    // or a small c, and the empty string fits any text, so the stalled case asks only that there
    // is an error.
    const Case cases[] = {
        {"refused", WebRequest::Get(refused), "onnect"},
        {"time-out", timedOut, "timed out"},
        {"404", WebRequest::Get(Url("/missing.json")), "404"},
        {"500", WebRequest::Get(Url("/broken.json")), "500"},
        {"stalled body", stalled, ""},
        {"redirect", WebRequest::Get(Url("/moved.json")), "Redirect not followed"},
    };
    for (const Case& c : cases) {
        const auto transfer = Fetch(c.request);
        EXPECT_TRUE(transfer->IsDone()) << c.name;
        // ASSERT, because the next line dereferences the error. It ends the whole test at the
        // first case without one.
        ASSERT_TRUE(transfer->Error().has_value()) << c.name;
        EXPECT_NE(transfer->Error()->find(c.errorHas), std::string::npos) << c.name << ": " << *transfer->Error();
        EXPECT_TRUE(transfer->Data().empty()) << c.name;
    }
}

TEST_F(HttpClientTests, SeveralTransfersRunAtOnceAndADisposedOneStops) {
    for (int i = 0; i < 8; ++i) server.SetFile("/f" + std::to_string(i), std::to_string(i), "text/plain");
    server.SetFile("/held", "x");
    server.DelayPath("/held", std::chrono::milliseconds(5000));
    // Started before the others and held back for 5 s, so they can finish in time only if they do
    // not queue behind it.
    const auto held = WebTransfer::Get(Url("/held"), eHandler::BUFFER);
    std::vector<std::shared_ptr<WebTransfer>> transfers;
    for (int i = 0; i < 8; ++i) transfers.push_back(WebTransfer::Get(Url("/f" + std::to_string(i)), eHandler::BUFFER));
    // The waiting is done on the shared client, not on one transfer, so they may finish in a
    // different order than this loop visits them.
    for (const auto& transfer : transfers) Finish(transfer);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(transfers[static_cast<size_t>(i)]->Text(), std::to_string(i));
    EXPECT_FALSE(held->IsDone());
    // A disposed transfer counts as done without further waiting and no longer among the client's
    // running ones.
    held->Dispose();
    EXPECT_TRUE(held->IsDone());
    EXPECT_EQ(HttpClient::Shared().RunningCount(), 0u);
}

TEST_F(HttpClientTests, OnlyWebAndLocalAddressesAreSpoken) {
    // There is no Finish here: an unsupported scheme is refused within the call itself.
    const auto other = WebTransfer::Get("ftp://127.0.0.1/file", eHandler::BUFFER);
    EXPECT_TRUE(other->IsDone());
    EXPECT_EQ(other->Error(), "Unsupported protocol");
    // A POST to a file address is refused in the same way, with the error there at once.
    const auto post =
        WebTransfer::Send(WebRequest::PostBody("file:///etc/hostname", "x", "text/plain"), eHandler::BUFFER);
    EXPECT_EQ(post->Error(), "Unsupported protocol");
}

}  // namespace
