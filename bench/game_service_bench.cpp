// The game's web service under load: 10,000 mixed commands (70 % board reads, 20 % score saves, 10 % event
// and prize reads) from 16 client threads, each on a kept-alive connection, against the real service on a
// loopback port with its default store (an SQLite file in write-ahead-log mode; a PostgreSQL database when
// GAME_SERVICE_BENCH_POSTGRES holds a connection string). Reported: requests per second and the 99th
// percentile latency; the goal is over 10,000 requests/s and a p99 under 5 ms on the build machine. Every
// save adds 1 to a known row, so afterwards each row must hold exactly its number of saves: "lost" counts
// the rows that do not, and must stay 0.
#include "engine/text/Utf.h"
#include "server/service/GameService.h"
#include "server/service/QueryLog.h"
#include "server/service/Seeding.h"
#include "server/service/ServiceHost.h"
#include "server/service/Switches.h"
#include "server/store/PostgresDatabase.h"
#include "server/store/SqlStore.h"
#include "server/store/SqliteDatabase.h"
#include "utilities/web/QueryScrambling.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <httplib.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Split between the clients by stride in the loop below, so each of the 16 sends exactly 625.
constexpr int COMMANDS = 10000;
constexpr int CLIENTS = 16;
constexpr int PLAYERS = 200;
constexpr int BOARDS = 20;
// The same settings go to the service and to Target, so that the service can read the queries the
// clients scramble.
const gameservice::ScramblerSettings SCRAMBLER{"qmzkrwjdcxfnhtvb", 3217};

// Player 7 is "p7|Player7". The check at the end finds the row by the part before the bar alone,
// so the two must keep the same form.
std::string Player(int player) { return "p" + std::to_string(player) + "|Player" + std::to_string(player); }
std::string Board(int board) { return "level_" + std::to_string(board + 1); }

// Takes the calling thread's own generator, so that the clients share no random state and need no
// lock.
std::string Target(const std::string& plain, std::mt19937& random) {
    return std::string(gameservice::ServiceHost::PATH) + "?x=" +
           BraskEngine::QueryScrambling::Scramble(engine::text::Utf8ToUtf16(plain), SCRAMBLER.key, SCRAMBLER.addend,
                                                  random)
               .value();
}

std::unique_ptr<gameservice::SqlDatabase> Database(const std::filesystem::path& folder) {
    // The variable only has to exist: even when set to nothing it selects PostgreSQL.
    if (const char* postgres = std::getenv("GAME_SERVICE_BENCH_POSTGRES"))
        return std::make_unique<gameservice::PostgresDatabase>(postgres, CLIENTS);
    return std::make_unique<gameservice::SqliteDatabase>(folder / "bench.db");
}

void BM_MixedCommands(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time from sharing one database file.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-service-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        // The store lives in this inner block so that it is destroyed, and its database with it,
        // before the folder is removed below.
        gameservice::SqlStore store(Database(folder));
        // Every board starts with every player on it, so that reads rank and list full boards.
        nlohmann::json seed{{"events", nlohmann::json::array()}, {"boards", nlohmann::json::array()}};
        for (int e = 1; e <= 5; ++e)
            seed["events"].push_back({{"id", e}, {"title", "Event"}, {"type", 0}, {"endsIn", e % 2 == 0 ? -60 : 3600}});
        // 20 boards of 200 players make 4,000 rows. All start at 0, so a row's final score is the
        // number of saves it received.
        for (int b = 0; b < BOARDS; ++b) {
            nlohmann::json scores = nlohmann::json::array();
            for (int p = 0; p < PLAYERS; ++p) scores.push_back({{"username", Player(p)}, {"score", 0}});
            seed["boards"].push_back({{"name", Board(b)}, {"scores", scores}});
        }
        if (const auto error = gameservice::Seeding::ApplyText(store, seed.dump(), 0)) {
            state.SkipWithError(error->c_str());
            return;
        }
        gameservice::Switches switches;
        gameservice::QueryLog log;
        gameservice::GameService service(store, SCRAMBLER, switches, log);
        gameservice::ServiceHost host(service, 2 * CLIENTS);
        // Port 0 lets the system pick a free port; the clients connect to the number returned.
        const int port = host.Start("127.0.0.1", 0);

        // The expected score of each row, at board * PLAYERS + player: board 3, player 7 is entry
        // 607. Entries are atomic because several clients may save to the same row at once.
        std::vector<std::atomic<int>> saves(static_cast<size_t>(BOARDS * PLAYERS));
        // One list per client, so that recording a time needs no lock; the lists are merged only
        // after the threads are joined.
        std::vector<std::vector<double>> latencies(CLIENTS);
        std::atomic<int> failures{0};
        double seconds = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            std::vector<std::thread> clients;
            for (int c = 0; c < CLIENTS; ++c) {
                // The client number is captured by value, since the loop changes it while the
                // thread runs. The rest is captured by reference, which holds because the threads
                // are joined before any of it goes out of scope.
                clients.emplace_back([&, c] {
                    httplib::Client client("127.0.0.1", port);
                    client.set_keep_alive(true);
                    // Without this, small requests could be held back to be sent together, and
                    // that wait would show up as latency.
                    client.set_tcp_nodelay(true);
                    // A fixed seed for each client (1, 7920, 15839 and so on) gives the clients
                    // different draws from one another but the same seeds in every run.
                    std::mt19937 random(static_cast<uint32_t>(c) * 7919u + 1);
                    std::vector<double>& own = latencies[static_cast<size_t>(c)];
                    for (int i = c; i < COMMANDS; i += CLIENTS) {
                        // 0 to 99, read as a percentage: below 35 a board around a player, below
                        // 70 a board from its start, below 90 a save, below 95 the events, the
                        // rest prizes.
                        const int kind = static_cast<int>(random() % 100);
                        const int board = static_cast<int>(random() % BOARDS);
                        const int player = static_cast<int>(random() % PLAYERS);
                        std::string plain;
                        if (kind < 35) {
                            plain =
                                "command=getLeaderboard&username=" + Player(player) + "&leaderboard=" + Board(board);
                        } else if (kind < 70) {
                            plain = "command=getLeaderboard&start=0&leaderboard=" + Board(board);
                        } else if (kind < 90) {
                            plain = "command=saveScore&username=" + Player(player) + "&leaderboard=" + Board(board) +
                                    "&score=1&add=1";
                        } else if (kind < 95) {
                            plain = "command=getEvents";
                        } else {
                            plain = "command=getPrizes&username=" + Player(player);
                        }
                        // Built before the clock is read, so that scrambling does not count as
                        // latency.
                        const std::string target = Target(plain, random);
                        const auto sent = std::chrono::steady_clock::now();
                        const httplib::Result result = client.Get(target.c_str());
                        own.push_back(
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
                        // An empty result means that no reply came at all. Its time has been
                        // recorded already, so the percentile covers failed requests too.
                        if (!result || result->status != 200) {
                            ++failures;
                        } else if (kind >= 70 && kind < 90) {
                            // Only a save answered with 200 is counted, as that is the one the
                            // service has confirmed.
                            ++saves[static_cast<size_t>(board * PLAYERS + player)];
                        }
                    }
                });
            }
            for (std::thread& client : clients) client.join();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(seconds);
        }
        // Stopped before the rows are read, so that no request can change them during the check.
        host.Stop();

        std::vector<double> all;
        for (const std::vector<double>& own : latencies) all.insert(all.end(), own.begin(), own.end());
        std::sort(all.begin(), all.end());
        int lost = 0;
        for (int b = 0; b < BOARDS; ++b)
            for (int p = 0; p < PLAYERS; ++p) {
                const auto row = store.ReadPlayerRow(Board(b), "p" + std::to_string(p));
                // A missing row counts as lost, and so does a score above the count, as when one
                // save is applied twice.
                if (!row || row->score != saves[static_cast<size_t>(b * PLAYERS + p)]) ++lost;
            }
        state.counters["requests_per_second"] = static_cast<double>(all.size()) / seconds;
        // With 10,000 sorted times this is entry 9,900, which leaves 99 at or above it.
        state.counters["p99_ms"] = all.empty() ? 0 : all[all.size() * 99 / 100];
        state.counters["failed"] = failures.load();
        state.counters["lost"] = lost;
        if (failures > 0 || lost > 0) state.SkipWithError("requests failed or saved scores were lost");
    }
    std::filesystem::remove_all(folder);
}

// One iteration, because the latencies add up over iterations while "seconds" keeps only the last
// one's time. The time is set by hand since the main thread spends the run waiting in join.
BENCHMARK(BM_MixedCommands)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
