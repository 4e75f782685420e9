#pragma once

#include "platform/leaderboards/LeaderboardTypes.h"

// The SDK's static API of the platform's own leaderboards: each call goes to the implementation's
// leaderboards feature and answers a task completed once, on a thread of the platform's (the device) or
// of the task pool.
//   Leaderboards::GetTopEntries("weekly", 10).ContinueWith(onPage);
namespace Kavenor::Leaderboards {

Task<LeaderboardEntriesResult> GetTopEntries(const std::string& leaderboardName, int maxEntries);
Task<LeaderboardEntriesResult> GetMoreEntries(const std::string& leaderboardName, int maxEntries,
                                              const std::string& cursor, FetchDirection direction);
Task<LeaderboardEntriesResult> GetEntriesAroundCurrentPlayer(const std::string& leaderboardName, int maxEntries);
Task<LeaderboardEntryResult> GetCurrentPlayerEntry(const std::string& leaderboardName);
Task<LeaderboardInfoResult> GetLeaderboardInfo(const std::string& leaderboardName);

}  // namespace Kavenor::Leaderboards
