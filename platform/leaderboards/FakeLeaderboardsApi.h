#pragma once

#include "platform/leaderboards/LeaderboardTypes.h"

namespace Kavenor {

// The leaderboards off the device: every request logs its operation and answers ErrorEntryNotFound on
// the task pool, with no page, entry or info.
class FakeLeaderboardsApi final : public ILeaderboards {
public:
    Task<LeaderboardEntriesResult> GetTopEntries(const std::string& leaderboardName, int maxEntries) override;
    Task<LeaderboardEntriesResult> GetMoreEntries(const std::string& leaderboardName, int maxEntries,
                                                  const std::string& cursor, FetchDirection direction) override;
    Task<LeaderboardEntriesResult> GetEntriesAroundCurrentPlayer(const std::string& leaderboardName,
                                                                 int maxEntries) override;
    Task<LeaderboardEntryResult> GetCurrentPlayerEntry(const std::string& leaderboardName) override;
    Task<LeaderboardInfoResult> GetLeaderboardInfo(const std::string& leaderboardName) override;
};

}  // namespace Kavenor
