#include "utilities/json/JsonNodePool.h"

#include <array>
#include <atomic>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define JSON_NODE_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JSON_NODE_POOL_ASAN 1
#endif
#endif

#ifdef JSON_NODE_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace BraskEngine::JsonNodePool {

namespace {

struct FreeBlock {
    FreeBlock* next;
};

// The first granule of every chunk links the chunks, so that they stay reachable for the whole run.
struct ChunkHeader {
    ChunkHeader* next;
};

constexpr size_t CLASS_COUNT = LARGEST_BLOCK / BLOCK_GRANULE;
constexpr size_t CHUNK_SIZE = size_t{64} * 1024;
static_assert(BLOCK_GRANULE % alignof(std::max_align_t) == 0 && sizeof(ChunkHeader) <= BLOCK_GRANULE);

// Trivially destructible, so that blocks can still be freed while static objects are destroyed.
thread_local std::array<FreeBlock*, CLASS_COUNT> t_freeLists{};
std::atomic<ChunkHeader*> g_chunks{nullptr};

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / BLOCK_GRANULE; }
size_t BlockSize(size_t sizeClass) { return (sizeClass + 1) * BLOCK_GRANULE; }

void Push(void* block, size_t sizeClass) {
    auto* freeBlock = static_cast<FreeBlock*>(block);
    freeBlock->next = t_freeLists[sizeClass];
    t_freeLists[sizeClass] = freeBlock;
#ifdef JSON_NODE_POOL_ASAN
    ASAN_POISON_MEMORY_REGION(freeBlock + 1, BlockSize(sizeClass) - sizeof(FreeBlock));
#endif
}

void AddChunk(size_t sizeClass) {
    auto* memory = static_cast<std::byte*>(::operator new(CHUNK_SIZE));
    auto* header = reinterpret_cast<ChunkHeader*>(memory);
    header->next = g_chunks.load(std::memory_order_relaxed);
    while (
        !g_chunks.compare_exchange_weak(header->next, header, std::memory_order_release, std::memory_order_relaxed)) {}
    const size_t blockSize = BlockSize(sizeClass);
    // Pushed from the last block, so that the chunk is handed out front to back.
    for (size_t i = (CHUNK_SIZE - BLOCK_GRANULE) / blockSize; i > 0; --i) {
        Push(memory + BLOCK_GRANULE + (i - 1) * blockSize, sizeClass);
    }
}

}  // namespace

void* Allocate(size_t size) {
    const size_t sizeClass = ClassOf(size);
    if (t_freeLists[sizeClass] == nullptr) AddChunk(sizeClass);
    FreeBlock* block = t_freeLists[sizeClass];
#ifdef JSON_NODE_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block, BlockSize(sizeClass));
#endif
    t_freeLists[sizeClass] = block->next;
    return block;
}

void Free(void* block, size_t size) noexcept {
    if (block != nullptr) Push(block, ClassOf(size));
}

}  // namespace BraskEngine::JsonNodePool
