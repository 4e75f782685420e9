#include "server/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <string_view>

namespace gameservice {
namespace {

// SQLite numbers its parameters "?N" where the shared statements write "$N".
std::string SqliteText(std::string_view sql) {
    std::string text(sql);
    for (char& c : text)
        if (c == '$') c = '?';
    return text;
}

}  // namespace

class SqliteDatabase::Session final : public SqlSession {
public:
    explicit Session(SqliteDatabase& owner) : _owner(owner) {}

    std::vector<SqlRow> Query(std::string_view sql, std::span<const SqlValue> params) override {
        sqlite3* db = _owner._db.get();
        auto found = _owner._statements.find(sql);
        if (found == _owner._statements.end()) {
            sqlite3_stmt* prepared = nullptr;
            const std::string text = SqliteText(sql);
            if (sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &prepared, nullptr) != SQLITE_OK)
                throw StoreError(std::string("SQLite prepare failed: ") + sqlite3_errmsg(db));
            found = _owner._statements.emplace(std::string(sql), prepared).first;
        }
        sqlite3_stmt* statement = found->second.get();
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        for (size_t i = 0; i < params.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            const int bound = std::holds_alternative<int64_t>(params[i])
                                  ? sqlite3_bind_int64(statement, index, std::get<int64_t>(params[i]))
                                  : sqlite3_bind_text(statement, index, std::get<std::string>(params[i]).c_str(),
                                                      static_cast<int>(std::get<std::string>(params[i]).size()),
                                                      SQLITE_TRANSIENT);
            if (bound != SQLITE_OK) throw StoreError(std::string("SQLite bind failed: ") + sqlite3_errmsg(db));
        }
        std::vector<SqlRow> rows;
        for (;;) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE) break;
            if (step != SQLITE_ROW) {
                const std::string error = sqlite3_errmsg(db);
                sqlite3_reset(statement);
                throw StoreError("SQLite step failed: " + error);
            }
            SqlRow row;
            const int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                if (text == nullptr) {
                    row.emplace_back(std::nullopt);
                } else {
                    row.emplace_back(std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, c))));
                }
            }
            rows.push_back(std::move(row));
        }
        sqlite3_reset(statement);
        return rows;
    }

private:
    SqliteDatabase& _owner;
};

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(file.string().c_str(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    _db.reset(db);
    if (opened != SQLITE_OK)
        throw StoreError("SQLite could not open " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "no memory"));
    sqlite3_busy_timeout(db, 5000);
    Plain("PRAGMA journal_mode=WAL");
    Plain("PRAGMA synchronous=NORMAL");
}

SqliteDatabase::~SqliteDatabase() { _statements.clear(); }

void SqliteDatabase::Closer::operator()(sqlite3* db) const { sqlite3_close(db); }
void SqliteDatabase::Finaliser::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

void SqliteDatabase::Plain(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db.get(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("SQLite failed: " + message);
    }
}

void SqliteDatabase::Read(const Work& work) {
    const std::lock_guard lock(_mutex);
    Session session(*this);
    work(session);
}

void SqliteDatabase::Write(const Work& work) {
    const std::lock_guard lock(_mutex);
    Plain("BEGIN IMMEDIATE");
    try {
        Session session(*this);
        work(session);
    } catch (...) {
        Plain("ROLLBACK");
        throw;
    }
    Plain("COMMIT");
}

void SqliteDatabase::ExecuteScript(std::string_view sql) {
    const std::lock_guard lock(_mutex);
    Plain(std::string(sql).c_str());
}

}  // namespace gameservice
