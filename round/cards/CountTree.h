#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Counts over the slots 0 .. size - 1, each holding an item or not, with an update in constant time and a
// lookup of the k-th item in slot order that reads a few small counts: a bit per slot, the items per word of
// 64 slots and per block of 8 words. The deck's shuffle and its forced order use it to find a card by its
// position among the cards still in play without shifting a list. Every table stays within the first
// levels of the processor's cache for the decks a round makes.
class CountTree {
public:
    // `size` slots, the first `filled` of them holding an item; built in O(size).
    CountTree(size_t size, size_t filled);

    // Puts an item into the slot (+1) or takes it out (-1); a slot holds one item at most.
    void Add(size_t slot, int delta);

    // The slot of the k-th item (0-based) in slot order; k must be below the number of items.
    size_t FindKth(size_t k) const;

private:
    static constexpr size_t WORD_BITS = 64;
    static constexpr size_t BLOCK_WORDS = 8;

    std::vector<uint64_t> _bits;         // slot s: bit s % 64 of word s / 64
    std::vector<uint8_t> _wordCounts;    // items per word
    std::vector<uint32_t> _blockCounts;  // items per block of BLOCK_WORDS words
};
