/*
 * Runs the shared SQL on one SQLite file, with a single writing connection and a pool of reading
 * ones. A write holds a mutex for its whole transaction and commits only if the work returns; a
 * read borrows an idle connection, waits when there is none, and gives it back even when the work
 * throws. Either way the work calls Query on the connection it is handed, which finds or prepares
 * the statement, binds the values and copies the rows out as text. Commits on the writer also
 * drive the checkpointer through its hook.
 */
#include "server/store/SqliteDatabase.h"

#include "server/store/SqliteCheckpointer.h"

#include <sqlite3.h>

#include <string_view>

namespace gameservice {
namespace {

// SQLite numbers its parameters "?N" where the shared statements write "$N".
std::string SqliteText(std::string_view sql) {
    // Each '$' is replaced wherever it stands, also inside a quoted literal, so "$2" becomes "?2"
    // and a statement can use the sign for nothing else.
    std::string text(sql);
    for (char& c : text)
        if (c == '$') c = '?';
    return text;
}

struct Finaliser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finaliser>;

}  // namespace

// One connection with its prepared statements; one thread at a time.
class SqliteDatabase::Connection final : public SqlSession {
public:
    explicit Connection(const std::filesystem::path& file) {
        const int opened = sqlite3_open_v2(file.string().c_str(), &_db,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (opened != SQLITE_OK) {
            const std::string error = _db != nullptr ? sqlite3_errmsg(_db) : "no memory";
            sqlite3_close(_db);
            throw StoreError("SQLite could not open " + file.string() + ": " + error);
        }
        // A statement that meets another connection's lock retries for up to 5000 milliseconds
        // before it fails as busy.
        sqlite3_busy_timeout(_db, 5000);
        Plain("PRAGMA journal_mode=WAL");
        // In this mode a commit does not wait for a sync of the log: a power cut may lose the
        // latest commits but does not corrupt the file.
        Plain("PRAGMA synchronous=NORMAL");
    }
    ~Connection() override {
        // Statements go first, since sqlite3_close refuses to close a connection that still has
        // some.
        _statements.clear();
        sqlite3_close(_db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Handle() const { return _db; }

    void Plain(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error != nullptr ? error : "unknown error";
            sqlite3_free(error);
            throw StoreError("SQLite failed: " + message);
        }
    }

    std::vector<SqlRow> Query(std::string_view sql, std::span<const SqlValue> params) override {
        sqlite3_stmt* statement = Prepared(sql);
        // A kept statement still has the values of its last run, and SQLite refuses to bind to one
        // that is not reset.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        for (size_t i = 0; i < params.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            int bound = SQLITE_OK;
            if (const auto* number = std::get_if<int64_t>(&params[i])) {
                bound = sqlite3_bind_int64(statement, index, *number);
            } else {
                const std::string& text = std::get<std::string>(params[i]);
                bound =
                    sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
            if (bound != SQLITE_OK) throw StoreError(std::string("SQLite bind failed: ") + sqlite3_errmsg(_db));
        }
        std::vector<SqlRow> rows;
        for (;;) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE) break;
            if (step != SQLITE_ROW) {
                const std::string error = sqlite3_errmsg(_db);
                sqlite3_reset(statement);
                throw StoreError("SQLite step failed: " + error);
            }
            SqlRow row;
            const int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c) {
                // Asking for the text first converts the value, so that the byte count below is
                // that of the text: the integer 42 arrives as "42" with 2 bytes. An SQL NULL gives
                // a null pointer.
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
    sqlite3_stmt* Prepared(std::string_view sql) {
        auto found = _statements.find(sql);
        if (found != _statements.end()) return found->second.get();
        sqlite3_stmt* prepared = nullptr;
        const std::string text = SqliteText(sql);
        if (sqlite3_prepare_v3(_db, text.c_str(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &prepared,
                               nullptr) != SQLITE_OK)
            throw StoreError(std::string("SQLite prepare failed: ") + sqlite3_errmsg(_db));
        return _statements.emplace(std::string(sql), Statement(prepared)).first->second.get();
    }

    sqlite3* _db = nullptr;
    std::map<std::string, Statement, std::less<>> _statements;
};

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, int readers)
    : _checkpointer(std::make_unique<SqliteCheckpointer>(file)), _writer(std::make_unique<Connection>(file)) {
    _checkpointer->Watch(_writer->Handle());
    // At least one reader is needed, or Read waits for ever.
    for (int i = 0; i < readers; ++i) _idleReaders.push_back(std::make_unique<Connection>(file));
}

SqliteDatabase::~SqliteDatabase() = default;

void SqliteDatabase::Read(const Work& work) {
    std::unique_ptr<Connection> reader;
    {
        std::unique_lock lock(_pool);
        _released.wait(lock, [this] { return !_idleReaders.empty(); });
        reader = std::move(_idleReaders.back());
        _idleReaders.pop_back();
    }
    struct GiveBack {
        SqliteDatabase& owner;
        std::unique_ptr<Connection>& reader;
        ~GiveBack() {
            {
                const std::lock_guard lock(owner._pool);
                owner._idleReaders.push_back(std::move(reader));
            }
            owner._released.notify_one();
        }
    } giveBack{*this, reader};
    work(*reader);
}

void SqliteDatabase::Write(const Work& work) {
    const std::lock_guard lock(_writing);
    // Takes the write lock at the start, so that work that reads before it writes cannot fail
    // halfway for want of it.
    _writer->Plain("BEGIN IMMEDIATE");
    try {
        work(*_writer);
    } catch (...) {
        _writer->Plain("ROLLBACK");
        throw;
    }
    _writer->Plain("COMMIT");
}

void SqliteDatabase::ExecuteScript(std::string_view sql) {
    const std::lock_guard lock(_writing);
    // No transaction is opened here; the script may hold several statements, run in turn up to the
    // first that fails.
    _writer->Plain(std::string(sql));
}

}  // namespace gameservice
