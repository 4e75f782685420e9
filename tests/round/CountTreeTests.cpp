#include "round/cards/CountTree.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

namespace {

// Sizes around the tree's word (64 slots), block (512) and row of blocks (8 blocks) boundaries: each is
// emptied in a random order, every lookup checked against a plain list of the slots left.
TEST(CountTree, LookupsAfterEachRemovalMatchAPlainListOfTheSlotsLeft) {
    for (const size_t size : {size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{511}, size_t{512}, size_t{513},
                              size_t{4095}, size_t{4096}, size_t{4097}, size_t{12104}}) {
        std::mt19937 random(static_cast<unsigned>(size));
        CountTree tree(size);
        std::vector<size_t> left(size);
        for (size_t i = 0; i < size; ++i) left[i] = i;
        while (!left.empty()) {
            const size_t k = random() % left.size();
            ASSERT_EQ(tree.FindKth(k), left[k]) << size << " slots, " << left.size() << " left";
            ASSERT_EQ(tree.FindKth(left.size() - 1), left.back()) << size << " slots";
            tree.Remove(left[k]);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
        }
        std::vector<size_t> visited;
        tree.ForEachItem([&](size_t slot) { visited.push_back(slot); });
        EXPECT_TRUE(visited.empty()) << size << " slots";
    }
}

TEST(CountTree, EveryItemIsVisitedInSlotOrder) {
    CountTree tree(1000);
    for (size_t slot = 0; slot < 1000; slot += 3) tree.Remove(slot);
    std::vector<size_t> visited;
    tree.ForEachItem([&](size_t slot) { visited.push_back(slot); });
    std::vector<size_t> expected;
    for (size_t slot = 0; slot < 1000; ++slot) {
        if (slot % 3 != 0) expected.push_back(slot);
    }
    EXPECT_EQ(visited, expected);
}

}  // namespace
