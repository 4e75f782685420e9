// The count tree's steps in AVX2 and BMI2 instructions, compiled for those instructions function by function
// and chosen at run time, so that the library still runs on processors without them.
#include "round/cards/CountTree.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

#include <bit>

#define COUNT_TREE_WIDE __attribute__((target("avx2,bmi,bmi2,popcnt")))

bool CountTree::WideStepsSupported() {
    static const bool supported = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                                  __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    return supported;
}

namespace {

constexpr int SHORTS_PER_VECTOR = 16;
constexpr int INTS_PER_VECTOR = 8;

COUNT_TREE_WIDE __m256i Load(const void* from) { return _mm256_loadu_si256(static_cast<const __m256i*>(from)); }

COUNT_TREE_WIDE void Store(void* to, __m256i value) { _mm256_storeu_si256(static_cast<__m256i*>(to), value); }

// How many of the 16 counts at `counts` are above `key`.
COUNT_TREE_WIDE int CountAbove(const int16_t* counts, __m256i key) {
    const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpgt_epi16(Load(counts), key)));
    return std::popcount(mask) / 2;  // two mask bits per count
}

}  // namespace

COUNT_TREE_WIDE size_t CountTree::FindKthWide(size_t k) const {
    static_assert(BLOCK_WORDS == 2 * SHORTS_PER_VECTOR && BLOCK_ROW == INTS_PER_VECTOR,
                  "a block's word counts fill two vectors and a row of block counts one");
    // As FindKthPortable: the rows compared with k at once, the counts above k counted from the masks.
    const int32_t* const blocks = _blocksBefore.data();
    const size_t count = _blocksBefore.size();
    const __m256i key = _mm256_set1_epi32(static_cast<int32_t>(k));
    size_t above = 0;
    for (size_t row = 0; row < count; row += BLOCK_ROW) {
        const __m256i greater = _mm256_cmpgt_epi32(Load(blocks + row), key);
        above +=
            static_cast<size_t>(std::popcount(static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(greater)))));
    }
    const size_t block = count - above - 1;
    const auto inBlock = static_cast<int16_t>(static_cast<int32_t>(k) - blocks[block]);
    const int16_t* const words = _wordsBefore.data() + block * BLOCK_WORDS;
    const __m256i wordKey = _mm256_set1_epi16(inBlock);
    const auto wordAbove =
        static_cast<size_t>(CountAbove(words, wordKey) + CountAbove(words + SHORTS_PER_VECTOR, wordKey));
    const size_t inWords = BLOCK_WORDS - wordAbove - 1;
    const size_t word = block * BLOCK_WORDS + inWords;
    const auto rest = static_cast<unsigned>(inBlock - words[inWords]);
    // The k-th set bit: a single bit deposited at the rest-th set bit of the word, then its place.
    return word * WORD_BITS + static_cast<size_t>(std::countr_zero(_pdep_u64(uint64_t{1} << rest, _bits[word])));
}

COUNT_TREE_WIDE void CountTree::RemoveWide(size_t slot) {
    const size_t word = slot / WORD_BITS;
    _bits[word] &= ~(uint64_t{1} << (slot % WORD_BITS));
    // The counts after the slot's word and after its block lose one: a compare of each place with the
    // word's (or block's) gives -1 there and 0 elsewhere, added to the whole row.
    const size_t block = word / BLOCK_WORDS;
    int16_t* const words = _wordsBefore.data() + block * BLOCK_WORDS;
    const __m256i fromWord = _mm256_set1_epi16(static_cast<int16_t>(word % BLOCK_WORDS));
    const __m256i low = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m256i high = _mm256_add_epi16(low, _mm256_set1_epi16(SHORTS_PER_VECTOR));
    Store(words, _mm256_add_epi16(Load(words), _mm256_cmpgt_epi16(low, fromWord)));
    Store(words + SHORTS_PER_VECTOR,
          _mm256_add_epi16(Load(words + SHORTS_PER_VECTOR), _mm256_cmpgt_epi16(high, fromWord)));
    int32_t* const blocks = _blocksBefore.data();
    const __m256i fromBlock = _mm256_set1_epi32(static_cast<int32_t>(block));
    const __m256i step = _mm256_set1_epi32(INTS_PER_VECTOR);
    __m256i places = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (size_t row = 0; row < _blocksBefore.size(); row += BLOCK_ROW) {
        Store(blocks + row, _mm256_add_epi32(Load(blocks + row), _mm256_cmpgt_epi32(places, fromBlock)));
        places = _mm256_add_epi32(places, step);
    }
}

#else

// Other processors run the plain loops only.
bool CountTree::WideStepsSupported() { return false; }
size_t CountTree::FindKthWide(size_t k) const { return FindKthPortable(k); }
void CountTree::RemoveWide(size_t slot) { RemovePortable(slot); }

#endif
