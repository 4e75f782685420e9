#pragma once

#include <cstddef>
#include <vector>

// Counts over the slots 0 .. size - 1, each holding an item or not, with an update and a lookup of the
// k-th item in slot order in O(log size) (a Fenwick tree). The deck's shuffle and its forced order use it
// to find a card by its position among the cards still in play without shifting a list.
class CountTree {
public:
    // `size` slots, the first `filled` of them holding an item; built in O(size).
    CountTree(size_t size, size_t filled);

    // Puts an item into the slot (+1) or takes it out (-1).
    void Add(size_t slot, int delta);

    // The slot of the k-th item (0-based) in slot order; k must be below the number of items.
    size_t FindKth(size_t k) const;

private:
    static size_t LowestBit(size_t i) { return i & (~i + 1); }

    std::vector<int> _tree;  // 1-based: entry i covers the LowestBit(i) slots ending at slot i - 1
};
