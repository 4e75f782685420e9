#include "server/store/SqliteCheckpointer.h"
#include "server/store/SqliteDatabase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using gameservice::SqliteCheckpointer;
using gameservice::SqliteDatabase;
using gameservice::SqlRow;
using gameservice::SqlSession;
using gameservice::SqlValue;

namespace {

// The writer's own checkpoints are off; a steady stream of commits (each of a page or more) must still see
// the log copied back and started again, never growing with the number of commits.
TEST(SqliteDatabase, TheLogStaysBoundedUnderASteadyStreamOfCommits) {
    constexpr int COMMITS = 3 * SqliteCheckpointer::WRITER_CHECKPOINT_PAGES;
    constexpr int64_t PAGE = 4096;
    const testing_support::TempFolder folder;
    const std::filesystem::path file = folder / "store.db";
    const std::filesystem::path log = folder / "store.db-wal";
    std::uintmax_t largestLog = 0;
    {
        SqliteDatabase database(file);
        database.ExecuteScript("PRAGMA page_size=4096; CREATE TABLE rows (id INTEGER PRIMARY KEY, text TEXT NOT NULL)");
        const std::string text(3000, 'x');
        for (int i = 0; i < COMMITS; ++i) {
            const std::vector<SqlValue> params{int64_t{i}, text};
            database.Write([&](SqlSession& session) { session.Execute("INSERT INTO rows VALUES ($1, $2)", params); });
            if (std::filesystem::exists(log)) largestLog = std::max(largestLog, std::filesystem::file_size(log));
        }
        std::vector<SqlRow> count;
        database.Read([&](SqlSession& session) { count = session.Query("SELECT COUNT(*) FROM rows", {}); });
        ASSERT_EQ(count.size(), 1u);
        EXPECT_EQ(count[0].at(0), std::to_string(COMMITS));
    }
    // A frame of the log is a page and its header; the bound leaves room for the commits a checkpoint
    // runs beside.
    const auto bound = static_cast<std::uintmax_t>((SqliteCheckpointer::WRITER_CHECKPOINT_PAGES + 1000) * (PAGE + 24));
    EXPECT_LE(largestLog, bound) << "the log grew with the commits";
    SqliteDatabase reopened(file);
    std::vector<SqlRow> count;
    reopened.Read([&](SqlSession& session) { count = session.Query("SELECT COUNT(*) FROM rows", {}); });
    EXPECT_EQ(count.at(0).at(0), std::to_string(COMMITS));
}

}  // namespace
