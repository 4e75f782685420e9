#pragma once

#include "server/store/SqlDatabase.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace gameservice {

// The embedded store: one SQLite file in write-ahead-log mode, used by one service process through one
// connection that its threads take in turn; statements are prepared once and kept.
class SqliteDatabase final : public SqlDatabase {
public:
    // Opens (or creates) the file; ":memory:" gives a database that lives as long as this object.
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Read(const Work& work) override;
    void Write(const Work& work) override;
    void ExecuteScript(std::string_view sql) override;

private:
    class Session;

    void Plain(const char* sql);

    struct Closer {
        void operator()(sqlite3* db) const;
    };
    struct Finaliser {
        void operator()(sqlite3_stmt* statement) const;
    };
    std::mutex _mutex;
    std::unique_ptr<sqlite3, Closer> _db;
    std::map<std::string, std::unique_ptr<sqlite3_stmt, Finaliser>, std::less<>> _statements;
};

}  // namespace gameservice
