/*
 * Defines the data and the interface of the leaderboard feature, shared by its implementations and
 * callers. A request returns a task whose result pairs a status with an optional payload: a page
 * of entries, one entry or a board's info. Entries carry the player's identity by value, so a page
 * can be used without further lookups.
 */
#pragma once

#include "platform/identity/PlayerIdentity.h"
#include "platform/sdk/Task.h"

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Kavenor {

// The platform's answer to a leaderboard request; a number outside the table passes through unchanged.
enum class LeaderboardStatus {
    Ok = 0,
    ErrorUnknown = 1000,
    ErrorUnknownLeaderboard = 1001,
    ErrorNetwork = 1003,
    ErrorPlatformNotInitialized = 1004,
    ErrorUserProfileNotSelected = 1005,
    ErrorInterruptedByProfileSwitch = 1006,
    ErrorIO = 1008,
    ErrorInternal = 1009,
    ErrorValidation = 1010,
    ErrorTimedOut = 1011,
    ErrorEntryNotFound = 2000,
};
// Repeats the enumerators by name, so a status added above needs adding here too.
ENGINE_ENUM_NAMES(LeaderboardStatus, Ok, ErrorUnknown, ErrorUnknownLeaderboard, ErrorNetwork,
                  ErrorPlatformNotInitialized, ErrorUserProfileNotSelected, ErrorInterruptedByProfileSwitch, ErrorIO,
                  ErrorInternal, ErrorValidation, ErrorTimedOut, ErrorEntryNotFound)

// Which side of a page cursor to page to.
enum class FetchDirection { Before = 0, After = 1 };

struct LeaderboardEntry {
    int position = 0;
    int rank = 0;
    int64_t score = 0;
    // Held by value, so it is present even when the platform sent no identity; its texts are then
    // unset.
    PlayerIdentity playerIdentity;
};

// One page of a board; the cursors are opaque texts of the platform's.
struct LeaderboardEntryPage {
    // Meant to be handed back unchanged as the cursor of GetMoreEntries, together with a
    // direction.
    std::string startCursor;
    std::string endCursor;
    bool hasMoreBeforeStart = false;
    bool hasMoreAfterEnd = false;
    std::vector<LeaderboardEntry> leaderboardEntries;
};

// Starts as ErrorUnknown without a page, so a result nobody filled in does not read as a success.
// Test the page as well as the status: the conversion from the platform's models can pass on a
// status of Ok and still leave the page out.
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
    std::string name;
};

// Follows the same rule as the entries result: the info may be missing whatever the status says.
struct LeaderboardInfoResult {
    LeaderboardStatus status = LeaderboardStatus::ErrorUnknown;
    std::optional<LeaderboardInfo> leaderboardInfo;
};

// The platform's own leaderboards feature. Every answer is a task completed once.
class ILeaderboards {
public:
    // Virtual, so an implementation can be destroyed through a pointer to this interface.
    virtual ~ILeaderboards() = default;
    virtual Task<LeaderboardEntriesResult> GetTopEntries(const std::string& leaderboardName, int maxEntries) = 0;
    virtual Task<LeaderboardEntriesResult> GetMoreEntries(const std::string& leaderboardName, int maxEntries,
                                                          const std::string& cursor, FetchDirection direction) = 0;
    virtual Task<LeaderboardEntriesResult> GetEntriesAroundCurrentPlayer(const std::string& leaderboardName,
                                                                         int maxEntries) = 0;
    virtual Task<LeaderboardEntryResult> GetCurrentPlayerEntry(const std::string& leaderboardName) = 0;
    virtual Task<LeaderboardInfoResult> GetLeaderboardInfo(const std::string& leaderboardName) = 0;
};

}  // namespace Kavenor
