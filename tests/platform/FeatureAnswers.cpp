/*
 * Turns leaderboard, stat and achievement results into one-line strings, so that a test can
 * compare a whole result with one literal. Each Describe overload here puts the status text first
 * and then the payload, or a fixed phrase when the payload is absent. The helpers in the unnamed
 * namespace format a single entry, stat or achievement for them. Expected strings in the tests
 * spell out spacing and wording, so a change here has to be made there too.
 */
#include "tests/platform/FeatureAnswers.h"

#include "platform/sdk/KvLog.h"

namespace platform_testing {

using namespace Kavenor;

namespace {

std::string Entry(const LeaderboardEntry& entry) {
    return entry.playerIdentity.handle.value_or("?") + " #" + std::to_string(entry.position) + "/" +
           std::to_string(entry.rank) + " " + std::to_string(entry.score);
}

template <class Stat>
std::string Named(const std::optional<Stat>& stat) {
    return stat ? stat->name() + "=" + std::to_string(stat->value()) : std::string("none");
}

std::string Achieved(const Achievement& achievement) {
    return achievement.name + (achievement.isLocked ? " locked" : " unlocked");
}

}  // namespace

std::string Describe(const LeaderboardEntriesResult& result) {
    std::string text = KvLog::NameOrNumber(result.status);
    if (!result.page) return text + " no page";
    text += " [";
    for (const LeaderboardEntry& entry : result.page->leaderboardEntries) {
        // The last character decides the separator: none right after the opening bracket, a comma
        // otherwise. An entry ends in the digits of its score, so a bracket inside a handle cannot
        // be mistaken for the opening one.
        text += (text.back() == '[' ? "" : ", ") + Entry(entry);
    }
    text += "] " + result.page->startCursor + ".." + result.page->endCursor;
    if (result.page->hasMoreBeforeStart) text += " before";
    if (result.page->hasMoreAfterEnd) text += " after";
    return text;
}

std::string Describe(const LeaderboardEntryResult& result) {
    return KvLog::NameOrNumber(result.status) + " " + (result.entry ? Entry(*result.entry) : std::string("no entry"));
}

std::string Describe(const LeaderboardInfoResult& result) {
    return KvLog::NameOrNumber(result.status) + " " +
           (result.leaderboardInfo ? result.leaderboardInfo->name + " " + std::to_string(result.leaderboardInfo->count)
                                   : std::string("no info"));
}

std::string Describe(const Stats::SubmitStatResult& result) {
    return KvLog::NameOrNumber(result.status) + " submitted " + Named(result.submittedStat) + ", aggregate " +
           Named(result.aggregatedStat);
}

std::string Describe(const Stats::AggregatedStatResult& result) {
    return KvLog::NameOrNumber(result.status) + " aggregate " + Named(result.aggregatedStat);
}

std::string Describe(const AchievementsResult& result) {
    // A missing list reads "no list", while an empty one reads "[]".
    if (!result.achievements) return KvLog::NameOrNumber(result.status) + " no list";
    std::string text = KvLog::NameOrNumber(result.status) + " [";
    for (const Achievement& achievement : *result.achievements) {
        text += (text.back() == '[' ? "" : ", ") + Achieved(achievement);
    }
    return text + "]";
}

std::string Describe(const UnlockAchievementResult& result) {
    return KvLog::NameOrNumber(result.status) + " " +
           (result.achievement ? Achieved(*result.achievement) : std::string("none"));
}

}  // namespace platform_testing
