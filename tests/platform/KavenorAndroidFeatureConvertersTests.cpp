/*
 * Checks how Java answer objects for leaderboards, stats and achievements become the platform's
 * result records. The fixture's builders make records and lists in an emulated Java machine that
 * serves as the bridge's host. The tests pass them to the static converters, mostly in tables, and
 * compare the Describe text of the result; some also count log lines. The last test goes through
 * the callback proxies instead and checks how they complete their tasks.
 */
#include "platform/android/KavenorAndroidAchievementsApi.h"
#include "platform/android/KavenorAndroidLeaderboardsApi.h"
#include "platform/android/KavenorAndroidStatsApi.h"
#include "platform/emulation/EmulatedJavaVm.h"

#include "engine/core/Log.h"
#include "engine/runtime/JavaBridge.h"
#include "tests/platform/FeatureAnswers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Kavenor;
using Emulation::EmulatedJavaVm;
using Emulation::JavaList;
using Emulation::JavaRecord;
using engine::JavaObject;
using engine::JavaValue;
using platform_testing::Describe;

// The Java answers of the platform's leaderboards, stats and achievements, built as answer objects of
// the emulated Java side and converted as the device's callback proxies convert them.
class KavenorAndroidFeatureConvertersTests : public ::testing::Test {
protected:
    // Installed for one test at a time: the destructor clears the host, so no later test sees this
    // machine.
    KavenorAndroidFeatureConvertersTests() { engine::JavaBridge::InstallHost(_vm); }
    ~KavenorAndroidFeatureConvertersTests() override { engine::JavaBridge::InstallHost(nullptr); }

    // One class name serves every kind of answer, so the tests tell answers apart by their fields
    // alone.
    JavaObject Object(JavaRecord::Values fields) {
        return _vm->Add(std::make_shared<JavaRecord>("Answer", std::move(fields)));
    }
    JavaObject List(std::vector<JavaValue> items) { return _vm->Add(std::make_shared<JavaList>(std::move(items))); }
    // A field set to this is present but null, unlike a field left out of the record.
    static JavaValue Null() { return JavaObject{}; }
    JavaObject EntryOf(int32_t position, int32_t rank, int64_t score, JavaValue handle, JavaRecord::Values extra = {}) {
        // merge leaves keys that extra already holds untouched, so a caller can add fields such as
        // a status and can also override a default. The player id follows from the position:
        // position 4 gives "p4".
        extra.merge(JavaRecord::Values{{"position", position},
                                       {"rank", rank},
                                       {"score", score},
                                       {"playerId", std::string("p") + std::to_string(position)},
                                       {"handle", std::move(handle)}});
        return Object(std::move(extra));
    }
    // Only the start cursor and the list vary, since a null in either one costs the whole page.
    // The other fields are fixed, which is why the good pages below end in "s..e after".
    JavaRecord::Values Page(JavaValue startCursor, JavaValue entries) {
        return {{"status", 0},
                {"startCursor", std::move(startCursor)},
                {"endCursor", std::string("e")},
                {"hasMoreBeforeStart", false},
                {"hasMoreAfterEnd", true},
                {"entries", std::move(entries)}};
    }
    // One record feeds both stat converters; the single name goes with the submitted and the
    // aggregated value alike.
    JavaObject Stat(int32_t status, int64_t submitted, int64_t aggregated) {
        return Object({{"status", status},
                       {"statName", std::string("hands")},
                       {"submittedStatValue", submitted},
                       {"aggregatedStatValue", aggregated}});
    }
    JavaObject AchievementOf(const std::string& name, bool locked) {
        return Object({{"name", name}, {"isLocked", locked}});
    }

    // Declared before _vm, so logging is captured from before the machine exists until after it is
    // gone. The counts in a test therefore cover everything logged so far in that test.
    engine::LogCapture _log;
    std::shared_ptr<EmulatedJavaVm> _vm = std::make_shared<EmulatedJavaVm>();
};

TEST_F(KavenorAndroidFeatureConvertersTests, LeaderboardAnswersKeepWhatTheyHoldAndNothingMore) {
    struct Row {
        const char* name;
        JavaObject answer;
        std::string expected;
    };
    // In the first row the second entry has position 2, rank 1, score 90 and an empty handle,
    // which reads "? #2/1 90"; the null between the entries leaves no gap. A page without its
    // cursor or list keeps the status Ok and has no page, so callers must test the page and not
    // just the status. An empty list is still a page.
    const std::vector<Row> rows{
        {"a page, its null item skipped",
         Object(Page(std::string("s"),
                     List({EntryOf(1, 1, 90, std::string("Ann")), Null(), EntryOf(2, 1, 90, std::string(""))}))),
         "Ok [Ann #1/1 90, ? #2/1 90] s..e after"},
        {"an empty page", Object(Page(std::string("s"), List({}))), "Ok [] s..e after"},
        {"no start cursor", Object(Page(Null(), List({EntryOf(1, 1, 5, std::string("Ann"))}))), "Ok no page"},
        {"no list", Object(Page(std::string("s"), Null())), "Ok no page"},
        {"an unknown board", Object({{"status", 1001}}), "ErrorUnknownLeaderboard no page"},
        {"a status outside the table", Object({{"status", 4242}}), "4242 no page"},
        {"a null answer", JavaObject{}, "ErrorUnknown no page"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Describe(KavenorAndroidLeaderboardsApi::ToLeaderboardEntriesResult(row.answer)), row.expected)
            << row.name;
    }
    // Only the first row's list has more than one item, and its item 1 is the null one, so exactly
    // one such line is expected.
    EXPECT_EQ(_log.Count("[1]"), 1U) << "each item of the list is logged by its index, the null one too";
}

TEST_F(KavenorAndroidFeatureConvertersTests, AnEntryAnswerIsTheEntryAndAnEmptyHandleBecomesNone) {
    // A single entry's answer holds the status next to the entry's own fields in one object, so
    // the status is passed in as an extra field.
    const LeaderboardEntryResult named =
        KavenorAndroidLeaderboardsApi::ToLeaderboardEntryResult(EntryOf(4, 3, 70, std::string("Bob"), {{"status", 0}}));
    EXPECT_EQ(Describe(named), "Ok Bob #4/3 70");
    EXPECT_EQ(named.entry->playerIdentity.playerId, "p4");
    // An empty text and a null must both end as no handle, while the rest of the entry, here the
    // player id, survives.
    for (const JavaValue& handle : {JavaValue{std::string()}, Null()}) {
        const LeaderboardEntryResult unnamed =
            KavenorAndroidLeaderboardsApi::ToLeaderboardEntryResult(EntryOf(4, 3, 70, handle, {{"status", 0}}));
        ASSERT_TRUE(unnamed.entry.has_value());
        EXPECT_FALSE(unnamed.entry->playerIdentity.handle.has_value());
        EXPECT_EQ(unnamed.entry->playerIdentity.playerId, "p4");
    }
    EXPECT_EQ(Describe(KavenorAndroidLeaderboardsApi::ToLeaderboardEntryResult(Object({{"status", 2000}}))),
              "ErrorEntryNotFound no entry");
    EXPECT_EQ(Describe(KavenorAndroidLeaderboardsApi::ToLeaderboardEntryResult({})), "ErrorUnknown no entry");
    EXPECT_FALSE(KavenorAndroidLeaderboardsApi::ToLeaderboardEntry({}).playerIdentity.has_value())
        << "a null item is an empty entry";
}

TEST_F(KavenorAndroidFeatureConvertersTests, AnInfoAnswerNeedsANameAndIsLoggedWithItsCount) {
    EXPECT_EQ(Describe(KavenorAndroidLeaderboardsApi::ToLeaderboardInfoResult(
                  Object({{"status", 0}, {"count", 12}, {"name", std::string("weekly")}}))),
              "Ok weekly 12");
    EXPECT_EQ(_log.Count("count= 12, name:weekly"), 1U);
    // Without a name the whole info is dropped, its count of 12 included, although the status
    // stays Ok.
    EXPECT_EQ(Describe(KavenorAndroidLeaderboardsApi::ToLeaderboardInfoResult(
                  Object({{"status", 0}, {"count", 12}, {"name", Null()}}))),
              "Ok no info");
    EXPECT_EQ(Describe(KavenorAndroidLeaderboardsApi::ToLeaderboardInfoResult(Object({{"status", 1003}}))),
              "ErrorNetwork no info");
    EXPECT_EQ(Describe(KavenorAndroidLeaderboardsApi::ToLeaderboardInfoResult({})), "ErrorUnknown no info");
}

TEST_F(KavenorAndroidFeatureConvertersTests, AStatAnswerAlwaysCarriesTheSubmittedValueAndTheAggregateOnlyWithOk) {
    struct Row {
        const char* name;
        JavaObject answer;
        std::string submit;
        std::string aggregate;
    };
    // Both converters read the same record. For 1003 and 2001 the record does hold an aggregate of
    // 0, but it must come out as none, or a failed call would look like a real total of zero. The
    // submitted 5 is kept in these cases. Only a null answer loses both stats.
    const std::vector<Row> rows{
        {"ok", Stat(0, 5, 40), "Ok submitted hands=5, aggregate hands=40", "Ok aggregate hands=40"},
        {"a network error", Stat(1003, 5, 0), "ErrorNetwork submitted hands=5, aggregate none",
         "ErrorNetwork aggregate none"},
        {"an archived stat", Stat(2001, 5, 0), "ErrorArchivedStat submitted hands=5, aggregate none",
         "ErrorArchivedStat aggregate none"},
        {"a null answer", JavaObject{}, "ErrorUnknown submitted none, aggregate none", "ErrorUnknown aggregate none"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Describe(KavenorAndroidStatsApi::ToSubmitStatResult(row.answer)), row.submit) << row.name;
        EXPECT_EQ(Describe(KavenorAndroidStatsApi::ToAggregatedStatResult(row.answer)), row.aggregate) << row.name;
    }
}

TEST_F(KavenorAndroidFeatureConvertersTests, TransferStatRecordsGiveOnlyNamedStats) {
    using namespace SerializableStatModels;
    // These records are converted without any Java object. The name decides whether there is a
    // stat: with "hands" the values 3 and 9 both come through.
    const Stats::SubmitStatResult both(SerializedSubmitStatResponse{0, SerializedStatItem{std::string("hands"), 3},
                                                                    SerializedAggregatedStat{std::string("hands"), 9}});
    EXPECT_EQ(Describe(both), "Ok submitted hands=3, aggregate hands=9");
    // An empty name counts as no name, so the value 3 is dropped. The next check does the same
    // with a name that is absent: its 9 is dropped and the status stays Ok.
    const Stats::SubmitStatResult unnamed(
        SerializedSubmitStatResponse{1003, SerializedStatItem{std::string(), 3}, std::nullopt});
    EXPECT_EQ(Describe(unnamed), "ErrorNetwork submitted none, aggregate none");
    EXPECT_EQ(Describe(Stats::AggregatedStatResult(
                  SerializedAggregatedStatResult{0, SerializedAggregatedStat{std::nullopt, 9}})),
              "Ok aggregate none");
}

TEST_F(KavenorAndroidFeatureConvertersTests, AchievementAnswersListTheNonNullItemsAndAnUnlockItsAchievement) {
    struct Row {
        const char* name;
        JavaObject answer;
        std::string expected;
    };
    // A missing list with status Ok becomes an empty list, unlike a leaderboard page, which is
    // then absent. With an error status the list is ignored even when the answer holds one, as the
    // third row does.
    const std::vector<Row> rows{
        {"a list, its null item skipped",
         Object({{"status", 0},
                 {"achievements", List({AchievementOf("royal", true), Null(), AchievementOf("flush", false)})}}),
         "Ok [royal locked, flush unlocked]"},
        {"no list", Object({{"status", 0}}), "Ok []"},
        {"an error", Object({{"status", 1012}, {"achievements", List({AchievementOf("royal", true)})}}),
         "ErrorUnavailable no list"},
        {"a null answer", JavaObject{}, "ErrorUnknown no list"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Describe(KavenorAndroidAchievementsApi::ToAchievementsResult(row.answer)), row.expected) << row.name;
    }
    // Two of the four rows have status 0, so two Ok lines are expected. The count is taken before
    // the unlock answers below are converted.
    EXPECT_EQ(_log.Count("ToAchievementsResult status: Ok"), 2U);
    EXPECT_EQ(_log.Count("ToAchievementsResult status: ErrorUnavailable"), 1U);
    EXPECT_EQ(Describe(KavenorAndroidAchievementsApi::ToUnlockAchievementResult(
                  Object({{"status", 0}, {"achievement", AchievementOf("flush", false)}}))),
              "Ok flush unlocked");
    // Status numbers depend on the feature: 2000 is an unknown achievement here but a missing
    // entry for the leaderboards. Each converter therefore has to use its own table.
    EXPECT_EQ(Describe(KavenorAndroidAchievementsApi::ToUnlockAchievementResult(
                  Object({{"status", 2000}, {"achievement", Null()}}))),
              "ErrorUnknownAchievement none");
    EXPECT_EQ(Describe(KavenorAndroidAchievementsApi::ToUnlockAchievementResult({})), "ErrorUnknown none");
}

// What the platform's thread hands a proxy: an answer that cannot be read completes the task once with
// ErrorUnknown and nothing escapes; a method the interface does not have is refused.
TEST_F(KavenorAndroidFeatureConvertersTests, AProxyCompletesItsTaskOnceEvenWithAnUnreadableAnswer) {
    TaskCompletionSource<LeaderboardEntriesResult> tcs;
    KavenorAndroidLeaderboardEntriesCallback callback(tcs);
    EXPECT_EQ(callback.JavaInterface(), "com.kavenor.halvo.api.leaderboards.LeaderboardEntriesCallback");
    // The cursor is a number where a text is expected, so the conversion fails halfway. The status
    // 0 already in the answer must not show: the result is ErrorUnknown.
    const JavaValue unreadable[] = {Object({{"status", 0}, {"startCursor", 7}})};
    EXPECT_NO_THROW(callback.Invoke("onResult", unreadable));
    ASSERT_TRUE(tcs.GetTask().IsCompleted());
    EXPECT_EQ(Describe(tcs.GetTask().Result()), "ErrorUnknown no page");
    // Counted before the second call, so the single error line belongs to the unreadable answer.
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 1U);
    // A good answer that comes late must not replace the first result.
    const JavaValue ok[] = {Object(Page(std::string("s"), List({})))};
    callback.Invoke("onResult", ok);
    EXPECT_EQ(Describe(tcs.GetTask().Result()), "ErrorUnknown no page") << "completed once";
    EXPECT_THROW(callback.Invoke("onFailure", ok), engine::JavaBridgeError);

    TaskCompletionSource<UnlockAchievementResult> unlockTcs;
    KavenorAndroidUnlockAchievementCallback unlockCallback(unlockTcs);
    // Called directly and not through Invoke. The value is a plain int, so there is no object to
    // read a status from, and the task must still be completed.
    unlockCallback.onResult(JavaValue{int32_t{5}});
    EXPECT_EQ(Describe(unlockTcs.GetTask().Result()), "ErrorUnknown none") << "an answer that is not an object";

    TaskCompletionSource<Stats::AggregatedStatResult> statTcs;
    const KavenorAndroidGetAggregatedStatCallback statCallback(statTcs);
    TaskCompletionSource<Stats::SubmitStatResult> submitTcs;
    const KavenorAndroidSubmitStatCallback submitCallback(submitTcs);
    // Both proxies carry the same Java interface name but complete tasks of different result
    // types, so the proxy that is passed decides how an answer is converted.
    EXPECT_EQ(statCallback.JavaInterface(), "com.kavenor.halvo.api.stats.StatsCallback");
    EXPECT_EQ(submitCallback.JavaInterface(), statCallback.JavaInterface()) << "one Java interface for both";
}

}  // namespace
