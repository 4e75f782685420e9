#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The slots 0 .. size - 1, all holding an item at first, with items taken out one at a time and a lookup of
// the k-th item left in slot order, each in a few steps without a data-dependent branch: a bit per slot,
// and counts of the items left before each word of 64 slots within its block of 32 words and before each
// block, so that a lookup compares k with a short row of counts at each level. The deck's shuffle and its
// forced order use it to find a card by its position among the cards still in play without shifting a list.
// Every table stays within the first level of the processor's cache for the decks a round makes.
//
// On processors with AVX2 and BMI2 the steps run in wide instructions (a row of counts compared at once, the
// bit found by a bit deposit); elsewhere they run in plain loops. Both give the same answers.
class CountTree {
public:
    // Which instructions the steps run in: the fastest the processor has, or the plain loops every
    // processor runs (tests compare the two).
    enum class Steps { FASTEST, PORTABLE };

    // `size` slots (fewer than 2^31), every one holding an item; built in O(size).
    explicit CountTree(size_t size, Steps steps = Steps::FASTEST);

    // Whether this processor runs the wide steps.
    static bool WideStepsSupported();

    // Takes the item out of the slot, which must hold one.
    void Remove(size_t slot);

    // The slot of the k-th item (0-based) left, in slot order; k must be below the number of items left.
    size_t FindKth(size_t k) const;

    // For each rank in turn, takes out the item at that rank (0-based) among the items then left and writes
    // its slot to the same place of `slots` (as long as `ranks`): the same as FindKth and Remove one by one.
    // The wide steps look up a batch of ranks at once, each first made a rank among the items left at the
    // batch's start. Each rank must be below the number of items left at its turn.
    void TakeEach(std::span<const uint32_t> ranks, std::span<uint32_t> slots);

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
    static constexpr size_t BLOCK_WORDS = 32;
    static constexpr size_t BLOCK_SLOTS = WORD_BITS * BLOCK_WORDS;
    static constexpr size_t BLOCK_ROW = 8;  // the block counts come in whole rows of this many

    // The slot (0-63) of the k-th set bit of the word.
    static size_t SelectInWord(uint64_t bits, size_t k);

    size_t FindKthPortable(size_t k) const;
    void RemovePortable(size_t slot);
    void TakeEachPortable(std::span<const uint32_t> ranks, std::span<uint32_t> slots);
    // In CountTreeWide.cpp; called only where WideStepsSupported.
    size_t FindKthWide(size_t k) const;
    void RemoveWide(size_t slot);
    void TakeEachWide(std::span<const uint32_t> ranks, std::span<uint32_t> slots);

    std::vector<uint64_t> _bits;         // slot s: bit s % 64 of word s / 64; whole blocks, the rest empty
    std::vector<int16_t> _wordsBefore;   // per word: the items left in its block before it
    std::vector<int32_t> _blocksBefore;  // per block: the items left before it; then padding no k reaches
    bool _wide = false;
};
