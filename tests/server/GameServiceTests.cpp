/*
 * Drives the game service over HTTP and checks both its answers and what it leaves in the store.
 * SetUp gives each test a fresh store and a service on it whose clock is the fixture's own, so a
 * test can move time forward. A test then seeds the store or saves scores, sends plain queries
 * through Reply or service->Query, and reads the JSON that comes back. Where a query must have no
 * effect, store->Dump() is taken before and compared after. The whole set runs once for SQLite and
 * once for PostgreSQL.
 */
#include "server/service/GameService.h"
#include "server/service/Seeding.h"
#include "server/service/ServiceHost.h"
#include "tests/server/ServiceTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using gameservice::GameStore;
using gameservice::Seeding;
using nlohmann::json;
using server_testing::eStore;
using server_testing::HttpAnswer;
using server_testing::RunningService;

namespace {

// 2025-01-31T12:00:00Z.
constexpr int64_t NOW_SECONDS = 1738324800;

// The parameter is the kind of store, so a test body must hold for both databases and not lean on
// the behaviour of one.
class GameServiceTest : public ::testing::TestWithParam<eStore> {
protected:
    // A skip or a fatal failure here returns at once and keeps the test body from running, so the
    // bodies use store and service without null checks.
    void SetUp() override {
        std::string whyNot;
        store = server_testing::MakeStore(GetParam(), folder, whyNot);
        if (!store) GTEST_SKIP() << whyNot;
        // The service calls this for the time instead of the system clock, so adding to now in a
        // test is seen by the next query.
        service = std::make_unique<RunningService>(*store, [this] { return now.load(); });
        ASSERT_GT(service->Port(), 0);
    }

    // Passes the fixture's clock as the moment that "endsIn" counts from. The assertion returns
    // from this helper only: after a failed seed the test is marked failed, but its body goes on.
    void Seed(const std::string& text) {
        const std::optional<std::string> error = Seeding::ApplyText(*store, text, now);
        ASSERT_FALSE(error) << *error;
    }

    // For queries that must succeed: any status but 200 fails the test, even when the caller drops
    // the result. A body that is not JSON gives a discarded value rather than a parse exception,
    // and a following at() then throws, which GoogleTest reports as a failure.
    json Reply(const std::string& plain) {
        const HttpAnswer answer = service->Query(plain);
        EXPECT_EQ(answer.status, 200) << plain << " -> " << answer.body;
        return json::parse(answer.body, nullptr, false);
    }

    // The rows of a board's top list as "u p s" texts.
    std::vector<std::string> Top(const std::string& board, int start = 0) {
        // The reply is kept in a named variable because the loop walks a reference into it;
        // calling at() on the temporary in the loop header would leave that reference dangling.
        // Reading each field as a string also checks the format, since get throws if a place or
        // score comes as a JSON number.
        std::vector<std::string> rows;
        const json reply = Reply("command=getLeaderboard&start=" + std::to_string(start) + "&leaderboard=" + board);
        for (const json& row : reply.at("scores"))
            rows.push_back(row.at("u").get<std::string>() + " " + row.at("p").get<std::string>() + " " +
                           row.at("s").get<std::string>());
        return rows;
    }

    // Goes through Reply, so a refused save fails the test. Saves that ought to be refused are
    // sent with service->Query instead.
    void Save(const std::string& user, const std::string& board, int64_t score, bool add = false) {
        Reply("command=saveScore&username=" + user + "&leaderboard=" + board + "&score=" + std::to_string(score) +
              "&add=" + (add ? "1" : "0"));
    }

    // Members are destroyed in reverse order: the service goes before the store it was given, and
    // the store before the folder it was made with. Keep these three in this order.
    testing_support::TempFolder folder;
    std::unique_ptr<GameStore> store;
    std::unique_ptr<RunningService> service;
    // Microseconds since 1970, so steps in seconds need the factor 1000000. Atomic, as the service
    // may read it from another thread while a test adds to it.
    std::atomic<int64_t> now{NOW_SECONDS * 1000000};
};

// Each event stands for one case: 1 is running, 2 has ended with prizes, 3 has ended without any,
// 4 ended 259201 seconds ago, one second more than three days (3 * 86400 = 259200), and 5 gives an
// absolute end. Board event_N belongs to the event with id N. Bob is on the boards of events 1, 2
// and 3, so his prizes show which of them count.
constexpr const char* EVENTS_SEED = R"({
  "events": [{"id": 1, "title": "Running", "type": 2, "endsIn": 3600},
             {"id": 2, "title": "Ended \"cup\"", "type": 0, "endsIn": -60},
             {"id": 3, "title": "No prizes", "type": 1, "endsIn": -60, "claimable": false},
             {"id": 4, "title": "Long gone", "type": 0, "endsIn": -259201},
             {"id": 5, "title": "Fixed end", "type": 3, "end": "2025-02-01T18:30:00Z"}],
  "boards": [{"name": "event_2", "scores": [{"username": "p1|Ann", "score": 300}, {"username": "p2|Bob", "score": 200},
                                            {"username": "p3|Cy", "score": 100}]},
             {"name": "event_3", "scores": [{"username": "p2|Bob", "score": 5}]},
             {"name": "event_1", "scores": [{"username": "p2|Bob", "score": 7}]}]
})";

}  // namespace

TEST_P(GameServiceTest, EventsAreListedWithTheirStatusAndIsoEndTimesUntilThreeDaysAfterTheirEnd) {
    Seed(EVENTS_SEED);
    const json events = Reply("command=getEvents").at("events");
    // Event 4 drops out, so index 3 below is event 5. The status "s" is "1" while an event runs,
    // "9" once it has ended with prizes and "8" when it has ended without.
    ASSERT_EQ(events.size(), 4u) << events.dump();
    EXPECT_EQ(events[0],
              json({{"i", "1"}, {"t", "Running"}, {"v", "2"}, {"e", "2025-01-31T13:00:00.0000000Z"}, {"s", "1"}}));
    EXPECT_EQ(
        events[1],
        json({{"i", "2"}, {"t", "Ended \"cup\""}, {"v", "0"}, {"e", "2025-01-31T11:59:00.0000000Z"}, {"s", "9"}}));
    EXPECT_EQ(events[2].at("s"), "8");
    EXPECT_EQ(events[3].at("e"), "2025-02-01T18:30:00.0000000Z");
    // Moves the clock from 12:00 to 13:00, exactly the end of event 1: the end moment itself
    // already counts as ended.
    now += int64_t{3600} * 1000000;
    EXPECT_EQ(Reply("command=getEvents").at("events")[0].at("s"), "9") << "the event has ended since";
}

TEST_P(GameServiceTest, PrizesArePlacesOnEndedEventBoardsAndAClaimStays) {
    Seed(EVENTS_SEED);
    // Bob's 200 on event_2 is behind Ann's 300 and ahead of Cy's 100, hence place 2; "t" is 3, as
    // many as the board has rows.
    EXPECT_EQ(Reply("command=getPrizes&username=p2|Bob"),
              json::parse(R"({"prizes":[{"id":"2","p":"2","t":"3","c":"9"}]})"))
        << "no prize from the running event 1 nor from event 3, which has none";
    const std::string before = store->Dump();
    // Three ways to have no prize: the event still runs, the player has no score on its board, the
    // event gives none. Each claim is well formed, so Reply expects 200 for it, unlike the
    // malformed claims that get 400 further down.
    Reply("command=claimPrize&username=p2|Bob&eventID=1");
    Reply("command=claimPrize&username=p4|Dee&eventID=2");
    Reply("command=claimPrize&username=p2|Bob&eventID=3");
    EXPECT_EQ(store->Dump(), before) << "claims of prizes that do not exist change nothing";
    Reply("command=claimPrize&username=p2|Bob&eventID=2");
    const std::string claimed = store->Dump();
    EXPECT_NE(claimed, before);
    Reply("command=claimPrize&username=p2|Bob&eventID=2");
    EXPECT_EQ(store->Dump(), claimed) << "a second claim changes nothing";
    // A claimed prize stays in the list and only its "c" goes from "9" to "0". Ann's prize from
    // the same event must stay open, so a claim belongs to one player and not to the event.
    EXPECT_EQ(Reply("command=getPrizes&username=p2|Bob").at("prizes")[0].at("c"), "0");
    EXPECT_EQ(Reply("command=getPrizes&username=p1|Ann").at("prizes")[0].at("c"), "9");
    EXPECT_EQ(Reply("command=getPrizes&username=p9|Nobody"), json::parse(R"({"prizes":[]})"));
}

TEST_P(GameServiceTest, ScoresKeepTheBestOrAddUpAndStayWithinTheBoardsRange) {
    Seed(R"({"boards": [{"name": "event_7", "min": 0, "max": 1000}]})");
    Save("p1|Ann", "level_1", 100);
    // Without add the higher score wins: 50 leaves the 100 in place, then 150 replaces it.
    Save("p1|Ann", "level_1", 50);
    EXPECT_EQ(Top("level_1"), std::vector<std::string>{"p1|Ann 1 100"});
    Save("p1|Ann", "level_1", 150);
    EXPECT_EQ(Top("level_1"), std::vector<std::string>{"p1|Ann 1 150"});
    Save("p1|Ann", "event_7", 600, true);
    Save("p1|Ann", "event_7", 300, true);
    EXPECT_EQ(Top("event_7"), std::vector<std::string>{"p1|Ann 1 900"});
    // 900 + 600 would be 1500, so the stored sum is cut to the board's maximum of 1000.
    Save("p1|Ann", "event_7", 600, true);
    EXPECT_EQ(Top("event_7"), std::vector<std::string>{"p1|Ann 1 1000"}) << "a sum stops at the board's end";
    const std::string before = store->Dump();
    // A single score beyond the range is refused with 400 and not cut to 1000; only a sum of valid
    // steps is cut.
    EXPECT_EQ(service->Query("command=saveScore&username=p2|Bob&leaderboard=event_7&score=1001&add=0").status, 400);
    EXPECT_EQ(store->Dump(), before);
    // The largest int64_t, on a board seeded with no range. It must come back digit for digit,
    // which a detour through a double would not manage.
    Save("p1|Ann", "badges_1", 9223372036854775807);
    EXPECT_EQ(Top("badges_1"), std::vector<std::string>{"p1|Ann 1 9223372036854775807"});
}

TEST_P(GameServiceTest, BoardsRankByScoreThenByWhoReachedItFirstTenRowsAtATime) {
    // Player i scores i * 100, except player 5, who gets 1200 and so ties with player 12. The
    // clock moves 1000 microseconds before each save, which gives the tie a clear first.
    for (int i = 1; i <= 12; ++i) {
        now += 1000;
        Save("p" + std::to_string(i) + "|N" + std::to_string(i), "level_3", i == 5 ? 1200 : i * 100);
    }
    const std::vector<std::string> top = Top("level_3");
    ASSERT_EQ(top.size(), 10u);
    EXPECT_EQ(top[0], "p5|N5 1 1200") << "equal scores: the one reached first ranks higher";
    // Tied players do not share a place: they get 1 and 2, and the next score is third.
    EXPECT_EQ(top[1], "p12|N12 2 1200");
    EXPECT_EQ(top[2], "p11|N11 3 1100");
    // start counts the rows to skip, while places go on counting over the whole board: after ten
    // rows come places 11 and 12.
    EXPECT_EQ(Top("level_3", 10), (std::vector<std::string>{"p2|N2 11 200", "p1|N1 12 100"}));
    // With a username in place of start, the answer holds that player's row alone, with the place
    // on the whole board. An unknown player or a board without scores gives an empty list, not an
    // error.
    EXPECT_EQ(Reply("command=getLeaderboard&username=p12|N12&leaderboard=level_3"),
              json::parse(R"({"scores":[{"u":"p12|N12","p":"2","s":"1200"}]})"));
    EXPECT_EQ(Reply("command=getLeaderboard&username=p99|X&leaderboard=level_3"), json::parse(R"({"scores":[]})"));
    EXPECT_EQ(Top("level_4"), std::vector<std::string>{});
}

// The part of the username before the bar identifies the profile and the part after it is the name
// shown. A rename therefore has to reach rows that were saved under the old name.
TEST_P(GameServiceTest, ANewNameShowsOnEveryBoardOfTheProfile) {
    Save("p1|Ann", "level_1", 10);
    Save("p1|Ann", "level_2", 20);
    Reply("command=updateUser&username=p1|Bea");
    EXPECT_EQ(Top("level_1"), std::vector<std::string>{"p1|Bea 1 10"});
    EXPECT_EQ(Top("level_2"), std::vector<std::string>{"p1|Bea 1 20"});
    // The 5 is below the 10 already held, so the score stays and the new name is what this save
    // brings. It is read from level_2, a board the save does not mention.
    Save("p1|Cat", "level_1", 5);
    EXPECT_EQ(Top("level_2"), std::vector<std::string>{"p1|Cat 1 20"}) << "a save carries the current name too";
}

TEST_P(GameServiceTest, HostileQueriesGet400AndChangeNothing) {
    Seed(EVENTS_SEED);
    // With this range, 9 and 501 in the list below are the nearest values outside it.
    Seed(R"({"boards": [{"name": "level_9", "min": 10, "max": 500}]})");
    const std::string before = store->Dump();
    const std::string path = gameservice::ServiceHost::PATH;
    // A save that would be accepted as it stands, so if a damaged form of it got through, the dump
    // would change.
    const std::string scrambledSave = server_testing::Scramble(
        "command=saveScore&username=p1|Ann&leaderboard=level_1&"
        "score=5&add=0");
    // Sent with Get as raw targets, without scrambling, to test what happens before a command is
    // even read. 8193 is one byte over 8 * 1024.
    const struct {
        std::string target;
        const char* what;
    } raw[] = {
        {path, "no query"},
        {path + "?x=", "an empty query"},
        {path + "?x=command%3DgetEvents", "an unscrambled query"},
        {path + "?x=" + scrambledSave.substr(1), "a scrambled query cut short"},
        {path + "?x=" + std::string(scrambledSave).replace(0, 1, "A"), "upper-case letters"},
        {path + "?x=" + std::string(scrambledSave).replace(0, 1, "a"), "a letter outside the key"},
        {path + "?x=" + std::string(8193, 'q'), "a query over 8 KB"},
        {path + "?x=" + std::string(20000, 'q'), "a target over the HTTP limit"},
        {path + "?x=" + scrambledSave + "&x=" + scrambledSave, "the same query twice"},
        {path + "?x=" + scrambledSave + "&x=" + server_testing::Scramble("command=getEvents"), "two queries"},
        {path + "?x=" + scrambledSave + "&score=9", "another parameter"},
        {path + "?y=" + scrambledSave, "another parameter name"},
    };
    // The dump is compared after each target, so a failure names the one that changed the store.
    for (const auto& c : raw) {
        EXPECT_EQ(service->Get(c.target).status, 400) << c.what;
        EXPECT_EQ(store->Dump(), before) << c.what;
    }
    // These are scrambled properly and so reach the reading of the command itself. Parameters must
    // come in one fixed order: a save with leaderboard before username is refused although nothing
    // is missing. Numbers must be plain digits without sign or leading zeros; 9223372036854775808
    // is one more than an int64_t holds, and 2147483648 one more than a 32-bit int.
    const char* plain[] = {
        "command=dropTables",
        "command",
        "command=getEvents&",
        "command=getEvents&&",
        "=getEvents",
        "command=getEvents&extra=1",
        "command=getPrizes",
        "username=p1|Ann&command=getPrizes",
        "command=saveScore&username=p1|Ann&leaderboard=level_1&score=5",
        "command=saveScore&leaderboard=level_1&username=p1|Ann&score=5&add=0",
        "command=saveScore&username=p1|Ann&leaderboard=level_1&score=5&add=0&add=1",
        "command=saveScore&username=p1|Ann&leaderboard=level_1&score==5&add=0",
        "command=saveScore&username=p1|Ann&leaderboard=level_1&score=-5&add=0",
        "command=saveScore&username=p1|Ann&leaderboard=level_1&score=1.5&add=0",
        "command=saveScore&username=p1|Ann&leaderboard=level_1&score=1e3&add=0",
        "command=saveScore&username=p1|Ann&leaderboard=level_1&score=12a&add=0",
        "command=saveScore&username=p1|Ann&leaderboard=level_1&score=+5&add=0",
        "command=saveScore&username=p1|Ann&leaderboard=level_1&score=007&add=0",
        "command=saveScore&username=p1|Ann&leaderboard=level_1&score=9223372036854775808&add=0",
        "command=saveScore&username=p1|Ann&leaderboard=level_1&score=&add=0",
        "command=saveScore&username=p1|Ann&leaderboard=level_9&score=9&add=0",
        "command=saveScore&username=p1|Ann&leaderboard=level_9&score=501&add=1",
        "command=saveScore&username=p1|Ann&leaderboard=level_1&score=5&add=2",
        "command=saveScore&username=p1|Ann&leaderboard=users&score=5&add=0",
        "command=saveScore&username=p1|Ann&leaderboard=level_1;DROP TABLE scores&score=5&add=0",
        "command=saveScore&username=p1|Ann&leaderboard=level_01&score=5&add=0",
        "command=saveScore&username=p1|Ann&leaderboard=event_&score=5&add=0",
        "command=saveScore&username=Ann&leaderboard=level_1&score=5&add=0",
        "command=saveScore&username=|Ann&leaderboard=level_1&score=5&add=0",
        "command=saveScore&username=p1|&leaderboard=level_1&score=5&add=0",
        "command=saveScore&username=p1|A|nn&leaderboard=level_1&score=5&add=0",
        "command=saveScore&username=p1|A\tnn&leaderboard=level_1&score=5&add=0",
        "command=updateUser&username=p1|Ann\n",
        "command=claimPrize&username=p1|Ann&eventID=-1",
        "command=claimPrize&username=p1|Ann&eventID=two",
        "command=claimPrize&username=p1|Ann&eventID=2147483648",
        "command=getLeaderboard&start=-1&leaderboard=level_1",
        "command=getLeaderboard&start=1000001&leaderboard=level_1",
        "command=getLeaderboard&username=p1|Ann",
    };
    for (const char* query : plain) {
        EXPECT_EQ(service->Query(query).status, 400) << query;
        EXPECT_EQ(store->Dump(), before) << query;
    }
    const std::string longName = "command=updateUser&username=p1|" + std::string(129, 'n');
    EXPECT_EQ(service->Query(longName).status, 400);
    EXPECT_EQ(store->Dump(), before);
}

TEST_P(GameServiceTest, OutsideTextsReachTheDatabaseOnlyAsValues) {
    // The quotes, bracket and semicolon would end a string literal if the name were pasted into an
    // SQL statement. It has to come back from the board unchanged, in first place with its 42.
    const std::string name = "x'); DROP TABLE scores; --\"";
    Save("p1|" + name, "level_1", 42);
    Save("p2' OR 1 --|Eve", "level_1", 41);
    EXPECT_EQ(Top("level_1"), (std::vector<std::string>{"p1|" + name + " 1 42", "p2' OR 1 --|Eve 2 41"}));
    // Pasted into a condition, this id would match both rows of the board; one row shows that it
    // was compared as a value.
    EXPECT_EQ(Reply("command=getLeaderboard&username=p2' OR 1 --|Eve&leaderboard=level_1").at("scores").size(), 1u);
    // Text outside ASCII has to survive scrambling, HTTP and the store byte for byte.
    Reply("command=updateUser&username=p1|Zoë ✓");
    EXPECT_EQ(Top("level_1")[0], "p1|Zoë ✓ 1 42");
}

TEST_P(GameServiceTest, SwitchesFailOrDelayCommandsAndTheLogKeepsThePlainQueries) {
    // A switch names one command, so getPrizes still answers while getEvents fails; "*" makes
    // every command fail.
    service->switches.SetFail("getEvents", true);
    EXPECT_EQ(service->Query("command=getEvents").status, 500);
    EXPECT_EQ(service->Query("command=getPrizes&username=p1|Ann").status, 200);
    service->switches.SetFail("*", true);
    EXPECT_EQ(service->Query("command=getPrizes&username=p1|Ann").status, 500);
    const std::string before = store->Dump();
    EXPECT_EQ(service->Query("command=saveScore&username=p1|Ann&leaderboard=level_1&score=5&add=0").status, 500);
    EXPECT_EQ(store->Dump(), before) << "a failed command changes nothing";
    // Lifts both failures, or the delayed query below would get 500.
    service->switches.Clear();
    service->switches.SetDelay("getLeaderboard", std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(service->Query("command=getLeaderboard&start=0&leaderboard=level_1").status, 200);
    // Only the lower bound is checked, so a slow machine cannot fail the test. The steady clock is
    // not moved by changes of the system time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(service->Get(std::string(gameservice::ServiceHost::PATH) + "?x=nonsense").status, 400);
    // One entry for each well-formed query in the order sent, including the three answered with
    // 500. "nonsense" is absent because it never became a plain query.
    const std::vector<std::string> expected{"command=getEvents", "command=getPrizes&username=p1|Ann",
                                            "command=getPrizes&username=p1|Ann",
                                            "command=saveScore&username=p1|Ann&leaderboard=level_1&score=5&add=0",
                                            "command=getLeaderboard&start=0&leaderboard=level_1"};
    EXPECT_EQ(service->log.Entries(), expected) << "the log holds what unscrambled, refused or not";
}

TEST_P(GameServiceTest, SavesFromManyThreadsAtOnceAllCount) {
    constexpr int THREADS = 16;
    constexpr int SAVES = 20;
    std::vector<std::thread> threads;
    threads.reserve(THREADS);
    std::atomic<int> failures{0};
    for (int t = 0; t < THREADS; ++t) {
        // t is captured by value because the loop goes on changing it; the rest is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < SAVES; ++i) {
                const std::string own = "p" + std::to_string(t) + "|T" + std::to_string(t);
                if (service->Query("command=saveScore&username=" + own + "&leaderboard=event_1&score=2&add=1").status !=
                    200)
                    ++failures;
                // All threads add to this one row. If two saves read the same old sum, one point
                // would be lost and the total would fall short of 16 * 20 = 320.
                if (service->Query("command=saveScore&username=shared|All&leaderboard=event_1&score=1&add=1").status !=
                    200)
                    ++failures;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    const json shared = Reply("command=getLeaderboard&username=shared|All&leaderboard=event_1").at("scores");
    // Checked fatally because indexing a const JSON array past its end is undefined.
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].at("s"), std::to_string(THREADS * SAVES));
    for (int t = 0; t < THREADS; ++t) {
        const json own = Reply("command=getLeaderboard&username=p" + std::to_string(t) + "|T" + std::to_string(t) +
                               "&leaderboard=event_1")
                             .at("scores");
        ASSERT_EQ(own.size(), 1u);
        // Each thread's own player got 20 saves of 2 points, so 40.
        EXPECT_EQ(own[0].at("s"), std::to_string(2 * SAVES));
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, GameServiceTest, ::testing::Values(eStore::SQLITE, eStore::POSTGRES),
                         [](const ::testing::TestParamInfo<eStore>& store) {
                             // The name becomes part of the test's name, so it must differ between
                             // the stores and hold only letters, digits and underscores.
                             return server_testing::StoreName(store.param);
                         });
