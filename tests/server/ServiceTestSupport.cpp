/*
 * Builds what the service tests stand on: a store of either kind, and a running HTTP service that
 * is queried the way a client would. The store is passed to RunningService by reference, so the
 * caller keeps it alive for as long as the service runs. Query scrambles the plain text, appends
 * it to the service's path and hands that target to Get, which opens a new client for the call.
 */
#include "tests/server/ServiceTestSupport.h"

#include "engine/text/Utf.h"
#include "server/store/PostgresDatabase.h"
#include "server/store/SqlStore.h"
#include "server/store/SqliteDatabase.h"
#include "utilities/web/QueryScrambling.h"

#include <httplib.h>

#include <atomic>
#include <random>

namespace server_testing {

std::string Scramble(const std::string& plain) {
    // The fixed seed makes the same plain text scramble to the same string in every run.
    std::mt19937 random(42);
    return BraskEngine::QueryScrambling::Scramble(engine::text::Utf8ToUtf16(plain), SCRAMBLER.key, SCRAMBLER.addend,
                                                  random)
        .value();
}

std::string StoreName(eStore store) { return store == eStore::SQLITE ? "SQLite" : "PostgreSQL"; }

PostgresCluster& SharedCluster(std::string& whyNot) {
    static PostgresCluster cluster;
    // A function static, so the start is tried once and later callers get the same reason again.
    static const std::string reason = cluster.Start();
    whyNot = reason;
    return cluster;
}

std::unique_ptr<gameservice::GameStore> MakeStore(eStore kind, const testing_support::TempFolder& folder,
                                                  std::string& whyNot, std::string* connection) {
    if (kind == eStore::SQLITE)
        return std::make_unique<gameservice::SqlStore>(
            std::make_unique<gameservice::SqliteDatabase>(folder / "service.db"));
    PostgresCluster& cluster = SharedCluster(whyNot);
    if (!cluster.Running()) return nullptr;
    static std::atomic<int> databases{0};
    // The counter is raised before use, so names run test_1, test_2 and parallel callers do not
    // share one.
    const std::string made = cluster.CreateDatabase("test_" + std::to_string(++databases));
    if (made.empty()) {
        whyNot = "the test database could not be created";
        return nullptr;
    }
    if (connection != nullptr) *connection = made;
    return std::make_unique<gameservice::SqlStore>(std::make_unique<gameservice::PostgresDatabase>(made, 8));
}

// switches and log are declared before _service and _host, so they exist when both are built and
// outlive them.
RunningService::RunningService(gameservice::GameStore& store, gameservice::GameService::Clock clock)
    : _service(store, SCRAMBLER, switches, log, std::move(clock)), _host(_service, 24) {
    _port = _host.Start("127.0.0.1", 0);
}

RunningService::~RunningService() { _host.Stop(); }

HttpAnswer RunningService::Get(const std::string& target) const {
    httplib::Client client("127.0.0.1", _port);
    client.set_read_timeout(20, 0);
    const httplib::Result result = client.Get(target.c_str());
    if (!result) return {};
    return {result->status, result->body};
}

HttpAnswer RunningService::Query(const std::string& plain) const {
    return Get(std::string(gameservice::ServiceHost::PATH) + "?x=" + Scramble(plain));
}

}  // namespace server_testing
