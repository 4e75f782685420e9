// The count tree's steps in AVX2 and BMI2 instructions, compiled for those instructions function by function
// and chosen at run time, so that the library still runs on processors without them.
#include "round/cards/CountTree.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#define COUNT_TREE_WIDE __attribute__((target("avx2,bmi,bmi2,popcnt")))
#define COUNT_TREE_WIDE_STEP __attribute__((target("avx2,bmi,bmi2,popcnt"), always_inline)) inline

bool CountTree::WideStepsSupported() {
    static const bool supported = [] {
        __builtin_cpu_init();  // the answers are ready even where this runs before the library's start-up
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
               __builtin_cpu_supports("popcnt");
    }();
    return supported;
}

namespace {

constexpr size_t SHORTS_PER_VECTOR = 16;
constexpr size_t INTS_PER_VECTOR = 8;

COUNT_TREE_WIDE_STEP __m256i Load(const void* from) { return _mm256_loadu_si256(static_cast<const __m256i*>(from)); }

COUNT_TREE_WIDE_STEP void Store(void* to, __m256i value) { _mm256_storeu_si256(static_cast<__m256i*>(to), value); }

// How many of the 16 counts at `counts` are above `key`.
COUNT_TREE_WIDE_STEP size_t CountAbove(const int16_t* counts, __m256i key) {
    const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpgt_epi16(Load(counts), key)));
    return static_cast<size_t>(std::popcount(mask)) / 2;  // two mask bits per count
}

// The tree's tables as the steps below read them (a block of 32 words: two vectors of word counts; rows of
// 8 block counts: one vector each), and as they change them.
struct ReadTables {
    const uint64_t* bits;
    const int16_t* wordsBefore;
    const int32_t* blocksBefore;
    size_t blockCount;
};
struct Tables {
    uint64_t* bits;
    int16_t* wordsBefore;
    int32_t* blocksBefore;
    size_t blockCount;

    ReadTables Read() const { return {bits, wordsBefore, blocksBefore, blockCount}; }
};
constexpr size_t WORD_BITS = 64;
constexpr size_t BLOCK_WORDS = 2 * SHORTS_PER_VECTOR;
constexpr size_t BLOCK_ROW = INTS_PER_VECTOR;

COUNT_TREE_WIDE_STEP size_t FindKth(const ReadTables& tables, size_t k) {
    // As the plain loops: the rows compared with k at once, the counts above k counted from the masks.
    const __m256i key = _mm256_set1_epi32(static_cast<int32_t>(k));
    size_t above = 0;
    for (size_t row = 0; row < tables.blockCount; row += BLOCK_ROW) {
        const __m256i greater = _mm256_cmpgt_epi32(Load(tables.blocksBefore + row), key);
        above +=
            static_cast<size_t>(std::popcount(static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(greater)))));
    }
    const size_t block = tables.blockCount - above - 1;
    const auto inBlock = static_cast<int16_t>(static_cast<int32_t>(k) - tables.blocksBefore[block]);
    const int16_t* const words = tables.wordsBefore + block * BLOCK_WORDS;
    const __m256i wordKey = _mm256_set1_epi16(inBlock);
    const size_t inWords =
        BLOCK_WORDS - CountAbove(words, wordKey) - CountAbove(words + SHORTS_PER_VECTOR, wordKey) - 1;
    const size_t word = block * BLOCK_WORDS + inWords;
    const auto rest = static_cast<unsigned>(inBlock - words[inWords]);
    // The k-th set bit: a single bit deposited at the rest-th set bit of the word, then its place.
    return word * WORD_BITS + static_cast<size_t>(std::countr_zero(_pdep_u64(uint64_t{1} << rest, tables.bits[word])));
}

// Takes the item out of its word and the word counts of its block: a compare of each place with the word's
// gives -1 after it and 0 elsewhere, added to the whole row. The block counts are left to DropBlockCounts.
COUNT_TREE_WIDE_STEP void RemoveInBlock(const Tables& tables, size_t slot) {
    const size_t word = slot / WORD_BITS;
    tables.bits[word] &= ~(uint64_t{1} << (slot % WORD_BITS));
    int16_t* const words = tables.wordsBefore + word / BLOCK_WORDS * BLOCK_WORDS;
    const __m256i fromWord = _mm256_set1_epi16(static_cast<int16_t>(word % BLOCK_WORDS));
    const __m256i low = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m256i high = _mm256_add_epi16(low, _mm256_set1_epi16(SHORTS_PER_VECTOR));
    Store(words, _mm256_add_epi16(Load(words), _mm256_cmpgt_epi16(low, fromWord)));
    Store(words + SHORTS_PER_VECTOR,
          _mm256_add_epi16(Load(words + SHORTS_PER_VECTOR), _mm256_cmpgt_epi16(high, fromWord)));
}

// The block counts after the blocks of the slots taken lose one for each: the compare masks of all the
// slots summed, then added to each row once.
COUNT_TREE_WIDE_STEP void DropBlockCounts(const Tables& tables, const size_t* slots, size_t count) {
    const __m256i step = _mm256_set1_epi32(INTS_PER_VECTOR);
    __m256i places = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (size_t row = 0; row < tables.blockCount; row += BLOCK_ROW) {
        __m256i drops = _mm256_setzero_si256();
        for (size_t i = 0; i < count; ++i) {
            const __m256i fromBlock = _mm256_set1_epi32(static_cast<int32_t>(slots[i] / (WORD_BITS * BLOCK_WORDS)));
            drops = _mm256_add_epi32(drops, _mm256_cmpgt_epi32(places, fromBlock));
        }
        int32_t* const blocks = tables.blocksBefore + row;
        Store(blocks, _mm256_add_epi32(Load(blocks), drops));
        places = _mm256_add_epi32(places, step);
    }
}

}  // namespace

COUNT_TREE_WIDE size_t CountTree::FindKthWide(size_t k) const {
    static_assert(CountTree::BLOCK_WORDS == BLOCK_WORDS && CountTree::BLOCK_ROW == BLOCK_ROW,
                  "a block's word counts fill two vectors and a row of block counts one");
    return ::FindKth({_bits.data(), _wordsBefore.data(), _blocksBefore.data(), _blocksBefore.size()}, k);
}

COUNT_TREE_WIDE void CountTree::RemoveWide(size_t slot) {
    const Tables tables{_bits.data(), _wordsBefore.data(), _blocksBefore.data(), _blocksBefore.size()};
    RemoveInBlock(tables, slot);
    DropBlockCounts(tables, &slot, 1);
}

COUNT_TREE_WIDE void CountTree::TakeEachWide(std::span<const uint32_t> ranks, std::span<uint32_t> slots) {
    // Each batch's ranks are first made ranks among the items left at the batch's start (into `slots`), so
    // that its lookups do not wait for each other's removals: one more for every item the batch has taken
    // below it. A taken item lies below it when the items left below the taken one (its rank then) are at
    // most the rank; those ranks are kept rising in one vector, each new one put in its place and the ones
    // above it losing the new item from below them. This first pass never reads the tree, so its batches
    // overlap.
    constexpr size_t BATCH = INTS_PER_VECTOR;
    const __m256i placeBelow = _mm256_setr_epi32(0, 0, 1, 2, 3, 4, 5, 6);
    const __m256i notFirst = _mm256_setr_epi32(0, -1, -1, -1, -1, -1, -1, -1);
    const __m256i one = _mm256_set1_epi32(1);
    for (size_t start = 0; start < ranks.size(); start += BATCH) {
        const size_t count = std::min(BATCH, ranks.size() - start);
        __m256i leftBelowTaken = _mm256_set1_epi32(std::numeric_limits<int32_t>::max());
        for (size_t i = 0; i < count; ++i) {
            const uint32_t rank = ranks[start + i];
            const __m256i rankInLanes = _mm256_set1_epi32(static_cast<int32_t>(rank));
            const __m256i above = _mm256_cmpgt_epi32(leftBelowTaken, rankInLanes);  // the places from the new one's
            const auto aboveCount =
                std::popcount(static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(above))));
            slots[start + i] = rank + static_cast<uint32_t>(BATCH) - static_cast<uint32_t>(aboveCount);
            const __m256i afterNew = _mm256_and_si256(_mm256_permutevar8x32_epi32(above, placeBelow), notFirst);
            const __m256i movedUp = _mm256_sub_epi32(_mm256_permutevar8x32_epi32(leftBelowTaken, placeBelow), one);
            leftBelowTaken =
                _mm256_blendv_epi8(_mm256_blendv_epi8(leftBelowTaken, rankInLanes, above), movedUp, afterNew);
        }
    }
    const Tables tables{_bits.data(), _wordsBefore.data(), _blocksBefore.data(), _blocksBefore.size()};
    for (size_t start = 0; start < ranks.size(); start += BATCH) {
        const size_t count = std::min(BATCH, ranks.size() - start);
        std::array<size_t, BATCH> found{};
        for (size_t i = 0; i < count; ++i) found[i] = ::FindKth(tables.Read(), slots[start + i]);
        for (size_t i = 0; i < count; ++i) {
            RemoveInBlock(tables, found[i]);
            slots[start + i] = static_cast<uint32_t>(found[i]);
        }
        DropBlockCounts(tables, found.data(), count);
    }
}

#else

// Other processors run the plain loops only.
bool CountTree::WideStepsSupported() { return false; }
size_t CountTree::FindKthWide(size_t k) const { return FindKthPortable(k); }
void CountTree::RemoveWide(size_t slot) { RemovePortable(slot); }
void CountTree::TakeEachWide(std::span<const uint32_t> ranks, std::span<uint32_t> slots) {
    TakeEachPortable(ranks, slots);
}

#endif
