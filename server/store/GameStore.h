#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gameservice {

// A player as the service knows them: the platform profile id and the name entered in the game. Rows of
// every board are kept by profile, so a new name shows on all of them at once.
struct User {
    std::string profile;
    std::string name;
};

struct EventRecord {
    int64_t id = 0;
    std::string title;
    int64_t type = 0;
    int64_t endTime = 0;  // seconds since 1970-01-01 UTC
    bool claimable = true;
};

// A player's standing on an ended event's board.
struct PrizeRecord {
    int64_t eventId = 0;
    int64_t position = 0;
    int64_t total = 0;
    bool claimed = false;
};

struct ScoreRow {
    User user;
    int64_t position = 0;
    int64_t score = 0;
};

// The whole numbers a board accepts.
struct BoardRange {
    int64_t min = 0;
    int64_t max = INT64_MAX;
};

// The service's storage: events, boards with their ranges and rows, users and claimed prizes. Every
// operation is safe to call from several threads at once, and several service processes may share one
// store where the store allows it. Failures throw StoreError.
//
// Rankings: a board lists its rows by score, highest first; equal scores by who reached them first. A
// player's prize in an ended, claimable event is their place on the board "event_<id>".
class GameStore {
public:
    virtual ~GameStore() = default;

    // Events that end after `endedAfter` (seconds since 1970), by id.
    virtual std::vector<EventRecord> ListEvents(int64_t endedAfter) = 0;
    // The player's prizes in the events ended by `now`, by event id.
    virtual std::vector<PrizeRecord> ListPrizes(std::string_view profile, int64_t now) = 0;
    // Marks the prize claimed when the player has one in that event by `now`; a second claim changes nothing.
    virtual void ClaimPrize(std::string_view profile, int64_t eventId, int64_t now) = 0;

    virtual std::optional<ScoreRow> ReadPlayerRow(std::string_view board, std::string_view profile) = 0;
    // `count` rows from place `start` + 1 on.
    virtual std::vector<ScoreRow> ReadTop(std::string_view board, int64_t start, int64_t count) = 0;
    virtual BoardRange RangeOf(std::string_view board) = 0;
    // Keeps the higher of the stored and the new score, or adds them (not past the range's end) with `add`;
    // the player's name is stored with it. `achievedAt` (microseconds) orders equal scores.
    virtual void SaveScore(std::string_view board, const User& user, int64_t score, bool add, int64_t achievedAt) = 0;
    virtual void UpdateUser(const User& user) = 0;

    // Seeding.
    virtual void PutEvent(const EventRecord& event) = 0;
    virtual void PutBoardRange(std::string_view board, BoardRange range) = 0;

    // Every table's rows as one text, in a fixed order: equal texts mean equal contents.
    virtual std::string Dump() = 0;
};

}  // namespace gameservice
