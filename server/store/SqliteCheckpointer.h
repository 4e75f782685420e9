#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace gameservice {

// Copies an SQLite file's write-ahead log back into the file on a thread and a connection of its own, so
// that no request waits for it (a checkpoint syncs the file to disk and takes milliseconds; run by the
// writer, as SQLite does by default, it holds up every save queued behind it). The writer's connection is
// watched: its own checkpoints are turned off and each commit that leaves the log at CHECKPOINT_PAGES pages
// or more asks for one. The checkpoint is passive: readers and the writer go on beside it.
//
// The log starts again from its beginning only when a write finds it wholly copied, which a steady stream
// of commits beside a checkpoint on another thread may never let happen; a commit that leaves it at
// WRITER_CHECKPOINT_PAGES or more copies it itself before the next write can start, as SQLite's own
// checkpoint does, so that the log stays bounded.
class SqliteCheckpointer {
public:
    static constexpr int CHECKPOINT_PAGES = 1000;  // SQLite's own threshold
    static constexpr int WRITER_CHECKPOINT_PAGES = 4 * CHECKPOINT_PAGES;

    // Opens (or creates) the file.
    explicit SqliteCheckpointer(const std::filesystem::path& file);
    // Lets a checkpoint in progress finish; the connection that closes the file last copies the rest.
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

    // Installs the watch on the writer's connection, which must close before the checkpointer and commit
    // one transaction at a time.
    void Watch(sqlite3* writer);

private:
    static int OnCommit(void* checkpointer, sqlite3* writer, const char* database, int pages);
    // A passive checkpoint of the database through the connection, a failure logged.
    void Checkpoint(sqlite3* connection, const char* database);
    void Run();

    sqlite3* _db = nullptr;
    std::mutex _checkpointing;  // one checkpoint at a time, the thread's or the writer's
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _requested = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace gameservice
