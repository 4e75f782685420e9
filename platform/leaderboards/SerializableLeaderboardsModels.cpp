/*
 * Converts the leaderboard models that mirror the platform's data, where many parts may be
 * missing, into the public types. Results call the page and entry conversions below them. The
 * status is copied as it came, while an incomplete payload is dropped whole, so callers never see
 * a half-filled page or info.
 */
#include "platform/leaderboards/SerializableLeaderboardsModels.h"

namespace Kavenor::SerializableLeaderboardsModels {

// Without an identity the entry keeps its numbers and gets unset texts. An empty handle is left
// unset too, so callers have one case for "no display name".
Kavenor::LeaderboardEntry ToPublic(const LeaderboardEntry& entry) {
    Kavenor::LeaderboardEntry converted{entry.position, entry.rank, entry.score, {}};
    if (entry.playerIdentity) {
        converted.playerIdentity.playerId = entry.playerIdentity->playerId;
        if (entry.playerIdentity->handle && !entry.playerIdentity->handle->empty()) {
            converted.playerIdentity.handle = entry.playerIdentity->handle;
        }
    }
    return converted;
}

// Fills missing cursors with empty texts and a missing list with no entries; called from the
// entries result, it gets pages that have all three.
Kavenor::LeaderboardEntryPage ToPublic(const LeaderboardEntryPage& page) {
    Kavenor::LeaderboardEntryPage converted{page.startCursor.value_or(std::string()),
                                            page.endCursor.value_or(std::string()),
                                            page.hasMoreBeforeStart,
                                            page.hasMoreAfterEnd,
                                            {}};
    if (page.leaderboardEntries) {
        for (const LeaderboardEntry& entry : *page.leaderboardEntries) {
            converted.leaderboardEntries.push_back(ToPublic(entry));
        }
    }
    return converted;
}

Kavenor::LeaderboardEntriesResult ToPublic(const LeaderboardEntriesResult& result) {
    Kavenor::LeaderboardEntriesResult converted{result.status, std::nullopt};
    // Missing and empty differ here: a page with an empty list is kept, one without a list is
    // dropped.
    if (result.page && result.page->startCursor && result.page->endCursor && result.page->leaderboardEntries) {
        converted.page = ToPublic(*result.page);
    }
    return converted;
}

Kavenor::LeaderboardEntryResult ToPublic(const LeaderboardEntryResult& result) {
    Kavenor::LeaderboardEntryResult converted{result.status, std::nullopt};
    // Stricter than for a page: a single entry without an identity is dropped, while the same
    // entry inside a page is kept.
    if (result.entry && result.entry->playerIdentity) converted.entry = ToPublic(*result.entry);
    return converted;
}

Kavenor::LeaderboardInfoResult ToPublic(const LeaderboardInfoResult& result) {
    Kavenor::LeaderboardInfoResult converted{result.status, std::nullopt};
    // A count without a name is not passed on.
    if (result.leaderboardInfo && result.leaderboardInfo->name) {
        converted.leaderboardInfo =
            Kavenor::LeaderboardInfo{result.leaderboardInfo->count, *result.leaderboardInfo->name};
    }
    return converted;
}

}  // namespace Kavenor::SerializableLeaderboardsModels
