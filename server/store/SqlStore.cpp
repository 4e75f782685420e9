/*
 * Implements the game store as fixed SQL statements: methods bind their arguments as parameters,
 * run in a Read or Write unit of the database, and turn text columns back into records through
 * Number and Text. Columns are read by index, so a SELECT list and the method reading it must
 * change together. Places are not stored but derived on reading. The rank expression, the top list
 * and the index scores_by_rank share one order, score descending, then achieved, then profile, and
 * must keep agreeing.
 */
#include "server/store/SqlStore.h"

#include <charconv>
#include <utility>

namespace gameservice {
namespace {

// IF NOT EXISTS lets this run at every start, but it also means that an edited column definition
// does not reach a table that already exists. The primary key of scores allows one row per player
// and board, which the upsert in PUT_SCORE relies on.
constexpr std::string_view SCHEMA = R"(
CREATE TABLE IF NOT EXISTS users (profile TEXT PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS events (id BIGINT PRIMARY KEY, title TEXT NOT NULL, type BIGINT NOT NULL,
                                   end_time BIGINT NOT NULL, claimable INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS boards (name TEXT PRIMARY KEY, min_score BIGINT NOT NULL, max_score BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, profile TEXT NOT NULL, score BIGINT NOT NULL,
                                   achieved BIGINT NOT NULL, PRIMARY KEY (board, profile));
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (board, score DESC, achieved, profile);
CREATE TABLE IF NOT EXISTS claims (profile TEXT NOT NULL, event_id BIGINT NOT NULL, PRIMARY KEY (profile, event_id))
)";

// The place of the row `s` on its board.
#define RANK_OF_S                                                                                          \
    "(SELECT COUNT(*) FROM scores o WHERE o.board = s.board AND (o.score > s.score OR (o.score = s.score " \
    "AND (o.achieved < s.achieved OR (o.achieved = s.achieved AND o.profile < s.profile))))) + 1"

// The comparison is strict while the prize statements use "<=", so at one moment an event is
// either running or ended: with time 1000, an event ending at 1000 is missing here and counts for
// prizes.
constexpr std::string_view LIST_EVENTS =
    "SELECT id, title, type, end_time, claimable FROM events WHERE end_time > $1 ORDER BY id";
// The join keeps only events on whose board the player has a row. The rank is the number of rows
// ahead plus one, and the profile settles the last tie, so no two rows share a place: scores 50,
// 40 and 40, the latter reached at 7 and 9, rank 1, 2 and 3.
constexpr std::string_view LIST_PRIZES =
    "SELECT e.id, " RANK_OF_S
    ", (SELECT COUNT(*) FROM scores t WHERE t.board = s.board), "
    "CASE WHEN EXISTS (SELECT 1 FROM claims c WHERE c.profile = s.profile AND c.event_id = e.id) THEN 1 ELSE 0 END "
    "FROM events e JOIN scores s ON s.board = 'event_' || CAST(e.id AS TEXT) AND s.profile = $1 "
    "WHERE e.end_time <= $2 AND e.claimable = 1 ORDER BY e.id";
// The conditions sit inside the INSERT, so an unknown, running or unclaimable event, or a player
// without a score, selects no row and nothing is stored, without an error. A repeated claim meets
// the primary key and is ignored.
constexpr std::string_view CLAIM_PRIZE =
    "INSERT INTO claims (profile, event_id) SELECT $1, e.id FROM events e WHERE e.id = $2 AND e.end_time <= $3 "
    "AND e.claimable = 1 AND EXISTS (SELECT 1 FROM scores s WHERE s.board = 'event_' || CAST(e.id AS TEXT) "
    "AND s.profile = $1) ON CONFLICT DO NOTHING";
// The inner join drops a score whose profile has no row in users.
constexpr std::string_view PLAYER_ROW =
    "SELECT u.profile, u.name, s.score, " RANK_OF_S
    " FROM scores s JOIN users u ON u.profile = s.profile WHERE s.board = $1 AND s.profile = $2";
// This order has to match the rank expression, or the places numbered by ReadTop would differ from
// those of ReadPlayerRow.
constexpr std::string_view TOP_ROWS =
    "SELECT u.profile, u.name, s.score FROM scores s JOIN users u ON u.profile = s.profile WHERE s.board = $1 "
    "ORDER BY s.score DESC, s.achieved, s.profile LIMIT $2 OFFSET $3";
constexpr std::string_view BOARD_RANGE = "SELECT min_score, max_score FROM boards WHERE name = $1";
constexpr std::string_view PUT_USER =
    "INSERT INTO users (profile, name) VALUES ($1, $2) ON CONFLICT (profile) DO UPDATE SET name = excluded.name";
// $5: 1 adds the scores (not past $6, the board's end); 0 keeps the higher one.
constexpr std::string_view PUT_SCORE =
    "INSERT INTO scores (board, profile, score, achieved) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT (board, profile) DO UPDATE SET "
    "score = CASE WHEN $5 = 1 THEN (CASE WHEN scores.score > $6 - excluded.score THEN $6 "
    "ELSE scores.score + excluded.score END) "
    "WHEN excluded.score > scores.score THEN excluded.score ELSE scores.score END, "
    "achieved = CASE WHEN ($5 = 1 AND excluded.score > 0) OR excluded.score > scores.score "
    "THEN excluded.achieved ELSE scores.achieved END";
constexpr std::string_view PUT_EVENT =
    "INSERT INTO events (id, title, type, end_time, claimable) VALUES ($1, $2, $3, $4, $5) ON CONFLICT (id) "
    "DO UPDATE SET title = excluded.title, type = excluded.type, end_time = excluded.end_time, "
    "claimable = excluded.claimable";
constexpr std::string_view PUT_BOARD =
    "INSERT INTO boards (name, min_score, max_score) VALUES ($1, $2, $3) ON CONFLICT (name) "
    "DO UPDATE SET min_score = excluded.min_score, max_score = excluded.max_score";

#undef RANK_OF_S

// Each ORDER BY covers the table's whole primary key, which leaves no ties and so makes the row
// order repeatable.
constexpr std::string_view DUMPS[] = {
    "SELECT profile, name FROM users ORDER BY profile",
    "SELECT id, title, type, end_time, claimable FROM events ORDER BY id",
    "SELECT name, min_score, max_score FROM boards ORDER BY name",
    "SELECT board, profile, score, achieved FROM scores ORDER BY board, profile",
    "SELECT profile, event_id FROM claims ORDER BY profile, event_id",
};

int64_t Number(const std::optional<std::string>& text) {
    int64_t value = 0;
    if (!text) throw StoreError("a number column is NULL");
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole column must be a number: an empty text or "12.5" throws instead of yielding 0 or
    // 12.
    if (error != std::errc() || end != text->data() + text->size()) throw StoreError("a number column is no number");
    return value;
}

std::string Text(const std::optional<std::string>& text) { return text.value_or(""); }

}  // namespace

SqlStore::SqlStore(std::unique_ptr<SqlDatabase> database) : _database(std::move(database)) {
    // The tables must exist before any other method runs; if the script throws, no store is
    // constructed.
    _database->ExecuteScript(SCHEMA);
}

std::vector<SqlRow> SqlStore::Read(std::string_view sql, std::vector<SqlValue> params) {
    std::vector<SqlRow> rows;
    // The rows are copied out of the callback, so callers convert them after the unit of work has
    // ended.
    _database->Read([&](SqlSession& session) { rows = session.Query(sql, params); });
    return rows;
}

std::vector<EventRecord> SqlStore::ListEvents(int64_t endedAfter) {
    std::vector<EventRecord> events;
    for (const SqlRow& row : Read(LIST_EVENTS, {endedAfter}))
        events.push_back(
            {Number(row.at(0)), Text(row.at(1)), Number(row.at(2)), Number(row.at(3)), Number(row.at(4)) != 0});
    return events;
}

std::vector<PrizeRecord> SqlStore::ListPrizes(std::string_view profile, int64_t now) {
    std::vector<PrizeRecord> prizes;
    for (const SqlRow& row : Read(LIST_PRIZES, {std::string(profile), now}))
        prizes.push_back({Number(row.at(0)), Number(row.at(1)), Number(row.at(2)), Number(row.at(3)) != 0});
    return prizes;
}

void SqlStore::ClaimPrize(std::string_view profile, int64_t eventId, int64_t now) {
    const std::vector<SqlValue> params{std::string(profile), eventId, now};
    _database->Write([&](SqlSession& session) { session.Execute(CLAIM_PRIZE, params); });
}

std::optional<ScoreRow> SqlStore::ReadPlayerRow(std::string_view board, std::string_view profile) {
    const std::vector<SqlRow> rows = Read(PLAYER_ROW, {std::string(board), std::string(profile)});
    if (rows.empty()) return std::nullopt;
    const SqlRow& row = rows.front();
    // ScoreRow holds the position before the score, while the statement selects the score first,
    // hence index 3 before 2.
    return ScoreRow{{Text(row.at(0)), Text(row.at(1))}, Number(row.at(3)), Number(row.at(2))};
}

std::vector<ScoreRow> SqlStore::ReadTop(std::string_view board, int64_t start, int64_t count) {
    std::vector<ScoreRow> top;
    // OFFSET skips `start` rows, so with start 10 the first row returned gets place 11.
    int64_t position = start;
    // The count comes before the start because $2 is the LIMIT and $3 the OFFSET.
    for (const SqlRow& row : Read(TOP_ROWS, {std::string(board), count, start}))
        top.push_back({{Text(row.at(0)), Text(row.at(1))}, ++position, Number(row.at(2))});
    return top;
}

BoardRange SqlStore::RangeOf(std::string_view board) {
    const std::vector<SqlRow> rows = Read(BOARD_RANGE, {std::string(board)});
    // A board without a stored range gets the default, 0 to INT64_MAX, and is not an error.
    if (rows.empty()) return {};
    return {Number(rows.front().at(0)), Number(rows.front().at(1))};
}

void SqlStore::SaveScore(std::string_view board, const User& user, int64_t score, bool add, int64_t achievedAt) {
    // Read before the write begins, since a nested unit of work would need a second connection
    // while holding the first.
    const int64_t end = RangeOf(board).max;
    const std::vector<SqlValue> userParams{user.profile, user.name};
    const std::vector<SqlValue> scoreParams{std::string(board), user.profile,         score,
                                            achievedAt,         int64_t{add ? 1 : 0}, end};
    _database->Write([&](SqlSession& session) {
        // The name and the score go into one transaction, so the reads that join scores with users
        // find both or neither.
        session.Execute(PUT_USER, userParams);
        // A first save inserts the score as given. With add, the stored score is compared with the
        // end minus the new score, because adding first could overflow: with end 100, stored 90
        // and new 20, 90 > 80 gives 100. The time moves when points above 0 are added or a higher
        // score arrives; an equal score without add keeps the earlier time and so its place among
        // ties.
        session.Execute(PUT_SCORE, scoreParams);
    });
}

void SqlStore::UpdateUser(const User& user) {
    const std::vector<SqlValue> params{user.profile, user.name};
    _database->Write([&](SqlSession& session) { session.Execute(PUT_USER, params); });
}

void SqlStore::PutEvent(const EventRecord& event) {
    const std::vector<SqlValue> params{event.id, event.title, event.type, event.endTime,
                                       int64_t{event.claimable ? 1 : 0}};
    _database->Write([&](SqlSession& session) { session.Execute(PUT_EVENT, params); });
}

void SqlStore::PutBoardRange(std::string_view board, BoardRange range) {
    const std::vector<SqlValue> params{std::string(board), range.min, range.max};
    // Only the range changes; scores already stored on the board stay as they are.
    _database->Write([&](SqlSession& session) { session.Execute(PUT_BOARD, params); });
}

std::string SqlStore::Dump() {
    std::string text;
    _database->Read([&](SqlSession& session) {
        for (const std::string_view sql : DUMPS) {
            for (const SqlRow& row : session.Query(sql, {})) {
                // Every column ends with "|" and every table with "--", so a user p1 named Ann
                // gives "p1|Ann|", and an empty table still leaves its mark.
                for (const std::optional<std::string>& column : row) text += column.value_or("NULL") + "|";
                text += "\n";
            }
            text += "--\n";
        }
    });
    return text;
}

}  // namespace gameservice
