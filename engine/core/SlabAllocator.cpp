/*
 * Serves small requests from per-size lists under one mutex, trying released slots first, latest
 * first, and then cutting from the class's current block. The size given to Release selects the
 * list or the global heap, so it must match the one given to Allocate. Under AddressSanitizer,
 * memory not handed out stays poisoned.
 */
#include "engine/core/SlabAllocator.h"

#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SLAB_POISON(memory, size) ASAN_POISON_MEMORY_REGION(memory, size)
#define SLAB_UNPOISON(memory, size) ASAN_UNPOISON_MEMORY_REGION(memory, size)
#else
#define SLAB_POISON(memory, size) static_cast<void>(0)
#define SLAB_UNPOISON(memory, size) static_cast<void>(0)
#endif

namespace engine {

void SlabAllocator::BlockDeleter::operator()(std::byte* block) const noexcept {
    SLAB_UNPOISON(block, BLOCK_SIZE);
    ::operator delete (block, std::align_val_t{BLOCK_ALIGNMENT});
}

void* SlabAllocator::Allocate(size_t size) {
    if (size > MAX_SLOT_SIZE) return ::operator new(size);
    if (size == 0) size = 1;
    // Rounds up to the granule: 20 bytes fall in class 2, with slots of 24.
    const size_t slotSize = (ClassOf(size) + 1) * SLOT_GRANULE;
    const std::lock_guard lock(_mutex);
    SizeClass& slots = _classes[ClassOf(size)];
    if (slots.released != nullptr) {
        void* slot = slots.released;
        SLAB_UNPOISON(slot, slotSize);
        // Unpoisoned first, since the slot's own first bytes hold the next released address.
        std::memcpy(&slots.released, slot, sizeof(void*));
        return slot;
    }
    // Also true for a class without a block, whose pointers are both null. A tail too short for a
    // slot is abandoned: 24-byte slots leave 16 bytes.
    if (static_cast<size_t>(slots.end - slots.next) < slotSize) {
        // Reserving first means emplace_back cannot throw and leak the new block.
        _blocks.reserve(_blocks.size() + 1);
        auto* block = static_cast<std::byte*>(::operator new (BLOCK_SIZE, std::align_val_t{BLOCK_ALIGNMENT}));
        _blocks.emplace_back(block);
        SLAB_POISON(block, BLOCK_SIZE);
        slots.next = block;
        slots.end = block + BLOCK_SIZE;
    }
    std::byte* slot = slots.next;
    slots.next += slotSize;
    SLAB_UNPOISON(slot, slotSize);
    return slot;
}

void SlabAllocator::Release(void* memory, size_t size) noexcept {
    if (memory == nullptr) return;
    if (size > MAX_SLOT_SIZE) {
        ::operator delete(memory);
        return;
    }
    if (size == 0) size = 1;
    const std::lock_guard lock(_mutex);
    SizeClass& slots = _classes[ClassOf(size)];
    // The link must be written before the slot is poisoned.
    std::memcpy(memory, &slots.released, sizeof(void*));
    slots.released = memory;
    SLAB_POISON(memory, (ClassOf(size) + 1) * SLOT_GRANULE);
}

size_t SlabAllocator::BlockCount() const {
    const std::lock_guard lock(_mutex);
    return _blocks.size();
}

}  // namespace engine
