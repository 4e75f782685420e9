/*
 * Runs whole launches of the remote configuration component against a local web server and checks
 * which configuration, id and text the game ends up with. Each launch boots an engine, waits for
 * the connectivity verdict, creates the component, steps until its Init calls back and copies the
 * results out before the engine goes. The server's files and the persistent folder outlive a
 * launch, so one launch can fill the cache that the next one falls back on. The tests differ in
 * what the server does between launches: it serves, lacks a file, sends broken data, is slow,
 * fails or stops.
 */
#include "online/config/RemoteConfigFacade.h"
#include "online/downloads/GlobalDownloadQueue.h"
#include "online/internet/ConnectivityVerifier.h"
#include "online/services/FirstLaunch.h"
#include "utilities/json/JsonTypedReads.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/EngineSettings.h"
#include "framework/lifecycle/OrvikBuildInfo.h"
#include "framework/localisation/LocalisationFacade.h"
#include "tests/localserver/LocalServices.h"
#include "tests/online/OnlineTestSupport.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using BraskEngine::BaaS::RemoteConfigFacade;
using local_server::LocalServices;

namespace {

constexpr const char* STREAMS = R"({"Streams":[{"StreamID":"LIVE"},{"StreamID":"BETA"}]})";
// The app version reads as 2, so the minimums 0 and 2 let versions 1 and 3 through and 99 keeps 5
// out. Of the two left, the tests expect 3, the higher one.
constexpr const char* VERSIONS = R"({"Versions":[
    {"VersionID":1,"VersionName":"One","AndroidMinVersion":0},
    {"VersionID":3,"VersionName":"Three","AndroidMinVersion":2},
    {"VersionID":5,"VersionName":"Five","AndroidMinVersion":99}]})";
// Segment Z is meant for another platform and has no chance, which leaves A as the expected draw
// and keeps the result the same on every run.
constexpr const char* SEGMENTS = R"({"Segments":[{"SegmentID":"A","Chance":1},{"SegmentID":"Z","Platform":"ios"}]})";

// The source name becomes the name of the first level, so a test can read back which file won. The
// major and minor numbers give the "1.4" that ends every expected full id. The text is pasted in
// without escaping, so it must hold no quotes.
std::string Balancing(const std::string& source) {
    return R"({"ConfigMajorVersion":1,"ConfigMinorVersion":4,"APIVersion":1,"Levels":[{"Name":")" + source + R"("}]})";
}

std::string Text(const std::string& greeting) {
    return R"({"localisation":{"GREETING":{"EN":")" + greeting + R"("}}})";
}

// What one launch ends with: the configuration the game runs with.
struct Outcome {
    bool ready = false;
    std::string levels;  // the name of the first level, which tells the configuration's source
    // Stream, version, segment and configuration number joined by dashes, as in "LIVE-3-A-1.4".
    // Where nothing was chosen, the tests expect version 0 and segment DEFAULT.
    std::string fullId;
    std::string greeting;
    bool blocked = false;
};

// Launches of the game's remote configuration against the local server: every launch a new engine over
// the same persistent folder (the device store and the download cache), with a connectivity verifier
// that probes the server->
class RemoteConfigChainTests : public ::testing::Test {
public:  // the cases' steps reach the server and the launches
    RemoteConfigChainTests() {
        // The built-in file carries the same 1.4 as the server's files, so the full id can't tell
        // them apart; the level name does.
        assets.Write("resources/Config/builtin.txt", Balancing("builtin"));
        assets.Write("resources/localisation.txt",
                     R"({"localisation":{"Languages":{"list":"EN"},"GREETING":{"EN":"Hello"}}})");
        assets.Write("resources/BuildInfo.txt", "VERSION=2.5.1\nBAMBOO_VERSION=100\n");
        // The client API version is 1, equal to the APIVersion in Balancing. The test with
        // APIVersion 2 depends on this number.
        assets.Write("resources/Config/Facade.json", R"({"object": {"name": "RemoteConfigFacade", "components": [
            {"type": "RemoteConfigFacade", "_staticConfigJson": "Config/builtin", "_useRemoteConfig": true,
             "_useRemoteText": true, "_useSegmentation": true, "_clientApiVersion": 1}]}})");
        ServeAllGood();
    }

    // The files form three layers: segment A of version 3, segment A at the root, and the bare
    // root. Each names itself in its level and its greeting, so a fallback to another layer shows
    // in the outcome. A test that changes a file must do so after this call, or the good file
    // comes back.
    void ServeAllGood() {
        server->SetFile("/config/streams.json", STREAMS);
        server->SetFile("/config/versions.json", VERSIONS);
        server->SetFile("/config/versions/v3/segments.json", SEGMENTS);
        server->SetFile("/config/versions/v3/segments/A/balancing.json", Balancing("server-v3-A"));
        server->SetFile("/config/versions/v3/segments/A/localisation.txt", Text("Hello from A"));
        server->SetFile("/config/segments.json", SEGMENTS);
        server->SetFile("/config/segments/A/balancing.json", Balancing("server-root-A"));
        server->SetFile("/config/segments/A/localisation.txt", Text("Hello from root A"));
        server->SetFile("/config/balancing.json", Balancing("server-root"));
        server->SetFile("/config/localisation.txt", Text("Hello from root"));
    }

    // One launch, to the end of its chain.
    Outcome Launch(const std::function<void()>& beforeStart = {}) {
        // Declared outside the inner block, whose end destroys the engine. The outcome holds plain
        // copies and stays valid, and the following launch starts with a new engine.
        Outcome outcome;
        {
            engine::EngineSettings settings;
            settings.assetsPath = assets.Path();
            settings.persistentDataPath = data->Path();
            // The address is read from the server at each launch, because the table test replaces
            // the server between cases.
            settings.values["online"] = {{"remoteConfigRoot", server->BaseUrl() + "/config"},
                                         {"connectivityProbeUrl", server->BaseUrl() + LocalServices::PROBE_PATH}};
            testing_support::BootedEngine booted(settings);
            engine::GameObject::Create("Verifier").AddComponent<ConnectivityVerifier>();
            BraskEngine::GlobalDownloadQueue::_pInstance();
            (*booted).Step();
            // The component is created only after the verifier has settled, online or not. Without
            // the wait, the choice between download and cache would hang on timing.
            online_testing::StepUntil(*booted, [] {
                return ConnectivityVerifier::_pInstance()->_pStatus() !=
                       ConnectivityVerifier::eStatus::PENDING_VERIFICATION;
            });
            if (beforeStart) beforeStart();
            engine::GameObject& object =
                engine::Instantiate(*engine::Resources::Current().LoadTemplate("Config/Facade"));
            auto& facade = *object.GetComponent<RemoteConfigFacade>();
            bool complete = false;
            facade.Init({&facade, [&complete] { complete = true; }});
            // The limit of 40 seconds leaves ample room for the case that delays a file by 4
            // seconds. EXPECT rather than ASSERT lets the launch go on after a timeout, so the
            // outcome still shows how far it got.
            EXPECT_TRUE(online_testing::StepUntil(
                *booted, [&complete] { return complete; }, std::chrono::seconds(40)));
            outcome.ready = RemoteConfigFacade::_pIsConfigDataReady();
            const BraskEngine::JsonNodePtr levels = facade.GetConfigDataSection("Levels");
            outcome.levels = levels && levels->IsArray() && levels->Count() > 0
                                 ? BraskEngine::Extensions::TryGetString(levels->Elements()[0], "Name")
                                 : "<none>";
            outcome.fullId = facade.BuildFullConfigID();
            outcome.greeting = BraskEngine::LocalisationFacade::Instance().GetString("GREETING").value_or("<none>");
            outcome.blocked = facade._pIsBlockInitQueue();
            // Everything above reads from live engine objects, so quitting comes last.
            booted->Quit();
        }
        return outcome;
    }

    testing_support::TempFolder assets;
    // Both are optional so that emplace can swap in new ones in the middle of a test;
    // std::in_place builds them right away, so they are set from the start.
    std::optional<testing_support::TempFolder> data{std::in_place};
    std::optional<LocalServices> server{std::in_place};
    engine::LogCapture log;
};

TEST_F(RemoteConfigChainTests, TheChainOfTheServerChoosesVersionAndSegmentAndCachesEveryFile) {
    const Outcome outcome = Launch();
    EXPECT_TRUE(outcome.ready);
    EXPECT_EQ(outcome.levels, "server-v3-A") << "version 5 needs app version 99; the dotted 2.5.1 reads 2";
    EXPECT_EQ(outcome.fullId, "LIVE-3-A-1.4");
    EXPECT_EQ(outcome.greeting, "Hello from A");
    EXPECT_FALSE(outcome.blocked);
    // Every file on the chosen path is requested exactly once, and the root balancing file below
    // not at all: the fallback layers are not fetched when the version's own files are there.
    for (const char* path :
         {"/config/streams.json", "/config/versions.json", "/config/versions/v3/segments.json",
          "/config/versions/v3/segments/A/balancing.json", "/config/versions/v3/segments/A/localisation.txt"}) {
        EXPECT_EQ(server->CountRequests(path), 1) << path;
    }
    EXPECT_EQ(server->CountRequests("/config/balancing.json"), 0);
}

// Each case: how the server answers (and what an earlier launch left in the cache), and the
// configuration the next launch runs with.
TEST_F(RemoteConfigChainTests, FetchChainCasesEndInTheConfigurationTheGameRunsWith) {
    struct Case {
        const char* name;
        // Runs while all files are still served. An empty function means that the case starts
        // without a cache.
        std::function<void(RemoteConfigChainTests&)> prime;  // an earlier launch, when the case needs one
        std::function<void(RemoteConfigChainTests&)> serve;
        const char* levels;
        const char* fullId;
        const char* greeting;
    };
    // A plain launch with a good server, run for the files it leaves in the persistent folder.
    const auto prime = [](RemoteConfigChainTests& t) { t.Launch(); };
    // Balancing, text and id can come from different places. A missing or refused version leads to
    // the root segments with version 0, while a balancing file that does not parse costs the
    // balancing alone: the id still reads LIVE-3-A-1.4 and the greeting still comes from A.
    const Case cases[] = {
        {"no versions file",
         {},
         [](auto& t) { t.server->RemoveFile("/config/versions.json"); },
         "server-root-A",
         "LIVE-0-A-1.4",
         "Hello from root A"},
        {"the version gate refuses every version",
         {},
         [](auto& t) {
             // The one version offered asks for 50 and the app counts as 2, so none is left and
             // the result equals that of a missing versions file.
             t.server->SetFile("/config/versions.json", R"({"Versions":[{"VersionID":4,"AndroidMinVersion":50}]})");
         },
         "server-root-A",
         "LIVE-0-A-1.4",
         "Hello from root A"},
        {"segment weights: only the weighted one is drawn",
         {},
         [](auto& t) {
             // Q has no chance and so no weight. A is drawn although its 0.5 is below 1, so the
             // weights need not add up to 1.
             t.server->SetFile("/config/versions/v3/segments.json",
                               R"({"Segments":[{"SegmentID":"Q"},{"SegmentID":"A","Chance":0.5}]})");
         },
         "server-v3-A",
         "LIVE-3-A-1.4",
         "Hello from A"},
        {"a balancing file that does not parse keeps the built-in configuration",
         {},
         [](auto& t) { t.server->SetFile("/config/versions/v3/segments/A/balancing.json", "{\"Levels\": [broken"); },
         "builtin",
         "LIVE-3-A-1.4",
         "Hello from A"},
        {"server down without a cache",
         {},
         [](auto& t) { t.server->Stop(); },
         "builtin",
         "LIVE-0-DEFAULT-1.4",
         "Hello"},
        {"server down with a cache", prime, [](auto& t) { t.server->Stop(); }, "server-v3-A", "LIVE-3-A-1.4",
         "Hello from A"},
        {"a stale cache (max-age 0) is not read",
         [](auto& t) {
             // With a lifetime of 0 the files of the first launch have expired by the second,
             // which finds the server stopped and ends with the built-in data.
             t.server->SetCacheHeaders(LocalServices::eCacheHeaders::UPPER_CASE, 0);
             t.Launch();
         },
         [](auto& t) { t.server->Stop(); }, "builtin", "LIVE-0-DEFAULT-1.4", "Hello"},
        {"a fresh cache (max-age 3600) is read",
         [](auto& t) {
             // An hour is far longer than the test takes, so the same sequence now ends with the
             // cached server data.
             t.server->SetCacheHeaders(LocalServices::eCacheHeaders::NORMAL_CASE, 3600);
             t.Launch();
         },
         [](auto& t) { t.server->Stop(); }, "server-v3-A", "LIVE-3-A-1.4", "Hello from A"},
        {"a slow server falls back to the cache", prime,
         [](auto& t) { t.server->DelayPath("/config/versions/v3/segments/A/balancing.json", std::chrono::seconds(4)); },
         "server-v3-A", "LIVE-3-A-1.4", "Hello from A"},
        {"a server error falls back to the cache", prime,
         [](auto& t) { t.server->FailPath("/config/versions/v3/segments/A/balancing.json", 500); }, "server-v3-A",
         "LIVE-3-A-1.4", "Hello from A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder drops the cache of the case before, and a new server drops its delays,
        // failures and changed files. The new server must then be given the good files again.
        data.emplace();
        server.emplace();
        ServeAllGood();
        // The order matters: the earlier launch needs the good server to fill the cache, and only
        // then is the server changed for the launch under test.
        if (c.prime) c.prime(*this);
        c.serve(*this);
        const Outcome outcome = Launch();
        // Ready is expected in every case, even with no server and no cache, since the built-in
        // configuration takes over.
        EXPECT_TRUE(outcome.ready);
        EXPECT_EQ(outcome.levels, c.levels);
        EXPECT_EQ(outcome.fullId, c.fullId);
        EXPECT_EQ(outcome.greeting, c.greeting);
    }
}

TEST_F(RemoteConfigChainTests, OfflineEveryFileComesFromTheCacheWithOneWarningEach) {
    Launch();
    server->Stop();
    // Drops the messages of the first launch, so the counts below belong to the offline one.
    log.Clear();
    const Outcome outcome = Launch();
    EXPECT_EQ(outcome.levels, "server-v3-A");
    // Five files make up the chain: streams, versions, segments, balancing and localisation. Each
    // goes straight to the cache, so the message that follows a failed download must not appear.
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[RemoteConfigFacade] Offline, so not trying download"), 5u);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[RemoteConfigFacade] ...Trying cached file"), 0u);
}

TEST_F(RemoteConfigChainTests, ANewerApiVersionForcesAnUpdateAndBlocksStartUp) {
    // The data asks for API version 2 and the client has 1. Unlike a broken file, this does not
    // fall back to the built-in configuration: the launch ends not ready and with start-up
    // blocked.
    server->SetFile("/config/versions/v3/segments/A/balancing.json", R"({"APIVersion":2,"Levels":[]})");
    const Outcome outcome = Launch();
    EXPECT_FALSE(outcome.ready);
    EXPECT_TRUE(outcome.blocked);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[RemoteConfigFacade] OnApiVersionMismatch: client=1, data=2"), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[RemoteConfigFacade] No force update popup set"), 1u);
}

}  // namespace
