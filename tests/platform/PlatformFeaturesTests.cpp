/*
 * Drives leaderboards, stats and achievements through their static APIs against the emulated Java
 * SDK and compares each answer as one line of text. Most cases are rows of a table: an optional
 * script prepares the SDK, a request is sent, and its answer is awaited on the main thread and
 * described. Rows share one phone and run in order, so later rows build on what earlier ones
 * stored. Separate tests cover answers that are held back, the list of supported features, and a
 * phone whose SDK class is absent.
 */
#include "platform/achievements/Achievements.h"
#include "platform/leaderboards/Leaderboards.h"
#include "platform/sdk/SdkProvider.h"
#include "platform/stats/Stats.h"

#include "tests/platform/EmulatedPhone.h"
#include "tests/platform/FeatureAnswers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Kavenor;
using Emulation::KvHalvoSdkStandIn;
using Emulation::PlatformServices;
using platform_testing::AnsweredOnMainThread;
using platform_testing::Describe;
using platform_testing::EmulatedPhone;

// The platform's leaderboards, stats and achievements on the emulated phone, asked through the SDK's
// static APIs: the request goes to the Java SDK, its answer comes on the Java thread, is converted there
// and reaches the game on the main thread.
class PlatformFeaturesTests : public ::testing::Test {
protected:
    // The features need a logged-in profile, so every test begins after start-up. EXPECT is used
    // because ASSERT returns from the function, which a constructor does not allow.
    PlatformFeaturesTests() {
        EXPECT_TRUE(_phone.StepUntil([this] { return _phone.StartUpFinished(); }));
        _sdk = _phone.Sdk();
    }

    // One case: script may be empty, ask sends the request and waits for its answer, and expected
    // is the text Describe makes of it.
    struct Row {
        const char* name;
        std::function<void(KvHalvoSdkStandIn&)> script;
        std::function<std::string(engine::Engine&)> ask;
        std::string expected;
    };
    // Runs the rows in order on the same SDK. Boards, stats and unlocks carry over from row to
    // row, so moving a row can change what later ones expect.
    void Check(const std::vector<Row>& rows) {
        ASSERT_NE(_sdk, nullptr);
        for (const Row& row : rows) {
            if (row.script) row.script(*_sdk);
            EXPECT_EQ(row.ask(_phone.Engine()), row.expected) << row.name;
            // Scripts may log out or switch the player; logging A in again gives the next row a
            // known profile.
            _sdk->LogIn("A");
        }
    }
    // Wraps a request without sending it. It goes out when the row is run, after the row's script,
    // so an injected status or a logout is already in effect.
    template <class Request>
    static std::function<std::string(engine::Engine&)> Ask(Request request) {
        return [request](engine::Engine& engine) { return Describe(AnsweredOnMainThread(engine, request())); };
    }
    // The name is the SDK method the status is meant for. It does not stick: in the stats table
    // getAggregatedStat gets 2001 in one row and answers Ok again in the last.
    static std::function<void(KvHalvoSdkStandIn&)> Inject(const char* method, int32_t status) {
        return [method, status](KvHalvoSdkStandIn& sdk) { sdk.InjectStatus(method, status); };
    }
    static void LogOut(KvHalvoSdkStandIn& sdk) { sdk.LogOut(); }

    // The folder is declared before the phone because the phone's initialiser uses its path; it is
    // also destroyed after the phone.
    testing_support::TempFolder _folder;
    EmulatedPhone _phone{_folder.Path()};
    KvHalvoSdkStandIn* _sdk = nullptr;
};

// Besides the normal pages, this covers failures decided by the platform's data, by the profile
// and by injected statuses. A status number the game has no name for, 4242, is passed on as the
// number and not turned into another error.
TEST_F(PlatformFeaturesTests, LeaderboardAnswersReachTheGameOnTheMainThread) {
    PlatformServices& services = _sdk->Services();
    services.AddLeaderboardEntry("weekly", {"player-a", "Ann"}, 50);
    services.AddLeaderboardEntry("weekly", {"player-b", "Bob"}, 70);
    services.AddLeaderboardEntry("weekly", {"player-c", "Cleo"}, 50);
    // Shared by the success, logged-out and network-error rows, so that only the script differs
    // between them.
    const auto top = [] { return Leaderboards::GetTopEntries("weekly", 2); };
    // With scores 70, 50 and 50 the order is Bob, Ann, Cleo. The first number after the name
    // counts places, and the second is shared by equal scores, hence Ann #2/2 and Cleo #3/2.
    // Cursors are zero-based: the top two span at:0 to at:1, and the page after at:1 starts with
    // Cleo at at:2. The words at the end tell on which sides more entries follow.
    Check({
        {"the top two", {}, Ask(top), "Ok [Bob #1/1 70, Ann #2/2 50] at:0..at:1 after"},
        {"the page after",
         {},
         Ask([] { return Leaderboards::GetMoreEntries("weekly", 2, "at:1", FetchDirection::After); }),
         "Ok [Cleo #3/2 50] at:2..at:2 before"},
        {"the page before",
         {},
         Ask([] { return Leaderboards::GetMoreEntries("weekly", 5, "at:2", FetchDirection::Before); }),
         "Ok [Bob #1/1 70, Ann #2/2 50] at:0..at:1 after"},
        {"around the player",
         {},
         Ask([] { return Leaderboards::GetEntriesAroundCurrentPlayer("weekly", 1); }),
         "Ok [Ann #2/2 50] at:1..at:1 before after"},
        {"the player's entry", {}, Ask([] { return Leaderboards::GetCurrentPlayerEntry("weekly"); }), "Ok Ann #2/2 50"},
        {"the board's info", {}, Ask([] { return Leaderboards::GetLeaderboardInfo("weekly"); }), "Ok weekly 3"},
        {"an unknown board",
         {},
         Ask([] { return Leaderboards::GetTopEntries("daily", 2); }),
         "ErrorUnknownLeaderboard no page"},
        {"an unknown board's info",
         {},
         Ask([] { return Leaderboards::GetLeaderboardInfo("daily"); }),
         "ErrorUnknownLeaderboard no info"},
        {"a player not on the board",
         [](KvHalvoSdkStandIn& sdk) {
             // Dee gets a profile but no score, so the board is known and only the entry is
             // missing. Being logged in matters too, since without a profile the error would be a
             // different one.
             sdk.AddProfile({"D", "player-d", "Dee", "t", "en", "GB", {}});
             sdk.LogIn("D");
         },
         Ask([] { return Leaderboards::GetCurrentPlayerEntry("weekly"); }), "ErrorEntryNotFound no entry"},
        {"nobody logged in", LogOut, Ask(top), "ErrorUserProfileNotSelected no page"},
        {"a network error", Inject("getTopEntries", 1003), Ask(top), "ErrorNetwork no page"},
        {"timed out on the platform", Inject("getCurrentPlayerEntry", 1011),
         Ask([] { return Leaderboards::GetCurrentPlayerEntry("weekly"); }), "ErrorTimedOut no entry"},
        {"a status outside the table", Inject("getLeaderboardInfo", 4242),
         Ask([] { return Leaderboards::GetLeaderboardInfo("weekly"); }), "4242 no info"},
        {"a bad cursor",
         {},
         Ask([] { return Leaderboards::GetMoreEntries("weekly", 2, "x", FetchDirection::After); }),
         "ErrorValidation no page"},
    });
}

TEST_F(PlatformFeaturesTests, StatsAnswersReachTheGameOnTheMainThread) {
    // Returns a ready-made request for a given value of the "hands" stat, sent for whoever is
    // logged in when the row runs.
    const auto submit = [](int64_t value) {
        return Ask([value] { return Stats::SubmitStatNow(Stats::StatItem("hands", value)); });
    };
    const auto aggregate = Ask([] { return Stats::GetAggregatedStat("hands"); });
    // The aggregate adds up one value per player. A submits 3; B adds 4, making 7; A's 5 then
    // replaces the 3, making 9. The refused 6 and 1 leave it at 9. A failed submission still
    // reports the value that was sent, but no aggregate.
    Check({
        {"a stat never submitted", {}, aggregate, "ErrorUnknownStat aggregate none"},
        {"submitted now", {}, submit(3), "Ok submitted hands=3, aggregate hands=3"},
        {"another player's value without an answer",
         [](KvHalvoSdkStandIn& sdk) {
             // Switches to B first so that the 4 counts for another player. SubmitStat gives no
             // answer to wait for, yet the aggregate asked for right after it already contains the
             // value.
             sdk.LogIn("B");
             Stats::SubmitStat(Stats::StatItem("hands", 4));
         },
         aggregate, "Ok aggregate hands=7"},
        {"the player's value replaced", {}, submit(5), "Ok submitted hands=5, aggregate hands=9"},
        {"a network error keeps the submitted value", Inject("submitStatNow", 1003), submit(6),
         "ErrorNetwork submitted hands=6, aggregate none"},
        {"an archived stat", Inject("getAggregatedStat", 2001), aggregate, "ErrorArchivedStat aggregate none"},
        {"nobody logged in", LogOut, submit(1), "ErrorUserProfileNotSelected submitted hands=1, aggregate none"},
        {"the aggregate is unchanged by refused submissions", {}, aggregate, "Ok aggregate hands=9"},
    });
}

TEST_F(PlatformFeaturesTests, AchievementAnswersReachTheGameOnTheMainThread) {
    _sdk->Services().DefineAchievement("first-flush");
    _sdk->Services().DefineAchievement("royal");
    const auto list = Ask([] { return Achievements::GetAchievements(); });
    const auto unlock = [](const char* name) { return Ask([name] { return Achievements::UnlockAchievement(name); }); };
    // The list keeps the order of definition, and unlocks belong to a player: after A unlocks
    // first-flush, B still sees both locked.
    Check({
        {"all locked", {}, list, "Ok [first-flush locked, royal locked]"},
        {"an unlock", {}, unlock("first-flush"), "Ok first-flush unlocked"},
        {"the list after it", {}, list, "Ok [first-flush unlocked, royal locked]"},
        {"another player's list", [](KvHalvoSdkStandIn& sdk) { sdk.LogIn("B"); }, list,
         "Ok [first-flush locked, royal locked]"},
        {"an unknown achievement", {}, unlock("none-such"), "ErrorUnknownAchievement none"},
        {"unavailable", Inject("getAchievements", 1012), list, "ErrorUnavailable no list"},
        {"interrupted by a switch", Inject("unlockAchievement", 1006), unlock("royal"),
         "ErrorInterruptedByProfileSwitch none"},
        {"nobody logged in", LogOut, list, "ErrorUserProfileNotSelected no list"},
    });
    Achievements::ShowAchievementsPanel();
    EXPECT_EQ(_sdk->Services()._pPanelShows(), 1);
}

// A request the platform does not answer leaves its task waiting and nothing else: the frames go on, and
// an answer that comes later still reaches the game once, on the main thread.
TEST_F(PlatformFeaturesTests, AnAnswerThePlatformHoldsBackArrivesOnlyWhenItComes) {
    _sdk->Services().AddLeaderboardEntry("weekly", {"player-a", "Ann"}, 50);
    // From here on the SDK keeps its answers back, so the three requests below are sent but stay
    // open.
    _sdk->HoldAnswers(true);
    const Task<LeaderboardEntryResult> entry = Leaderboards::GetCurrentPlayerEntry("weekly");
    const Task<Stats::SubmitStatResult> stat = Stats::SubmitStatNow(Stats::StatItem("hands", 2));
    const Task<AchievementsResult> achievements = Achievements::GetAchievements();
    // Waits just 300 ms, because no answer is expected. Giving up does not use up the task: the
    // same entry is awaited again after the release.
    EXPECT_EQ(Describe(AnsweredOnMainThread(_phone.Engine(), entry, std::chrono::milliseconds(300))), "no answer");
    EXPECT_EQ(_sdk->_pHeldAnswerCount(), 3U);
    EXPECT_FALSE(stat.IsCompleted());
    _sdk->ReleaseHeldAnswers();
    EXPECT_EQ(Describe(AnsweredOnMainThread(_phone.Engine(), entry)), "Ok Ann #1/1 50");
    EXPECT_EQ(Describe(AnsweredOnMainThread(_phone.Engine(), stat)), "Ok submitted hands=2, aggregate hands=2");
    // This test defines no achievements, so the right answer is Ok with an empty list, not an
    // error.
    EXPECT_EQ(Describe(AnsweredOnMainThread(_phone.Engine(), achievements)), "Ok []");
}

TEST_F(PlatformFeaturesTests, OnTheDeviceEveryFeatureButTheSecondScreenIsSupported) {
    SdkApi& sdk = *SdkProvider::GetSdk();
    // Covers the values 0 to 7. The second screen controller and 7 are expected to be unsupported,
    // the others supported.
    for (int feature = 0; feature <= 7; ++feature) {
        EXPECT_EQ(sdk.IsFeatureSupported(static_cast<Feature>(feature)),
                  feature != static_cast<int>(Feature::SecondScreenInputController) && feature != 7)
            << feature;
    }
}

// Does not use the fixture above, whose constructor expects start-up to finish; without the SDK
// class it does not.
TEST(PlatformFeaturesWithoutTheJavaSdkTests, EveryRequestFailsAtTheCallAndNoAnswerComes) {
    testing_support::TempFolder folder;
    EmulatedPhone phone(folder.Path(), EmulatedPhone::Options{.removeSdkClass = true});
    phone.Settle();
    // The exception leaves the call itself, so the caller gets no task and has nothing to wait
    // for. That holds for calls without an answer as well, such as SubmitStat and
    // ShowAchievementsPanel.
    EXPECT_THROW(Leaderboards::GetTopEntries("weekly", 2), engine::JavaBridgeError);
    EXPECT_THROW(Leaderboards::GetLeaderboardInfo("weekly"), engine::JavaBridgeError);
    EXPECT_THROW(Stats::SubmitStat(Stats::StatItem("hands", 1)), engine::JavaBridgeError);
    EXPECT_THROW(Stats::GetAggregatedStat("hands"), engine::JavaBridgeError);
    EXPECT_THROW(Achievements::UnlockAchievement("royal"), engine::JavaBridgeError);
    EXPECT_THROW(Achievements::ShowAchievementsPanel(), engine::JavaBridgeError);
}

}  // namespace
