#include "round/cards/CountTree.h"

#include <algorithm>
#include <array>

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

}  // namespace

CountTree::CountTree(size_t size) {
    const size_t blocks = std::max<size_t>(1, (size + BLOCK_SLOTS - 1) / BLOCK_SLOTS);
    _bits.assign(blocks * BLOCK_WORDS, 0);
    _wordsRunning.assign(_bits.size(), 0);
    // Padded to whole rows of BLOCK_ROW with counts no k reaches.
    _blocksRunning.assign((blocks + BLOCK_ROW - 1) / BLOCK_ROW * BLOCK_ROW, UINT32_MAX);
    uint32_t running = 0;
    for (size_t word = 0; word < _bits.size(); ++word) {
        const size_t first = word * WORD_BITS;
        const size_t items = size > first ? std::min(size - first, WORD_BITS) : 0;
        _bits[word] = items == WORD_BITS ? ~uint64_t{0} : (uint64_t{1} << items) - 1;
        const size_t inBlock = word % BLOCK_WORDS;
        _wordsRunning[word] = static_cast<uint16_t>((inBlock == 0 ? 0 : _wordsRunning[word - 1]) + items);
        running += static_cast<uint32_t>(items);
        if (inBlock == BLOCK_WORDS - 1) _blocksRunning[word / BLOCK_WORDS] = running;
    }
}

void CountTree::Remove(size_t slot) {
    const size_t word = slot / WORD_BITS;
    _bits[word] &= ~(uint64_t{1} << (slot % WORD_BITS));
    // Every running count from the slot's word on (within its block) and from its block on loses one; plain
    // loops over short rows, which the compiler runs in wide steps.
    const size_t block = word / BLOCK_WORDS;
    const auto from = static_cast<uint16_t>(word % BLOCK_WORDS);
    uint16_t* const words = _wordsRunning.data() + block * BLOCK_WORDS;
    for (uint16_t w = 0; w < BLOCK_WORDS; ++w) words[w] = static_cast<uint16_t>(words[w] - (w >= from ? 1 : 0));
    // The whole row, in the same steps as FindKth reads it: the reads then take the values from the writes
    // as they are, without waiting for them to reach the cache.
    uint32_t* const blocks = _blocksRunning.data();
    const size_t count = _blocksRunning.size();
    for (size_t b = 0; b < count; ++b) blocks[b] -= b >= block ? 1 : 0;
}

size_t CountTree::FindKth(size_t k) const {
    // The blocks, then the words of the block, whose running count stays within k: counted, not searched.
    const uint32_t* const blocks = _blocksRunning.data();
    const size_t count = _blocksRunning.size();
    auto key = static_cast<uint32_t>(k);
    uint32_t before = 0;
    for (size_t b = 0; b < count; ++b) before += blocks[b] <= key ? 1 : 0;
    if (before > 0) key -= blocks[before - 1];
    const uint16_t* const words = _wordsRunning.data() + static_cast<size_t>(before) * BLOCK_WORDS;
    const auto inBlock = static_cast<uint16_t>(key);
    uint16_t passed = 0;
    for (size_t w = 0; w < BLOCK_WORDS; ++w) passed = static_cast<uint16_t>(passed + (words[w] <= inBlock ? 1 : 0));
    const size_t rest = passed > 0 ? inBlock - words[passed - 1] : inBlock;
    const size_t word = static_cast<size_t>(before) * BLOCK_WORDS + passed;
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
