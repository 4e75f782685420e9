/*
 * Forwards the static leaderboard calls to the feature of the SDK that SdkHolder supplies. The
 * feature is fetched on each call and nothing is cached, so a call uses whichever implementation
 * the holder returns at that moment. Arguments go through unchecked and unchanged, and the
 * returned task is the implementation's own; limits on names or entry counts are therefore up to
 * the implementation.
 */
#include "platform/leaderboards/Leaderboards.h"

#include "platform/sdk/SdkHolder.h"

namespace Kavenor::Leaderboards {

Task<LeaderboardEntriesResult> GetTopEntries(const std::string& leaderboardName, int maxEntries) {
    return SdkHolder::kvsdk().GetLeaderboardsApi().GetTopEntries(leaderboardName, maxEntries);
}

Task<LeaderboardEntriesResult> GetMoreEntries(const std::string& leaderboardName, int maxEntries,
                                              const std::string& cursor, FetchDirection direction) {
    return SdkHolder::kvsdk().GetLeaderboardsApi().GetMoreEntries(leaderboardName, maxEntries, cursor, direction);
}

Task<LeaderboardEntriesResult> GetEntriesAroundCurrentPlayer(const std::string& leaderboardName, int maxEntries) {
    return SdkHolder::kvsdk().GetLeaderboardsApi().GetEntriesAroundCurrentPlayer(leaderboardName, maxEntries);
}

Task<LeaderboardEntryResult> GetCurrentPlayerEntry(const std::string& leaderboardName) {
    return SdkHolder::kvsdk().GetLeaderboardsApi().GetCurrentPlayerEntry(leaderboardName);
}

Task<LeaderboardInfoResult> GetLeaderboardInfo(const std::string& leaderboardName) {
    return SdkHolder::kvsdk().GetLeaderboardsApi().GetLeaderboardInfo(leaderboardName);
}

}  // namespace Kavenor::Leaderboards
