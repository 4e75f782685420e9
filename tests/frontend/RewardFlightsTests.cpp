/*
 * Runs a table of amounts through both ways of splitting a reward, by count and by piece size, and
 * checks the sum, the number of pieces and the last piece.
 */
#include "frontend/common/RewardFlights.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// The uint64_t start value makes accumulate add in 64 bits; a plain 0 would add in int.
uint64_t Sum(const std::vector<uint64_t>& pieces) { return std::accumulate(pieces.begin(), pieces.end(), uint64_t{0}); }

// Every split pays the whole amount: the remainder of the division rides on the last piece.
TEST(RewardFlightsPieces, EverySplitPaysTheWholeAmount) {
    struct Case {
        uint64_t amount;
        uint64_t pieceSize;  // 0: ten pieces
        size_t pieces;
        uint64_t last;
    };
    // 25 in ten pieces is nine of 2 and a last of 7; 25 in threes is eight of 3 and a ninth of 1.
    // At MAX_PIECES the last piece takes all that is left.
    const Case cases[] = {
        {1005, 0, 10, 105}, {7, 0, 10, 7},
        {250, 0, 10, 25},   {255, 0, 10, 30},
        {0, 0, 10, 0},      {25, 3, 9, 1},
        {5, 1, 5, 1},       {7, 1, 7, 1},
        {0, 1, 0, 0},       {1000, 1, RewardFlights::MAX_PIECES, 951},
        {9, 0, 10, 9},      {25, 0, 10, 7},
    };
    for (const Case& c : cases) {
        const std::vector<uint64_t> pieces =
            c.pieceSize == 0 ? RewardFlights::TenPieces(c.amount) : RewardFlights::PiecesOf(c.amount, c.pieceSize);
        SCOPED_TRACE(testing::Message() << c.amount << " in pieces of " << c.pieceSize);
        EXPECT_EQ(Sum(pieces), c.amount);
        EXPECT_EQ(pieces.size(), c.pieces);
        // Zero split by size gives no pieces, and back() on an empty vector is undefined.
        if (!pieces.empty()) {
            EXPECT_EQ(pieces.back(), c.last);
        }
    }
}

}  // namespace
