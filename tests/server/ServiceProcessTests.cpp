/*
 * Runs the service as a separate program and talks to it over HTTP, to cover what tests inside one
 * process cannot: two processes sharing a database, command-line flags, the files it writes and
 * its exit code. ServiceProcess writes the settings, starts the program and scrambles each query;
 * the tests judge by status, body and files.
 */
#include "server/service/ServiceHost.h"
#include "tests/server/ServiceTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ServiceProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using testing_support::ChildProcess;

namespace {

// The service program with the tests' scrambler settings, and queries to it.
class ServiceProcess {
public:
    // Writes settings.json into the folder on each construction. Processes sharing a folder get
    // the same text, and the file stays there for later runs of the program.
    ServiceProcess(const testing_support::TempFolder& folder, const std::vector<std::string>& flags)
        : _program(GAME_SERVICE_PROGRAM,
                   folder.Write("settings.json", testing_support::ServiceProgram::SettingsText(
                                                     server_testing::SCRAMBLER.key, server_testing::SCRAMBLER.addend)),
                   flags),
          port(_program.Port()) {}

    int Status(const std::string& plain) const { return Answer(plain).first; }
    std::string Body(const std::string& plain) const { return Answer(plain).second; }

private:
    // Makes a client of its own for each query, so several threads can use one ServiceProcess at
    // once. Status 0 stands for no HTTP answer at all and thus differs from any refusal by the
    // service.
    std::pair<int, std::string> Answer(const std::string& plain) const {
        httplib::Client client("127.0.0.1", port);
        const httplib::Result result =
            client.Get((std::string(gameservice::ServiceHost::PATH) + "?x=" + server_testing::Scramble(plain)).c_str());
        return result ? std::pair{result->status, result->body} : std::pair{0, std::string()};
    }

    // Must stay declared before port, which is initialised from it.
    testing_support::ServiceProgram _program;

public:
    int port;
};

}  // namespace

TEST(ServiceProcess, TwoProcessesOnOnePostgresDatabaseLoseNoScore) {
    std::string whyNot;
    server_testing::PostgresCluster& cluster = server_testing::SharedCluster(whyNot);
    if (!cluster.Running()) GTEST_SKIP() << whyNot;
    // A database of its own starts empty, so the totals below come from this test's saves alone.
    const std::string connection = cluster.CreateDatabase("two_processes");
    ASSERT_FALSE(connection.empty());
    testing_support::TempFolder folder;
    const ServiceProcess first(folder, {"--postgres", connection});
    const ServiceProcess second(folder, {"--postgres", connection});
    ASSERT_GT(first.port, 0);
    ASSERT_GT(second.port, 0);

    constexpr int THREADS = 8;
    constexpr int SAVES = 25;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    threads.reserve(THREADS);
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < SAVES; ++i) {
                // Each thread changes process with every save, and odd threads start on the other
                // one: thread 0 begins with first, thread 1 with second. Both processes therefore
                // write the same rows at the same time.
                const ServiceProcess& via = (t + i) % 2 == 0 ? first : second;
                if (via.Status("command=saveScore&username=shared|All&leaderboard=event_1&score=3&add=1") != 200)
                    ++failures;
                // Each thread raises its own player from 1 to 25 without add, so the best score,
                // 25, must remain whichever process stored it.
                if (via.Status("command=saveScore&username=p" + std::to_string(t) +
                               "|T&leaderboard=level_1&score=" + std::to_string(i + 1) + "&add=0") != 200)
                    ++failures;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    // Both processes are asked, as each must also see what the other saved. The shared total is 8
    // * 25 * 3 = 600.
    for (const ServiceProcess* via : {&first, &second}) {
        const auto shared = nlohmann::json::parse(
            via->Body("command=getLeaderboard&username=shared|All&leaderboard=event_1"), nullptr, false);
        ASSERT_TRUE(shared.is_object());
        EXPECT_EQ(shared.at("scores").at(0).at("s"), std::to_string(THREADS * SAVES * 3));
        const auto top =
            nlohmann::json::parse(via->Body("command=getLeaderboard&start=0&leaderboard=level_1"), nullptr, false);
        ASSERT_EQ(top.at("scores").size(), static_cast<size_t>(THREADS));
        for (const auto& row : top.at("scores")) EXPECT_EQ(row.at("s"), std::to_string(SAVES));
    }
}

TEST(ServiceProcess, TheProgramSeedsItsSqliteFileAndRefusesBadSettings) {
    testing_support::TempFolder folder;
    const std::filesystem::path seed =
        folder.Write("seed.json", R"({"events": [{"id": 3, "title": "Cup", "type": 1, "endsIn": 600}]})");
    const std::filesystem::path log = folder / "queries.txt";
    {
        // The "db" folder is not made by the test, so the program has to create it along with the
        // file. The inner block ends the service object before the files are examined.
        const ServiceProcess service(folder, {"--database", (folder / "db" / "game.db").string(), "--seed",
                                              seed.string(), "--query-log", log.string(), "--fail", "getPrizes"});
        ASSERT_GT(service.port, 0);
        const auto events = nlohmann::json::parse(service.Body("command=getEvents"), nullptr, false);
        ASSERT_TRUE(events.is_object());
        EXPECT_EQ(events.at("events").at(0).at("t"), "Cup");
        // Shows that --fail took effect: the query is well formed and would otherwise get 200.
        EXPECT_EQ(service.Status("command=getPrizes&username=p1|Ann"), 500);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "db" / "game.db"));
    std::ifstream lines(log);
    std::string first;
    std::getline(lines, first);
    EXPECT_EQ(first, "command=getEvents");

    const struct {
        std::vector<std::string> flags;
        const char* what;
    } refused[] = {
        {{"--listen"}, "a flag without its value"},
        {{"--colour", "red"}, "an unknown flag"},
        {{"--delay", "getEvents"}, "a delay without milliseconds"},
        {{"--threads", "0"}, "no threads"},
        {{"--seed", (folder / "missing.json").string()}, "a missing seed file"},
    };
    // The other arguments are in order, with settings.json left by the service above, so the added
    // flags are what makes the program exit with 2.
    for (const auto& c : refused) {
        std::vector<std::string> arguments{GAME_SERVICE_PROGRAM, "--settings", (folder / "settings.json").string(),
                                           "--database", (folder / "refused.db").string()};
        arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
        EXPECT_EQ(ChildProcess::Run(arguments), 2) << c.what;
    }
    // Here the flags are in order and the fault lies in the settings file, which must give the
    // same exit code.
    folder.Write("bad.json", R"({"webApi": {"baseUrl": "http://127.0.0.1:0", "scramblerKey": "abc"}})");
    EXPECT_EQ(ChildProcess::Run({GAME_SERVICE_PROGRAM, "--settings", (folder / "bad.json").string()}), 2);
}
