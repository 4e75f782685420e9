/*
 * Answers the leaderboard requests with a fixed "entry not found" result, whatever board, size or
 * cursor is asked for. The methods differ only in their result type and the operation name they
 * log; one shared template does the rest.
 */
#include "platform/leaderboards/FakeLeaderboardsApi.h"

#include "platform/sdk/KvLog.h"

namespace Kavenor {

namespace {

// Logs on the caller's thread before the task starts. Result must be buildable from a status
// followed by an empty optional, as the entries, entry and info results are.
template <class Result>
Task<Result> NotFound(std::string_view operation) {
    KvLog::Log(operation);
    return Task<Result>::Run([] { return Result{LeaderboardStatus::ErrorEntryNotFound, std::nullopt}; });
}

}  // namespace

Task<LeaderboardEntriesResult> FakeLeaderboardsApi::GetTopEntries(const std::string&, int) {
    return NotFound<LeaderboardEntriesResult>("GetTopEntries");
}

Task<LeaderboardEntriesResult> FakeLeaderboardsApi::GetMoreEntries(const std::string&, int, const std::string&,
                                                                   FetchDirection) {
    return NotFound<LeaderboardEntriesResult>("GetMoreEntries");
}

Task<LeaderboardEntriesResult> FakeLeaderboardsApi::GetEntriesAroundCurrentPlayer(const std::string&, int) {
    return NotFound<LeaderboardEntriesResult>("GetEntriesAroundCurrentPlayer");
}

Task<LeaderboardEntryResult> FakeLeaderboardsApi::GetCurrentPlayerEntry(const std::string&) {
    return NotFound<LeaderboardEntryResult>("GetCurrentPlayerEntry");
}

Task<LeaderboardInfoResult> FakeLeaderboardsApi::GetLeaderboardInfo(const std::string&) {
    return NotFound<LeaderboardInfoResult>("GetLeaderboardInfo");
}

}  // namespace Kavenor
