/*
 * Checks the count tree against a plain vector that does the same work slowly. The tree starts
 * with every slot present; a rank k means the k-th slot still left, counted from 0, and removing a
 * slot shifts the ranks of those after it. Single removals, ordered visits and batched takes are
 * covered, and the lookup and batch tests run with both kinds of steps.
 */
#include "round/cards/CountTree.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace {

// Both kinds of steps; on a processor without the wide ones FASTEST runs the plain loops twice.
const CountTree::Steps ALL_STEPS[] = {CountTree::Steps::FASTEST, CountTree::Steps::PORTABLE};

const char* NameOf(CountTree::Steps steps) { return steps == CountTree::Steps::FASTEST ? "fastest" : "portable"; }

// Sizes around the tree's word (64 slots), block (2048) and row of blocks (8 blocks) boundaries: each is
// emptied in a random order, every lookup checked against a plain list of the slots left.
TEST(CountTree, LookupsAfterEachRemovalMatchAPlainListOfTheSlotsLeft) {
    for (const CountTree::Steps steps : ALL_STEPS) {
        for (const size_t size :
             {size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{511}, size_t{512}, size_t{513}, size_t{2047},
              size_t{2048}, size_t{2049}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{12104}, size_t{16385}}) {
            // Seeding with the size makes a failing removal order repeat on the next run.
            std::mt19937 random(static_cast<unsigned>(size));
            CountTree tree(size, steps);
            // The list stays in ascending order, so left[k] is the answer expected of FindKth(k).
            // With slots 0, 2 and 5 left, rank 1 is slot 2.
            std::vector<size_t> left(size);
            for (size_t i = 0; i < size; ++i) left[i] = i;
            while (!left.empty()) {
                const size_t k = random() % left.size();
                // A mismatch ends the test at once, since every later comparison would build on
                // it.
                ASSERT_EQ(tree.FindKth(k), left[k])
                    << NameOf(steps) << ", " << size << " slots, " << left.size() << " left";
                ASSERT_EQ(tree.FindKth(left.size() - 1), left.back()) << NameOf(steps) << ", " << size << " slots";
                ASSERT_EQ(tree.FindKth(0), left.front()) << NameOf(steps) << ", " << size << " slots";
                // Remove takes a slot number, not a rank, so left[k] has to be read before the
                // erase below shifts the list.
                tree.Remove(left[k]);
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
            }
            std::vector<size_t> visited;
            tree.ForEachItem([&](size_t slot) { visited.push_back(slot); });
            EXPECT_TRUE(visited.empty()) << NameOf(steps) << ", " << size << " slots";
        }
    }
}

TEST(CountTree, RefusesMoreSlotsThanItsCountsHold) {
    // This is 2147483648 slots, the first count beyond a signed 32-bit integer. Both sizes must
    // give the range error; a failed allocation would throw another type and fail the test.
    EXPECT_THROW(CountTree(size_t{1} << 31), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(CountTree(SIZE_MAX), engine::ArgumentOutOfRangeError);
}

TEST(CountTree, EveryItemIsVisitedInSlotOrder) {
    CountTree tree(1000);
    // Slots 0, 3, 6 up to 999 go, which is 334 of them, so 666 remain to be visited.
    for (size_t slot = 0; slot < 1000; slot += 3) tree.Remove(slot);
    std::vector<size_t> visited;
    tree.ForEachItem([&](size_t slot) { visited.push_back(slot); });
    std::vector<size_t> expected;
    for (size_t slot = 0; slot < 1000; ++slot) {
        if (slot % 3 != 0) expected.push_back(slot);
    }
    EXPECT_EQ(visited, expected);
}

// TakeEach against the same ranks taken one by one from a plain list: rank orders that make the ranks of a
// batch fall on, below and above the items taken before them in it, and counts around the batch's size.
TEST(CountTree, TakingEachRankInTurnMatchesAPlainListTakenOneByOne) {
    struct Pattern {
        const char* name;
        // The rank is chosen from the number of slots left before that take, so it has to stay
        // below left.
        std::function<uint32_t(size_t turn, size_t left, std::mt19937& random)> rank;
    };
    // In the falling pattern the divisor runs from 1 to 8 and starts over. From 100 slots the
    // ranks begin 99, 49, 32, because 99/1, 98/2 and 97/3 are rounded down.
    const Pattern patterns[] = {
        {"random", [](size_t, size_t left, std::mt19937& random) { return static_cast<uint32_t>(random() % left); }},
        {"always the first", [](size_t, size_t, std::mt19937&) { return 0u; }},
        {"always the last", [](size_t, size_t left, std::mt19937&) { return static_cast<uint32_t>(left - 1); }},
        {"the same rank", [](size_t, size_t left, std::mt19937&) { return static_cast<uint32_t>(left / 2); }},
        {"falling",
         [](size_t turn, size_t left, std::mt19937&) { return static_cast<uint32_t>((left - 1) / (turn % 8 + 1)); }},
    };
    struct Case {
        size_t size;
        size_t takes;
    };
    // Takes never exceed the size, or the list would run out of ranks. Some cases empty the tree,
    // such as 9 of 9; others leave slots behind for the final visit.
    const Case cases[] = {{1, 1}, {8, 7}, {8, 8}, {9, 9}, {100, 17}, {2049, 2049}, {12104, 6052}, {16385, 4000}};
    for (const CountTree::Steps steps : ALL_STEPS) {
        for (const Pattern& pattern : patterns) {
            for (const Case& c : cases) {
                std::mt19937 random(static_cast<unsigned>(c.size * 31 + c.takes));
                std::vector<size_t> left(c.size);
                for (size_t i = 0; i < c.size; ++i) left[i] = i;
                std::vector<uint32_t> ranks;
                std::vector<uint32_t> expected;
                for (size_t turn = 0; turn < c.takes; ++turn) {
                    const uint32_t rank = pattern.rank(turn, left.size(), random);
                    ranks.push_back(rank);
                    // Each rank refers to the list as earlier takes left it. Taking rank 0 three
                    // times therefore expects slots 0, 1 and 2, not slot 0 three times.
                    expected.push_back(static_cast<uint32_t>(left[rank]));
                    left.erase(left.begin() + static_cast<std::ptrdiff_t>(rank));
                }
                CountTree tree(c.size, steps);
                // The output needs one entry per rank before the call, as TakeEach fills it in the
                // order of the ranks.
                std::vector<uint32_t> slots(ranks.size());
                tree.TakeEach(ranks, slots);
                EXPECT_EQ(slots, expected) << NameOf(steps) << ", " << pattern.name << ", " << c.size << " slots";
                std::vector<size_t> visited;
                tree.ForEachItem([&](size_t slot) { visited.push_back(slot); });
                // Matching slots alone would not show that they were removed, so the remaining
                // items are compared too.
                EXPECT_EQ(visited, left) << NameOf(steps) << ", " << pattern.name << ", " << c.size << " slots";
            }
        }
    }
}

}  // namespace
