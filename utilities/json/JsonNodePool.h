#pragma once

#include <cstddef>
#include <memory>

// Small blocks for JSON trees: a tree of a large document holds tens of thousands of nodes and member
// lists, and taking them from free lists instead of the general heap is what keeps parsing fast.
//
// Blocks come in sizes of 64 bytes up to 512. Each thread keeps its own free lists; a block freed on
// another thread joins that thread's lists. Memory taken by the pool stays with it for the life of the
// process (it is reused, not returned). Free blocks are poisoned under AddressSanitizer, so a use after
// free is still reported.
namespace BraskEngine::JsonNodePool {

inline constexpr size_t BLOCK_GRANULE = 64;
inline constexpr size_t LARGEST_BLOCK = 512;

// `size` is at most LARGEST_BLOCK; Free takes the size the block was allocated with.
void* Allocate(size_t size);
void Free(void* block, size_t size) noexcept;

}  // namespace BraskEngine::JsonNodePool

namespace BraskEngine {

// Allocator for the nodes (std::allocate_shared) and member and element lists of JSON trees: requests
// that fit a pool block come from JsonNodePool, larger ones from the general heap.
template <class T>
class JsonNodeAllocator {
public:
    using value_type = T;

    JsonNodeAllocator() = default;
    template <class U>
    JsonNodeAllocator(const JsonNodeAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit by design

    T* allocate(size_t count) {
        if (FitsBlock(count)) return static_cast<T*>(JsonNodePool::Allocate(count * sizeof(T)));
        return std::allocator<T>{}.allocate(count);
    }

    void deallocate(T* pointer, size_t count) noexcept {
        if (FitsBlock(count)) {
            JsonNodePool::Free(pointer, count * sizeof(T));
        } else {
            std::allocator<T>{}.deallocate(pointer, count);
        }
    }

    friend bool operator==(const JsonNodeAllocator&, const JsonNodeAllocator&) { return true; }

private:
    static bool FitsBlock(size_t count) {
        return alignof(T) <= alignof(std::max_align_t) && count <= JsonNodePool::LARGEST_BLOCK / sizeof(T);
    }
};

}  // namespace BraskEngine
