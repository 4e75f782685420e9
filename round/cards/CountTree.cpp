#include "round/cards/CountTree.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace {

constexpr uint64_t ONES_STEP_8 = 0x0101010101010101u;
constexpr uint64_t MSBS_STEP_8 = 0x8080808080808080u;

// The slot of the r-th set bit (r 0-7) of each byte value: entry byte | r << 8.
constexpr size_t SELECT_ENTRIES = size_t{256} * 8;
constexpr std::array<uint8_t, SELECT_ENTRIES> SELECT_IN_BYTE = [] {
    std::array<uint8_t, SELECT_ENTRIES> table{};
    for (size_t byte = 0; byte < 256; ++byte) {
        size_t rank = 0;
        for (uint8_t bit = 0; bit < 8; ++bit) {
            if (((byte >> bit) & 1u) != 0) table[byte | (rank++ << 8)] = bit;
        }
    }
    return table;
}();

constexpr auto MAX_SLOTS = static_cast<size_t>(std::numeric_limits<int32_t>::max());

}  // namespace

CountTree::CountTree(size_t size, Steps steps) : _wide(steps == Steps::FASTEST && WideStepsSupported()) {
    if (size >= MAX_SLOTS) {
        throw engine::ArgumentOutOfRangeError("[CountTree] " + std::to_string(size) + " slots; the most is " +
                                              std::to_string(MAX_SLOTS - 1));
    }
    const size_t blocks = std::max<size_t>(1, (size + BLOCK_SLOTS - 1) / BLOCK_SLOTS);
    _bits.assign(blocks * BLOCK_WORDS, 0);
    _wordsBefore.assign(_bits.size(), 0);
    // Padded to whole rows of BLOCK_ROW with counts no k reaches.
    _blocksBefore.assign((blocks + BLOCK_ROW - 1) / BLOCK_ROW * BLOCK_ROW, std::numeric_limits<int32_t>::max());
    int32_t before = 0;
    int16_t inBlock = 0;
    for (size_t word = 0; word < _bits.size(); ++word) {
        const size_t first = word * WORD_BITS;
        const size_t items = size > first ? std::min(size - first, WORD_BITS) : 0;
        _bits[word] = items == WORD_BITS ? ~uint64_t{0} : (uint64_t{1} << items) - 1;
        if (word % BLOCK_WORDS == 0) {
            _blocksBefore[word / BLOCK_WORDS] = before;
            inBlock = 0;
        }
        _wordsBefore[word] = inBlock;
        inBlock = static_cast<int16_t>(inBlock + static_cast<int16_t>(items));
        before += static_cast<int32_t>(items);
    }
}

void CountTree::Remove(size_t slot) {
    if (_wide) {
        RemoveWide(slot);
    } else {
        RemovePortable(slot);
    }
}

size_t CountTree::FindKth(size_t k) const { return _wide ? FindKthWide(k) : FindKthPortable(k); }

void CountTree::TakeEach(std::span<const uint32_t> ranks, std::span<uint32_t> slots) {
    if (_wide) {
        TakeEachWide(ranks, slots);
    } else {
        TakeEachPortable(ranks, slots);
    }
}

void CountTree::TakeEachPortable(std::span<const uint32_t> ranks, std::span<uint32_t> slots) {
    for (size_t i = 0; i < ranks.size(); ++i) {
        slots[i] = static_cast<uint32_t>(FindKthPortable(ranks[i]));
        RemovePortable(slots[i]);
    }
}

void CountTree::RemovePortable(size_t slot) {
    const size_t word = slot / WORD_BITS;
    _bits[word] &= ~(uint64_t{1} << (slot % WORD_BITS));
    // Every count after the slot's word (within its block) and after its block loses one; plain loops over
    // short rows, which the compiler runs in wide steps.
    const size_t block = word / BLOCK_WORDS;
    const auto from = static_cast<int16_t>(word % BLOCK_WORDS);
    int16_t* const words = _wordsBefore.data() + block * BLOCK_WORDS;
    for (int16_t w = 0; w < static_cast<int16_t>(BLOCK_WORDS); ++w)
        words[w] = static_cast<int16_t>(words[w] - (w > from ? 1 : 0));
    int32_t* const blocks = _blocksBefore.data();
    for (size_t row = 0; row < _blocksBefore.size(); row += BLOCK_ROW) {
        for (size_t b = row; b < row + BLOCK_ROW; ++b) blocks[b] -= b > block ? 1 : 0;
    }
}

size_t CountTree::FindKthPortable(size_t k) const {
    // The last block, then the last word of that block, with no more items before it than k: counted, not
    // searched. The first of each holds no items before it, so there is always one.
    const int32_t* const blocks = _blocksBefore.data();
    const auto key = static_cast<int32_t>(k);
    size_t within = 0;
    for (size_t row = 0; row < _blocksBefore.size(); row += BLOCK_ROW) {
        size_t inRow = 0;
        for (size_t b = row; b < row + BLOCK_ROW; ++b) inRow += blocks[b] <= key ? 1 : 0;
        within += inRow;
    }
    const size_t block = within - 1;
    const auto inBlock = static_cast<int16_t>(key - blocks[block]);
    const int16_t* const words = _wordsBefore.data() + block * BLOCK_WORDS;
    int16_t passed = 0;
    for (size_t w = 0; w < BLOCK_WORDS; ++w) passed = static_cast<int16_t>(passed + (words[w] <= inBlock ? 1 : 0));
    const size_t word = block * BLOCK_WORDS + static_cast<size_t>(passed) - 1;
    const auto rest = static_cast<size_t>(inBlock - _wordsBefore[word]);
    return word * WORD_BITS + SelectInWord(_bits[word], rest);
}

size_t CountTree::SelectInWord(uint64_t bits, size_t k) {
    // The running count of set bits at each byte (broadword: every byte counted at once), the bytes whose
    // running count stays within k, then the bit within the next byte from the table.
    uint64_t counts = bits - ((bits >> 1) & 0x5555555555555555u);
    counts = (counts & 0x3333333333333333u) + ((counts >> 2) & 0x3333333333333333u);
    counts = ((counts + (counts >> 4)) & 0x0F0F0F0F0F0F0F0Fu) * ONES_STEP_8;
    // A byte's top bit set where its running count is at most k (both below 128, so no byte borrows).
    const uint64_t within = ((((static_cast<uint64_t>(k) * ONES_STEP_8) | MSBS_STEP_8) - counts) & MSBS_STEP_8) >> 7;
    const size_t place = static_cast<size_t>((within * ONES_STEP_8) >> 56) * 8;
    const size_t before = place == 0 ? 0 : static_cast<size_t>((counts >> (place - 8)) & 0xFFu);
    const size_t byte = static_cast<size_t>((bits >> place) & 0xFFu);
    return place + SELECT_IN_BYTE[byte | ((k - before) << 8)];
}
