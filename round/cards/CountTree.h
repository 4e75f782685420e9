#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// The slots 0 .. size - 1, all holding an item at first, with items taken out one at a time and a lookup of
// the k-th item left in slot order, each in a few steps without a data-dependent branch: a bit per slot,
// and running counts of the items left per word of 64 slots within its block of 8 words and per block, so
// that a lookup compares k with a short row of counts at each level. The deck's shuffle and its forced order
// use it to find a card by its position among the cards still in play without shifting a list. Every table
// stays within the first level of the processor's cache for the decks a round makes.
class CountTree {
public:
    // `size` slots, every one holding an item; built in O(size).
    explicit CountTree(size_t size);

    // Takes the item out of the slot, which must hold one.
    void Remove(size_t slot);

    // The slot of the k-th item (0-based) left, in slot order; k must be below the number of items left.
    size_t FindKth(size_t k) const;

    // Calls visit(slot) for every slot holding an item, in slot order.
    template <class Visit>
    void ForEachItem(Visit&& visit) const {
        for (size_t word = 0; word < _bits.size(); ++word) {
            for (uint64_t bits = _bits[word]; bits != 0; bits &= bits - 1)
                visit(word * WORD_BITS + static_cast<size_t>(std::countr_zero(bits)));
        }
    }

private:
    static constexpr size_t WORD_BITS = 64;
    static constexpr size_t BLOCK_WORDS = 8;
    static constexpr size_t BLOCK_SLOTS = WORD_BITS * BLOCK_WORDS;
    static constexpr size_t BLOCK_ROW = 8;  // the block counts come in whole rows of this many

    // The slot (0-63) of the k-th set bit of the word.
    static size_t SelectInWord(uint64_t bits, size_t k);

    std::vector<uint64_t> _bits;           // slot s: bit s % 64 of word s / 64; whole blocks, the rest empty
    std::vector<uint16_t> _wordsRunning;   // per word: the items left in its block up to it and in it
    std::vector<uint32_t> _blocksRunning;  // per block: the items left up to it and in it; then padding
};
