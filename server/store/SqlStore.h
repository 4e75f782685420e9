#pragma once

#include "server/store/GameStore.h"
#include "server/store/SqlDatabase.h"

#include <memory>

namespace gameservice {

// The game store on an SQL database: the same statements on SQLite and PostgreSQL, every outside value a
// bound parameter. Score saves are single upserts, so concurrent saves from any number of threads or
// processes add up without losing one.
class SqlStore final : public GameStore {
public:
    // Creates the tables that are missing.
    explicit SqlStore(std::unique_ptr<SqlDatabase> database);

    std::vector<EventRecord> ListEvents(int64_t endedAfter) override;
    std::vector<PrizeRecord> ListPrizes(std::string_view profile, int64_t now) override;
    void ClaimPrize(std::string_view profile, int64_t eventId, int64_t now) override;
    std::optional<ScoreRow> ReadPlayerRow(std::string_view board, std::string_view profile) override;
    std::vector<ScoreRow> ReadTop(std::string_view board, int64_t start, int64_t count) override;
    BoardRange RangeOf(std::string_view board) override;
    void SaveScore(std::string_view board, const User& user, int64_t score, bool add, int64_t achievedAt) override;
    void UpdateUser(const User& user) override;
    void PutEvent(const EventRecord& event) override;
    void PutBoardRange(std::string_view board, BoardRange range) override;
    std::string Dump() override;

private:
    std::vector<SqlRow> Read(std::string_view sql, std::vector<SqlValue> params);

    std::unique_ptr<SqlDatabase> _database;
};

}  // namespace gameservice
