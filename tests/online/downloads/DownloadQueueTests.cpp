/*
 * Pins down when queued requests start and end, first for a WebRequestQueue alone, then for the
 * GlobalDownloadQueue that a booted engine steps each frame. FakeRequest records its sends in a
 * trace that event handlers also write to, and it ends only when a test calls End(), so the tests
 * can compare exact sequences. SendRequest() merely queues, and Update() or an engine step does
 * the starting. The last tests follow a local file and a scene bundle from the persistent data
 * folder to their result.
 */
#include "online/downloads/DownloadRequest.h"
#include "online/downloads/GlobalDownloadQueue.h"
#include "online/downloads/WebRequestQueue.h"

#include "framework/services/LocalFileDownloads.h"
#include "framework/startup/SceneLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using BraskEngine::GlobalDownloadQueue;
using BraskEngine::IWebRequest;
using BraskEngine::WebRequestQueue;

namespace {

// A request that ends when the test says so.
class FakeRequest final : public IWebRequest {
public:
    // Holds the trace by reference so that several requests and handlers write into one sequence
    // and their order can be compared. The trace must outlive the request.
    FakeRequest(std::string name, std::vector<std::string>& trace) : _name(std::move(name)), _trace(trace) {}

    void Send() override { _trace.push_back("send " + _name); }
    void Add_pOnResult(engine::Delegate<void()> onResult) override { _onResult.Subscribe(std::move(onResult)); }
    // Does nothing, so a callback stays subscribed whatever the queue does. Ending a cancelled
    // request therefore still reaches the queue, which has to ignore it by itself.
    void Remove_pOnResult(const engine::Delegate<void()>&) override {}
    std::string ToString() const override { return _name; }

    // The creator's own callback runs first, then the queue's.
    void End(const std::function<void()>& creatorCallback = {}) {
        if (creatorCallback) creatorCallback();
        _onResult.Raise();
    }

private:
    std::string _name;
    std::vector<std::string>& _trace;
    engine::Event<> _onResult;
};

class WebRequestQueueTests : public ::testing::Test {
protected:
    std::shared_ptr<FakeRequest> Make(const std::string& name) { return std::make_shared<FakeRequest>(name, trace); }
    // Empties the trace as it returns it, so each expectation covers only what happened since the
    // previous Take().
    std::vector<std::string> Take() { return std::exchange(trace, {}); }

    // Declared before the queue and so destroyed after it: requests still held by the queue refer
    // to this vector.
    std::vector<std::string> trace;
    WebRequestQueue queue{"Test"};
};

TEST_F(WebRequestQueueTests, RequestsRunOneAfterAnotherUnderTheDefaultLimit) {
    auto first = Make("first");
    auto second = Make("second");
    queue._pOnRequestSent().Subscribe([this](int id) { trace.push_back("sent " + std::to_string(id)); });
    const int firstId = queue.SendRequest(first);
    const int secondId = queue.SendRequest(second);
    EXPECT_EQ(secondId, firstId + 1);
    // Queuing alone sends nothing. One update starts one request under the default limit, and the
    // sent event comes before Send() itself.
    queue.Update();
    EXPECT_EQ(Take(), (std::vector<std::string>{"sent " + std::to_string(firstId), "send first"}));
    queue.Update();
    EXPECT_TRUE(Take().empty()) << "the second waits for the first";
    first->End();
    EXPECT_TRUE(Take().empty());
    // The end of the first request frees its place, but the second starts only with this update.
    queue.Update();
    EXPECT_EQ(Take(), (std::vector<std::string>{"sent " + std::to_string(secondId), "send second"}));
    EXPECT_EQ(queue.SendRequest(nullptr), -1);
}

TEST_F(WebRequestQueueTests, ANowRequestRunsBesideTheOthers) {
    auto running = Make("running");
    queue.SendRequest(running);
    queue.Update();
    // Sent within the call, with no update, although "running" already fills the only place.
    queue.SendRequestNow(Make("now"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"send running", "send now"}));
    // A limit of -1 means no limit: "running" and "now" have not ended, yet one update starts both
    // "a" and "b".
    queue.SetMaxConcurrentDownloads(-1);
    queue.SendRequest(Make("a"));
    queue.SendRequest(Make("b"));
    queue.Update();
    EXPECT_EQ(Take(), (std::vector<std::string>{"send a", "send b"})) << "no limit";
}

TEST_F(WebRequestQueueTests, APauseHoldsWaitingRequestsBackUntilItsRequesterWithdrawsIt) {
    int requester = 0;
    // A pause belongs to the requester, known by its address. Pausing twice counts once, so the
    // single withdrawal further down is enough to release the held request.
    queue.PauseRequests(true, &requester);
    queue.PauseRequests(true, &requester);
    queue.SendRequest(Make("held"));
    queue.Update();
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(queue._pIsPaused());
    auto now = Make("now");
    queue.SendRequestNow(now);
    EXPECT_EQ(Take(), (std::vector<std::string>{"send now"})) << "NOW requests still start";
    now->End();
    queue.Update();
    EXPECT_TRUE(Take().empty());
    queue.PauseRequests(false, &requester);
    queue.Update();
    EXPECT_EQ(Take(), (std::vector<std::string>{"send held"}));
}

TEST_F(WebRequestQueueTests, AReplacementQueuedByAFailureCallbackStartsOnTheNextStep) {
    auto failing = Make("failing");
    queue.SendRequest(failing);
    queue.Update();
    Take();
    // The replacement is queued while "failing" still holds the only place, because the creator's
    // callback runs before the queue's. The queue must free that place afterwards and keep the new
    // request for the next update.
    failing->End([this] { queue.SendRequest(Make("replacement")); });
    EXPECT_TRUE(Take().empty());
    queue.Update();
    EXPECT_EQ(Take(), (std::vector<std::string>{"send replacement"}));
}

TEST_F(WebRequestQueueTests, GroupsAreCancelledAndAskedAbout) {
    int allEnded = 0;
    queue._pOnAllResponsesReceived().Subscribe([&allEnded] { ++allEnded; });
    auto a = Make("a");
    queue.SendRequest(a, "group");
    queue.SendRequest(Make("b"), "group");
    queue.Update();
    EXPECT_FALSE(queue.IsAllResponsesReceived("group"));
    // Covers both states at once: "a" has been sent and is running, while "b" still waits under
    // the limit of one.
    queue.CancelRequests("group");
    EXPECT_TRUE(queue.IsAllResponsesReceived("group"));
    EXPECT_TRUE(queue.IsAllResponsesReceived("unknown"));
    a->End();  // a cancelled request's end is ignored
    queue.Update();
    // Two requests were cancelled and the end of "a" came in late, yet the event was raised just
    // once.
    EXPECT_EQ(allEnded, 1);
    EXPECT_TRUE(queue.IsAllResponsesReceived());
    EXPECT_EQ(Take(), (std::vector<std::string>{"send a"})) << "the cancelled waiting one is never sent";

    queue.SendRequest(Make("c"));
    queue.CancelRequests({});
    queue.Update();
    EXPECT_TRUE(Take().empty()) << "no group: everything is forgotten";
}

// ---- The global queue and the framework's local-file downloads -----------------------------------------

class GlobalDownloadQueueTests : public ::testing::Test {
protected:
    GlobalDownloadQueueTests() {
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        settings.persistentDataPath = data.Path();
        settings.buildScenes = {"Test", "Level"};
        // The engine sits in an optional because its settings must be filled in first. The scene
        // builder can be registered only once it exists.
        booted.emplace(settings);
        (*booted)->GetScenes().RegisterBuilder("Level", [](engine::Scene&) {});
    }

    testing_support::TempFolder assets;
    testing_support::TempFolder data;
    engine::LogCapture log;
    std::optional<testing_support::BootedEngine> booted;
};

TEST_F(GlobalDownloadQueueTests, OneQueueForTheApplicationSteppedEveryFrame) {
    GlobalDownloadQueue* queue = GlobalDownloadQueue::_pInstance();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->GetName(), "BraskEngine::GlobalDownloadQueue");
    std::vector<std::string> trace;
    queue->_pOnDownloadStarted().Subscribe([&trace](int) { trace.push_back("started"); });
    queue->_pOnDownloadEnded().Subscribe([&trace](int) { trace.push_back("ended"); });
    queue->_pOnAllDownloadsEnded().Subscribe([&trace] { trace.push_back("all ended"); });
    auto request = std::make_shared<FakeRequest>("r", trace);
    EXPECT_GE(queue->Download(request), 0);
    (*booted)->Step();
    request->End();
    // "ended" and "all ended" are raised within End(), without another engine step.
    EXPECT_EQ(trace, (std::vector<std::string>{"started", "send r", "ended", "all ended"}));
    EXPECT_TRUE(queue->IsAllDownloadsEnded("never used"));

    // A second component must give way to the queue already in place, and its whole object is
    // removed with it.
    engine::GameObject& second = engine::GameObject::Create("Second");
    second.AddComponent<GlobalDownloadQueue>()->_maxConcurrentDownloads = 3;
    (*booted)->Step();
    EXPECT_EQ(GlobalDownloadQueue::_pInstance(), queue);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr) << "the newcomer's object goes";
}

// A subscriber of the all-ended event may send the next download: it is sent at the next frame and the
// queue ends again after it.
TEST_F(GlobalDownloadQueueTests, ADownloadAddedWhenAllHaveEndedIsSent) {
    GlobalDownloadQueue* queue = GlobalDownloadQueue::_pInstance();
    ASSERT_NE(queue, nullptr);
    std::vector<std::string> trace;
    auto first = std::make_shared<FakeRequest>("first", trace);
    auto next = std::make_shared<FakeRequest>("next", trace);
    bool queuedNext = false;
    queue->_pOnAllDownloadsEnded().Subscribe([&] {
        trace.push_back("all ended");
        // The exchange returns the old value, so the first event queues "next" and the second does
        // not. Without this guard, each end would queue "next" again and the queue would not come
        // to rest.
        if (!std::exchange(queuedNext, true)) queue->Download(next);
    });
    queue->Download(first);
    (*booted)->Step();
    first->End();
    // The handler has already run inside End(), so "next" is in the queue before any further step.
    EXPECT_FALSE(queue->IsAllDownloadsEnded()) << "the next download waits";
    (*booted)->Step();
    next->End();
    EXPECT_EQ(trace, (std::vector<std::string>{"send first", "all ended", "send next", "all ended"}));
    EXPECT_TRUE(queue->IsAllDownloadsEnded());
}

// A local-only request reads the copies named after its URL, never the URL itself.
TEST_F(GlobalDownloadQueueTests, ALocalFileDownloadReadsTheCopyNamedAfterItsUrl) {
    const std::string url = "file://" + data.Write("files/level.txt", "level data").string();
    // Steps at most 10 frames and returns whatever status is reached, so a request that does not
    // finish fails the comparison instead of hanging the test.
    const auto finish = [this](const std::shared_ptr<BraskEngine::LocalFileDownloads::IRequest>& request) {
        for (int frame = 0; frame < 10 && !BraskEngine::IsDownloadFinished(request->_pCurrentStatus()); ++frame) {
            (*booted)->Step();
        }
        return request->_pCurrentStatus();
    };
    const auto text = BraskEngine::EDownloadAssetType::TEXT;
    const auto first = BraskEngine::LocalFileDownloads::Download(url, text);
    ASSERT_NE(first, nullptr);
    // The file named by the URL does exist, but no copy under the generated name does yet, so the
    // request fails.
    EXPECT_EQ(finish(first), BraskEngine::DownloadStatus::FAILED);

    data.Write(BraskEngine::DownloadRequest::GenerateFileNameFromURL(url), "the copy");
    const auto second = BraskEngine::LocalFileDownloads::Download(url, text);
    EXPECT_EQ(finish(second), BraskEngine::DownloadStatus::SUCCEEDED);
    EXPECT_EQ(static_cast<BraskEngine::DownloadRequest&>(*second)._pResponseString(), "the copy");
}

// A scene bundle on the device goes through the global queue; bundles do not load on this platform, so
// the load fails and a start-up step waiting for it finishes.
TEST_F(GlobalDownloadQueueTests, ASceneBundleThatCannotBeLoadedFailsTheSceneLoad) {
    data.Write("Android/Level.assetbundle", "bundle bytes");
    auto* loader = engine::GameObject::Create("Loader").AddComponent<BraskEngine::SceneLoader>();
    loader->levelName = "Level";
    loader->assetbundle = true;
    std::vector<bool> results;
    // True means only that the attempt was accepted; the outcome arrives later through the
    // callback, within the 30 frames allowed below.
    EXPECT_TRUE(loader->AttemptLoadLevel([&results](bool success) { results.push_back(success); }));
    for (int frame = 0; frame < 30 && results.empty(); ++frame) (*booted)->Step();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(log.Count(engine::LogType::Error, "[SceneLoader] The scene bundle of \"Level\" could not be loaded"), 1u);
    // "Level" is also a build scene with a registered builder, so this shows that a failed bundle
    // does not fall back to the built-in scene.
    EXPECT_FALSE(BraskEngine::SceneLoader::IsSceneLoaded("Level"));
}

}  // namespace
