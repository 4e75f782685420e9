/*
 * Copies the pages of an SQLite write-ahead log back into its file away from the thread that
 * commits. The hook runs on the writer's thread after a commit and, by the length of the log, does
 * nothing, sets a flag and wakes the background thread, or makes the copy there and then. Both
 * routes end in one passive checkpoint at a time under its own mutex; the flags have another, so
 * that asking for a checkpoint does not wait for a running one.
 */
#include "server/store/SqliteCheckpointer.h"

#include "server/store/SqlDatabase.h"

#include <sqlite3.h>

#include <iostream>
#include <string>

namespace gameservice {

SqliteCheckpointer::SqliteCheckpointer(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.string().c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string error = _db != nullptr ? sqlite3_errmsg(_db) : "no memory";
        // A failed open may still leave a handle to close; its message is copied first, as closing
        // frees it.
        sqlite3_close(_db);
        throw StoreError("SQLite could not open " + file.string() + " for checkpoints: " + error);
    }
    sqlite3_busy_timeout(_db, 5000);
    // A connection sees the log only once it has opened the file in its mode.
    if (sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string error = sqlite3_errmsg(_db);
        sqlite3_close(_db);
        throw StoreError("SQLite could not open " + file.string() + " for checkpoints: " + error);
    }
    // Started last, so that a throw above leaves no running thread behind.
    _thread = std::thread([this] { Run(); });
}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
    sqlite3_close(_db);
}

void SqliteCheckpointer::Watch(sqlite3* writer) { sqlite3_wal_hook(writer, &SqliteCheckpointer::OnCommit, this); }

int SqliteCheckpointer::OnCommit(void* checkpointer, sqlite3* writer, const char* database, int pages) {
    auto& self = *static_cast<SqliteCheckpointer*>(checkpointer);
    if (pages >= WRITER_CHECKPOINT_PAGES) {
        self.Checkpoint(writer, database);
    } else if (pages >= CHECKPOINT_PAGES) {
        {
            const std::lock_guard lock(self._mutex);
            self._requested = true;
        }
        self._wake.notify_one();
    }
    return SQLITE_OK;
}

void SqliteCheckpointer::Checkpoint(sqlite3* connection, const char* database) {
    const std::lock_guard lock(_checkpointing);
    const int result = sqlite3_wal_checkpoint_v2(connection, database, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy: a reader still needed what the copy would overwrite; a later checkpoint copies the rest.
    if (result != SQLITE_OK && result != SQLITE_BUSY)
        std::cerr << "game_service: SQLite checkpoint failed: " << sqlite3_errmsg(connection) << '\n';
}

void SqliteCheckpointer::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _requested || _stopping; });
        if (_stopping) return;
        // Cleared before the copy, so that a commit asking meanwhile sets it again and gets
        // another round.
        _requested = false;
        lock.unlock();
        Checkpoint(_db, nullptr);
        lock.lock();
    }
}

}  // namespace gameservice
