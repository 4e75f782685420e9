#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Memory in slots of one size, cut from large blocks in order: objects of one size made one after another
// lie side by side, apart from everything else the program allocates, so that a walk over them in creation
// order reads memory in order. A slot keeps its address until it is released, then serves a later request of
// its size; blocks are kept until the allocator ends. Requests above MAX_SLOT_SIZE go to the global heap.
// Safe to use from any thread.
class SlabAllocator {
public:
    static constexpr size_t SLOT_GRANULE = 8;
    static constexpr size_t MAX_SLOT_SIZE = 1024;
    static constexpr size_t BLOCK_SIZE = size_t{64} * 1024;
    static constexpr size_t BLOCK_ALIGNMENT = 64;

    SlabAllocator() = default;
    SlabAllocator(const SlabAllocator&) = delete;
    SlabAllocator& operator=(const SlabAllocator&) = delete;
    ~SlabAllocator() = default;

    // Memory for an object of `size` bytes whose alignment is at most 16 (that of the global heap).
    void* Allocate(size_t size);
    // Gives back what Allocate answered for the same size.
    void Release(void* memory, size_t size) noexcept;

    // Blocks taken from the global heap so far.
    size_t BlockCount() const;

private:
    struct BlockDeleter {
        void operator()(std::byte* block) const noexcept;
    };
    // The slots of one size: released ones (each holding the next one's address), then the block's unused rest.
    struct SizeClass {
        void* released = nullptr;
        std::byte* next = nullptr;
        std::byte* end = nullptr;
    };
    static size_t ClassOf(size_t size) { return (size + SLOT_GRANULE - 1) / SLOT_GRANULE - 1; }

    mutable std::mutex _mutex;
    std::array<SizeClass, MAX_SLOT_SIZE / SLOT_GRANULE> _classes{};
    std::vector<std::unique_ptr<std::byte, BlockDeleter>> _blocks;
};

}  // namespace engine
