#include "round/cards/CountTree.h"

#include <array>
#include <bit>

namespace {

// The set bits of each byte value: a table, since the build does not assume a processor's popcount.
constexpr std::array<uint8_t, 256> BYTE_COUNTS = [] {
    std::array<uint8_t, 256> counts{};
    for (size_t i = 0; i < counts.size(); ++i) counts[i] = static_cast<uint8_t>(std::popcount(i));
    return counts;
}();

}  // namespace

CountTree::CountTree(size_t size, size_t filled)
    : _bits((size + WORD_BITS - 1) / WORD_BITS, 0),
      _wordCounts(_bits.size(), 0),
      _blockCounts((_bits.size() + BLOCK_WORDS - 1) / BLOCK_WORDS, 0) {
    if (filled > size) filled = size;
    for (size_t word = 0; word < _bits.size(); ++word) {
        const size_t first = word * WORD_BITS;
        const size_t items = filled > first ? std::min(filled - first, WORD_BITS) : 0;
        _bits[word] = items == WORD_BITS ? ~uint64_t{0} : (uint64_t{1} << items) - 1;
        _wordCounts[word] = static_cast<uint8_t>(items);
        _blockCounts[word / BLOCK_WORDS] += static_cast<uint32_t>(items);
    }
}

void CountTree::Add(size_t slot, int delta) {
    const size_t word = slot / WORD_BITS;
    const uint64_t bit = uint64_t{1} << (slot % WORD_BITS);
    if (delta > 0) {
        _bits[word] |= bit;
    } else {
        _bits[word] &= ~bit;
    }
    _wordCounts[word] = static_cast<uint8_t>(static_cast<int>(_wordCounts[word]) + delta);
    _blockCounts[word / BLOCK_WORDS] =
        static_cast<uint32_t>(static_cast<int64_t>(_blockCounts[word / BLOCK_WORDS]) + delta);
}

size_t CountTree::FindKth(size_t k) const {
    size_t block = 0;
    while (k >= _blockCounts[block]) k -= _blockCounts[block++];
    size_t word = block * BLOCK_WORDS;
    while (k >= _wordCounts[word]) k -= _wordCounts[word++];
    uint64_t bits = _bits[word];
    // The k-th set bit of the word: whole bytes first, then bit by bit within the byte.
    size_t base = 0;
    for (;; base += 8, bits >>= 8) {
        const size_t inByte = BYTE_COUNTS[bits & 0xFFu];
        if (k < inByte) break;
        k -= inByte;
    }
    for (; k > 0; --k) bits &= bits - 1;
    return word * WORD_BITS + base + static_cast<size_t>(std::countr_zero(bits));
}
