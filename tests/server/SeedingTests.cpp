/*
 * Checks how seeds are read: the one accepted form of end times, and that a faulty seed yields an
 * error and leaves the store as it was.
 */
#include "server/service/Seeding.h"
#include "tests/server/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using gameservice::Seeding;

TEST(Seeding, EndTimesAreIsoUtcOnly) {
    EXPECT_EQ(Seeding::ParseIsoUtc("2025-01-31T18:00:00Z"), 1738346400);
    // Zero is a valid time, so failure has to be an empty optional and not 0.
    EXPECT_EQ(Seeding::ParseIsoUtc("1970-01-01T00:00:00Z"), 0);
    for (const char* bad :
         {"2025-01-31T18:00:00", "2025-01-31 18:00:00Z", "31/01/2025 18:00", "2025-01-31T18:00:00Zx", ""})
        EXPECT_FALSE(Seeding::ParseIsoUtc(bad)) << bad;
}

TEST(Seeding, BadSeedsAreReportedAndNothingBadIsStored) {
    testing_support::TempFolder folder;
    std::string whyNot;
    auto store = server_testing::MakeStore(server_testing::eStore::SQLITE, folder, whyNot);
    const std::string empty = store->Dump();
    const char* bad[] = {
        "not json",
        "[1, 2]",
        R"({"events": [{"title": "no id", "endsIn": 5}]})",
        R"({"events": [{"id": 1, "title": "no end"}]})",
        R"({"events": [{"id": 1, "end": "tomorrow"}]})",
        R"({"events": [{"id": -4, "endsIn": 5}]})",
        R"({"users": [{"username": "no bar"}]})",
        R"({"boards": [{"name": "users", "scores": []}]})",
        R"({"boards": [{"name": "level_1", "min": 5, "max": 1}]})",
        R"({"boards": [{"name": "level_1", "max": 10, "scores": [{"username": "p|n", "score": 11}]}]})",
        R"({"boards": [{"name": "level_1", "scores": [{"username": "p|n", "score": "12"}]}]})",
        R"({"claims": [{"username": "p|n"}]})",
        R"({"events": [{"id": 1, "title": 5, "endsIn": 5}]})",
    };
    // ApplyText returns an error text or nothing, so true means refused. Comparing the dump each
    // time also catches a seed applied halfway: the board with maximum 10 must not stay behind
    // when its score of 11 is refused.
    for (const char* seed : bad) {
        EXPECT_TRUE(Seeding::ApplyText(*store, seed, 0)) << seed;
        EXPECT_EQ(store->Dump(), empty) << seed;
    }
    EXPECT_TRUE(Seeding::Apply(*store, folder / "missing.json", 0));
}
