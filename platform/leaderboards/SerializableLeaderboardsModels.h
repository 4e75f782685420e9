#pragma once

#include "platform/leaderboards/LeaderboardTypes.h"
#include "platform/sdk/KavenorSdkTypes.h"

// The leaderboard records as they are filled from the platform's Java answers, each field as the answer
// held it (a text may be null, a record or list absent), and their conversion into the public records.
namespace Kavenor::SerializableLeaderboardsModels {

struct LeaderboardPlayerIdentity {
    Text playerId;
    Text handle;
};

struct LeaderboardEntry {
    int position = 0;
    int rank = 0;
    int64_t score = 0;
    std::optional<LeaderboardPlayerIdentity> playerIdentity;
};

struct LeaderboardEntryPage {
    Text startCursor;
    Text endCursor;
    bool hasMoreBeforeStart = false;
    bool hasMoreAfterEnd = false;
    std::optional<std::vector<LeaderboardEntry>> leaderboardEntries;
};

struct LeaderboardEntriesResult {
    LeaderboardStatus status = LeaderboardStatus::ErrorUnknown;
    std::optional<LeaderboardEntryPage> page;
};

struct LeaderboardEntryResult {
    LeaderboardStatus status = LeaderboardStatus::ErrorUnknown;
    std::optional<LeaderboardEntry> entry;
};

struct LeaderboardInfo {
    int count = 0;
    Text name;
};

struct LeaderboardInfoResult {
    LeaderboardStatus status = LeaderboardStatus::ErrorUnknown;
    std::optional<LeaderboardInfo> leaderboardInfo;
};

// Paging state of the platform's; nothing fills it.
struct PageInfo {
    bool hasNextPage = false;
    bool hasPrevPage = false;
    Text startCursor;
    Text endCursor;
};

// The identity keeps its player id; an empty handle becomes none.
Kavenor::LeaderboardEntry ToPublic(const LeaderboardEntry& entry);
// An absent list of entries becomes an empty one.
Kavenor::LeaderboardEntryPage ToPublic(const LeaderboardEntryPage& page);
// The page only when it has both cursors and a list of entries.
Kavenor::LeaderboardEntriesResult ToPublic(const LeaderboardEntriesResult& result);
// The entry only when it has an identity.
Kavenor::LeaderboardEntryResult ToPublic(const LeaderboardEntryResult& result);
// The info only when it has a name.
Kavenor::LeaderboardInfoResult ToPublic(const LeaderboardInfoResult& result);

}  // namespace Kavenor::SerializableLeaderboardsModels
