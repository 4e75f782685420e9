/*
 * Runs event and prize polling against a seeded service and checks the results as polls succeed,
 * fail, repeat or never start. A test that needs answers starts the service, boots the game, steps
 * it until the poll states settle, then reads the controller's static getters and the queries the
 * service logged. Long waits are stepped through on the game's clock. Rankings need neither game
 * nor service, and the end texts need only a booted game.
 */
#include "tests/progress/WebClientTestSupport.h"

#include "framework/localisation/LocalisationFacade.h"
#include "framework/services/GameClock.h"

#include <algorithm>

using GameDefines::eEventRanking;
using eEventsState = ControllerEvents::eEventsState;
using ePrizesState = ControllerEvents::ePrizesState;

namespace {

// The endsIn values are seconds from now, negative for an event already over. Event 2 finds its
// scores through the board name event_2, where p1|Ann, the player of these tests, is second of
// three: that gives the prize row "2 2 3 0".
constexpr const char* EVENTS_SEED = R"({
  "events": [{"id": 1, "title": "Running Cup", "type": 2, "endsIn": 3600},
             {"id": 2, "title": "Ended Cup", "type": 0, "endsIn": -60}],
  "boards": [{"name": "event_2", "scores": [{"username": "p0|Zed", "score": 900}, {"username": "p1|Ann", "score": 300},
                                            {"username": "p2|Bob", "score": 200}]}]
})";

size_t Count(const std::vector<std::string>& queries, const std::string& query) {
    return static_cast<size_t>(std::count(queries.begin(), queries.end(), query));
}

// Events and prizes are polled with separate states, so waiting for one alone could read the other
// before its answer is in.
bool Polled() {
    return ControllerEvents::_pEventsState() == eEventsState::SUCCESS &&
           ControllerEvents::_pPrizeState() == ePrizesState::SUCCESS;
}

}  // namespace

TEST_F(WebClientTest, EventsAndPrizesAsTheServiceListsThem) {
    const struct {
        const char* what;
        const char* seed;
        std::vector<std::string> events;  // "id title type ended claimable"
        std::vector<std::string> prizes;  // "id position total claimed"
    } cases[] = {
        {"no events", "{}", {}, {}},
        {"events running and ended, a prize waiting",
         EVENTS_SEED,
         {"1 Running Cup 2 0 0", "2 Ended Cup 0 1 1"},
         {"2 2 3 0"}},
        {"an ended event without prizes",
         R"({"events": [{"id": 4, "title": "Over", "type": 1, "endsIn": -5, "claimable": false}],
             "boards": [{"name": "event_4", "scores": [{"username": "p1|Ann", "score": 1}]}]})",
         {"4 Over 1 1 0"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The service's database outlives a run of it, so without this the data of the case before
        // could still be there for the next seed.
        std::filesystem::remove(_folder / "service.db");
        StartService(c.seed);
        StartGame();
        ASSERT_TRUE(StepUntil(Polled));
        std::vector<std::string> events;
        for (const auto& event : *ControllerEvents::_pEvents())
            events.push_back(std::to_string(event->_id) + " " + event->_title + " " + std::to_string(event->_type) +
                             " " + std::to_string(event->_ended) + " " + std::to_string(event->_claimable));
        EXPECT_EQ(events, c.events);
        std::vector<std::string> prizes;
        for (const auto& [id, prize] : *ControllerEvents::_pPrizes())
            prizes.push_back(std::to_string(id) + " " + std::to_string(prize->_position) + " " +
                             std::to_string(prize->_total) + " " + std::to_string(prize->_claimed));
        EXPECT_EQ(prizes, c.prizes);
        _engine.reset();
        StopService();
    }
}

TEST_F(WebClientTest, EndTimesComeInUtcAndRunningEventsEndOnTheGamesClock) {
    // 258900 seconds are 71 hours and 55 minutes, five minutes short of the three days after which
    // an ended event is dropped.
    StartService(R"({"events": [{"id": 1, "title": "Soon", "type": 0, "endsIn": 30},
                                {"id": 2, "title": "Old", "type": 0, "endsIn": -258900}]})");
    StartGame();
    ASSERT_TRUE(StepUntil(Polled));
    const auto soon = ControllerEvents::FindEvent(1);
    ASSERT_TRUE(soon);
    EXPECT_EQ(soon->_endTime.Kind(), engine::DateTimeKind::Utc);
    const engine::TimeSpan left = soon->_endTime - BraskEngine::GameClock::Now();
    EXPECT_GT(left.TotalSeconds(), 20);
    EXPECT_LE(left.TotalSeconds(), 31);
    EXPECT_FALSE(soon->_ended);
    EXPECT_EQ(ControllerEvents::EventEndsString(*soon).rfind("Ends in ", 0), 0u);
    StepGameSeconds(left.TotalSeconds() + 1.0, 0.25);
    EXPECT_TRUE(soon->_ended) << "marked ended within a second of its end";
    EXPECT_FALSE(soon->_claimable) << "claimable comes from the service only";
    ASSERT_TRUE(ControllerEvents::FindEvent(2)) << "2 days and 23 hours after its end an event is still listed";
    // The earlier step of about half a minute kept event 2 inside its three days; 300 more seconds
    // bring it past 259200.
    StepGameSeconds(300, 1.0);
    EXPECT_FALSE(ControllerEvents::FindEvent(2)) << "three days after its end it is gone";
}

TEST_F(WebClientTest, PollsAreRepeatedAfterTenMinutesAndFailuresAfterFiveSeconds) {
    StartService(EVENTS_SEED);
    StartGame();
    ASSERT_TRUE(StepUntil(Polled));
    EXPECT_EQ(Count(Queries(), "command=getEvents"), 1u);
    StepGameSeconds(590, 1.0);
    EXPECT_EQ(Count(Queries(), "command=getEvents"), 1u);
    StepGameSeconds(15, 1.0);
    ASSERT_TRUE(StepUntil([&] { return Count(Queries(), "command=getEvents") == 2; }));
    ASSERT_TRUE(StepUntil([&] { return Count(Queries(), "command=getPrizes&username=p1|Ann") == 2; }));

    StopService();
    const auto state = [] { return ControllerEvents::_pEventsState(); };
    StepGameSeconds(601, 1.0);
    ASSERT_TRUE(StepUntil([&] { return state() == eEventsState::ERROR; })) << "the service is down";
    ASSERT_EQ(ControllerEvents::_pEvents()->size(), 2u) << "the events read before stay";
    // The next attempt comes 5 seconds after a failure.
    ASSERT_TRUE(StepUntil([&] { return state() != eEventsState::ERROR; }, 15, 0.25));
    // The state leaves ERROR when the next attempt starts and returns to it when that fails.
    // Waiting for this fresh failure lets the count below begin at the start of a five-second
    // pause instead of somewhere inside one.
    ASSERT_TRUE(StepUntil([&] { return state() == eEventsState::ERROR; }, 15, 0.25));
    double waited = 0;
    while (state() == eEventsState::ERROR && waited < 20) {
        Engine().Step(0.25);
        waited += 0.25;
    }
    EXPECT_NEAR(waited, 5.0, 0.3);
    StartService(EVENTS_SEED);
    ASSERT_TRUE(StepUntil([&] { return state() == eEventsState::SUCCESS; }, 15, 0.25)) << "back when the service is";
}

TEST_F(WebClientTest, OfflineNothingIsAsked) {
    StartService(EVENTS_SEED);
    const struct {
        const char* what;
        std::string userName;
        bool loggedIn;
    } cases[] = {{"nobody logged in", "Ann", false}, {"no user name", "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame(c.userName, c.loggedIn);
        StepGameSeconds(20, 0.5);
        EXPECT_EQ(ControllerEvents::_pEventsState(), eEventsState::WAIT_LOGGED_IN);
        EXPECT_EQ(ControllerEvents::_pPrizeState(), ePrizesState::WAIT_LOGGED_IN);
        _engine.reset();
    }
    // The service was up through both runs, so an empty log means nothing was sent, not that
    // sending failed.
    EXPECT_TRUE(Queries().empty());
}

TEST_F(WebClientTest, AClaimStaysClaimedAndALostClaimIsSentAgainUntilTheServiceHasIt) {
    // The option makes the service fail claims while it still logs the query, which is how the
    // test sees one go out and get lost.
    StartService(EVENTS_SEED, {"--fail", "claimPrize"});
    StartGame();
    ASSERT_TRUE(StepUntil(Polled));
    ControllerEvents::_pInstance()->ClaimPrize(7, "p1|Ann");
    ControllerEvents::_pInstance()->ClaimPrize(2, "p1|Ann");
    EXPECT_TRUE(ControllerEvents::_pPrizes()->at(2)->_claimed);
    ASSERT_TRUE(StepUntil([&] { return Count(Queries(), "command=claimPrize&username=p1|Ann&eventID=2") == 1; }));
    EXPECT_EQ(Count(Queries(), "command=claimPrize&username=p1|Ann&eventID=7"), 0u) << "no prize, nothing sent";
    // The service lists the prize with c as 9 while it waits and as 0 once the claim is stored.
    EXPECT_NE(Ask("command=getPrizes&username=p1|Ann").find(R"("c":"9")"), std::string::npos) << "the claim was lost";

    StartService(EVENTS_SEED);  // the service is back, with its database
    // The next poll still lists prize 2 as waiting, which makes the controller send the claim a
    // second time while keeping its own flag set.
    StepGameSeconds(601, 1.0);
    ASSERT_TRUE(StepUntil([&] { return Count(Queries(), "command=claimPrize&username=p1|Ann&eventID=2") == 2; }));
    EXPECT_TRUE(ControllerEvents::_pPrizes()->at(2)->_claimed)
        << "the poll that still listed it waiting changed nothing";
    // A logged query shows that the claim arrived, not that it was stored, so the stored state is
    // awaited on its own.
    ASSERT_TRUE(
        StepUntil([&] { return Ask("command=getPrizes&username=p1|Ann").find(R"("c":"0")") != std::string::npos; }));

    StepGameSeconds(601, 1.0);
    ASSERT_TRUE(StepUntil([&] { return Count(Queries(), "command=getPrizes&username=p1|Ann") >= 3; }));
    StepGameSeconds(1, 0.5);
    EXPECT_EQ(Count(Queries(), "command=claimPrize&username=p1|Ann&eventID=2"), 2u) << "settled: not sent again";
    EXPECT_TRUE(ControllerEvents::_pPrizes()->at(2)->_claimed);
}

TEST_F(WebClientTest, AValueHoldingAnAmpersandOrEqualsIsNeverSent) {
    StartService(EVENTS_SEED);
    StartGame("A=B");
    // The events query carries no user name and succeeds; the prizes query needs one and ends in
    // ERROR. Polled() would therefore never become true here.
    ASSERT_TRUE(StepUntil([] { return ControllerEvents::_pEventsState() == eEventsState::SUCCESS; }));
    ASSERT_TRUE(StepUntil([] { return ControllerEvents::_pPrizeState() == ePrizesState::ERROR; }));
    for (const std::string& query : Queries()) EXPECT_EQ(query.find("username"), std::string::npos) << query;
}

// Places 1 to 3 of 100 earn cups. From there the share decides, with each limit included: up to 5
// percent platinum, 10 gold, 25 silver, 50 bronze. So 4 of 10, at 40 percent, is bronze and 6 of
// 10 is unranked. A place of zero or below gets a platinum badge, not a cup, and a total of 0 is
// accepted.
TEST(ControllerEventsRanking, PlacesGiveCupsAndBadgesByShareOfTheTotal) {
    const struct {
        int position;
        int total;
        eEventRanking ranking;
    } cases[] = {
        {1, 100, eEventRanking::GOLD_CUP},       {2, 100, eEventRanking::SILVER_CUP},
        {3, 100, eEventRanking::BRONZE_CUP},     {4, 100, eEventRanking::PLATINUM_BADGE},
        {5, 100, eEventRanking::PLATINUM_BADGE}, {6, 100, eEventRanking::GOLD_BADGE},
        {10, 100, eEventRanking::GOLD_BADGE},    {11, 100, eEventRanking::SILVER_BADGE},
        {25, 100, eEventRanking::SILVER_BADGE},  {26, 100, eEventRanking::BRONZE_BADGE},
        {50, 100, eEventRanking::BRONZE_BADGE},  {51, 100, eEventRanking::UNRANKED},
        {4, 10, eEventRanking::BRONZE_BADGE},    {6, 10, eEventRanking::UNRANKED},
        {0, 0, eEventRanking::PLATINUM_BADGE},   {-3, 5, eEventRanking::PLATINUM_BADGE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ControllerEvents::GetRanking(c.position, c.total), c.ranking) << c.position << " of " << c.total;
}

// The largest unit that fits at least once is used and its count rounded down: 29 hours read as 1
// day, 150 minutes as 2 hours, 200 seconds as 3 minutes. A count of 1 has a key of its own.
TEST_F(WebClientTest, EndTextsCountWhatHasPassed) {
    StartGame();
    const engine::DateTime now = BraskEngine::GameClock::Now();
    const struct {
        engine::TimeSpan ago;
        const char* key;
        int count;
    } cases[] = {
        {engine::TimeSpan::FromHours(29), "EVENT_ENDED_DAYAGO", 1},
        {engine::TimeSpan::FromDays(2.5), "EVENT_ENDED_DAYSAGO", 2},
        {engine::TimeSpan::FromMinutes(61), "EVENT_ENDED_HOURAGO", 1},
        {engine::TimeSpan::FromMinutes(150), "EVENT_ENDED_HOURSAGO", 2},
        {engine::TimeSpan::FromSeconds(61), "EVENT_ENDED_MINUTEAGO", 1},
        {engine::TimeSpan::FromSeconds(200), "EVENT_ENDED_MINUTESAGO", 3},
        {engine::TimeSpan::FromSeconds(1), "EVENT_ENDED_SECOND_AGO", 1},
        {engine::TimeSpan::FromSeconds(9), "EVENT_ENDED_SECONDSAGO", 9},
    };
    for (const auto& c : cases) {
        CurrentEventData event;
        event._ended = true;
        event._endTime = now - c.ago;
        // A missing key turns into an empty text, which the check for [A] reports by name before
        // replace() could be given npos.
        std::string expected = BraskEngine::LocalisationFacade::Instance().GetString(c.key).value_or("");
        ASSERT_NE(expected.find("[A]"), std::string::npos) << c.key;
        expected.replace(expected.find("[A]"), 3, std::to_string(c.count));
        EXPECT_EQ(ControllerEvents::EventEndsString(event), expected) << c.key;
    }
}
