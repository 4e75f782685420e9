#pragma once

#include "server/store/SqlDatabase.h"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gameservice {

class SqliteCheckpointer;

// The embedded store: one SQLite file in write-ahead-log mode, used by one service process. Writes go
// through one connection in turn; reads through a pool of their own connections, which the log lets read
// while a write runs. Each connection prepares a statement once and keeps it. The log is copied back into
// the file off the requests' path (SqliteCheckpointer).
class SqliteDatabase final : public SqlDatabase {
public:
    static constexpr int READERS = 8;

    // Opens (or creates) the file.
    explicit SqliteDatabase(const std::filesystem::path& file, int readers = READERS);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Read(const Work& work) override;
    void Write(const Work& work) override;
    void ExecuteScript(std::string_view sql) override;

private:
    class Connection;

    // Before the writer, so that it outlives the writer's watch.
    std::unique_ptr<SqliteCheckpointer> _checkpointer;
    std::unique_ptr<Connection> _writer;
    std::mutex _writing;
    std::mutex _pool;
    std::condition_variable _released;
    std::vector<std::unique_ptr<Connection>> _idleReaders;
};

}  // namespace gameservice
