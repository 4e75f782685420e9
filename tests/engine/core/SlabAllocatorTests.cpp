/*
 * Checks where the slab allocator places memory, by comparing addresses, and that no two live
 * slots overlap. Requests of one size come from that size's own slots, released slots are reused,
 * and requests above MAX_SLOT_SIZE bypass the blocks. Release takes the size again, so callers
 * must pass one that leads to the same slot size as the request did. The last test looks at the
 * same behaviour through components added to game objects.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SlabAllocator.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

using engine::SlabAllocator;

// As integers, addresses can be subtracted and taken modulo an alignment even when they come from
// separate allocations.
uintptr_t Address(const void* memory) { return reinterpret_cast<uintptr_t>(memory); }

TEST(SlabAllocatorTests, SlotsOfOneSizeLieSideBySideInRequestOrder) {
    SlabAllocator slabs;
    std::vector<void*> counters;
    std::vector<void*> others;
    for (int i = 0; i < 100; ++i) {
        counters.push_back(slabs.Allocate(72));
        others.push_back(slabs.Allocate(200));  // another size made in between lies elsewhere
    }
    for (size_t i = 1; i < counters.size(); ++i) {
        EXPECT_EQ(Address(counters[i]), Address(counters[i - 1]) + 72) << i;
        EXPECT_EQ(Address(others[i]), Address(others[i - 1]) + 200) << i;
    }
    // One block for each size: 100 slots of 200 bytes, 20,000 bytes in all, still fit in a single
    // block.
    EXPECT_EQ(slabs.BlockCount(), 2U);
    for (void* slot : counters) slabs.Release(slot, 72);
    for (void* slot : others) slabs.Release(slot, 200);
}

TEST(SlabAllocatorTests, EverySizeGetsAlignedMemoryThatItOwnsAlone) {
    // Sizes are those of objects: a multiple of the type's alignment, which is at most 16.
    struct Case {
        size_t size;
        size_t alignment;
    };
    const Case cases[] = {{1, 1},   {4, 4},  {8, 8},  {12, 4},  {16, 16},  {24, 8},   {40, 8},
                          {48, 16}, {56, 8}, {72, 8}, {80, 16}, {1000, 8}, {1024, 16}};
    SlabAllocator slabs;
    for (const Case& c : cases) {
        std::vector<void*> slots;
        for (int i = 0; i < 5; ++i) {
            void* slot = slabs.Allocate(c.size);
            EXPECT_EQ(Address(slot) % c.alignment, 0U) << c.size;
            // Fills the slot with its own index. The check runs after all five are written, so a
            // slot overlapping a later one would show the later index.
            std::memset(slot, i, c.size);
            slots.push_back(slot);
        }
        for (size_t i = 0; i < slots.size(); ++i) {
            const auto* bytes = static_cast<const unsigned char*>(slots[i]);
            EXPECT_TRUE(std::all_of(bytes, bytes + c.size, [i](unsigned char b) { return b == i; })) << c.size;
        }
        // Freed before the next case, so each size starts with none of the earlier slots in use.
        for (void* slot : slots) slabs.Release(slot, c.size);
    }
}

TEST(SlabAllocatorTests, AReleasedSlotServesTheNextRequestOfItsSizeOnly) {
    SlabAllocator slabs;
    void* first = slabs.Allocate(64);
    void* second = slabs.Allocate(64);
    slabs.Release(first, 64);
    // A free 64-byte slot is waiting, but a 32-byte request must not take it.
    void* other = slabs.Allocate(32);
    EXPECT_NE(other, first);
    EXPECT_EQ(slabs.Allocate(60), first);  // 60 bytes take a slot of 64
    // The one released slot has just been handed out again, so this has to be a new one.
    void* fresh = slabs.Allocate(64);
    EXPECT_NE(fresh, first);
    EXPECT_NE(fresh, second);
    // The first slot was last requested with 60 bytes and is released with 64, which works because
    // both sizes map to the same slot size.
    for (void* slot : {first, second, fresh}) slabs.Release(slot, 64);
    slabs.Release(other, 32);
    // Releasing null is accepted and does nothing.
    slabs.Release(nullptr, 64);
}

TEST(SlabAllocatorTests, LargeRequestsGoToTheHeap) {
    SlabAllocator slabs;
    // One byte over the limit is the smallest request that bypasses the blocks. The release must
    // repeat this size so that the memory goes back the same way.
    void* large = slabs.Allocate(SlabAllocator::MAX_SLOT_SIZE + 1);
    std::memset(large, 0, SlabAllocator::MAX_SLOT_SIZE + 1);
    EXPECT_EQ(slabs.BlockCount(), 0U);
    slabs.Release(large, SlabAllocator::MAX_SLOT_SIZE + 1);
}

TEST(SlabAllocatorTests, ThreadsShareTheSlabsWithoutSharingASlot) {
    SlabAllocator slabs;
    constexpr int THREADS = 4;
    constexpr int SLOTS = 2000;
    // Sized before the threads start, because each thread keeps a reference to its element and a
    // growing vector would invalidate it.
    std::vector<std::vector<void*>> held(THREADS);
    std::vector<std::thread> threads;
    threads.reserve(THREADS);
    for (int t = 0; t < THREADS; ++t) {
        // The element is bound while the lambda is being made. Capturing t by reference would let
        // a thread read it after the loop had moved on.
        threads.emplace_back([&slabs, &mine = held[t]] {
            for (int i = 0; i < SLOTS; ++i) {
                mine.push_back(slabs.Allocate(48));
                // Releases while other threads allocate, so slots can pass between threads. Of
                // 2000 turns, 667 give the slot back and 1333 are kept, or 5332 over four threads.
                if (i % 3 == 0) {
                    slabs.Release(mine.back(), 48);
                    mine.pop_back();
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::set<void*> distinct;
    for (const auto& mine : held) distinct.insert(mine.begin(), mine.end());
    size_t total = 0;
    for (const auto& mine : held) total += mine.size();
    // A slot handed to two holders would appear once in the set but twice in the total.
    EXPECT_EQ(distinct.size(), total);
    for (const auto& mine : held) {
        for (void* slot : mine) slabs.Release(slot, 48);
    }
}

// Of a size no other component of these tests has, so that its slots are all fresh.
class Plain final : public engine::Component {
    ENGINE_TYPE_INLINE(Plain, engine::Component, "SlabPlain")
public:
    std::array<char, 900> payload{};
};

// The alignment of 64 exceeds the 16 that the slot sizes above are tested with, so this type
// checks that stricter alignment is kept.
class alignas(64) Wide final : public engine::Component {
    ENGINE_TYPE_INLINE(Wide, engine::Component, "SlabWide")
public:
    int value = 0;
};

TEST(SlabAllocatorTests, ComponentsOfOneTypeLieTogetherAndKeepTheirAlignment) {
    engine::Engine engine;
    engine::GameObject& a = engine::GameObject::Create("A");
    engine::GameObject& b = engine::GameObject::Create("B");
    auto* wide = b.AddComponent<Wide>();
    EXPECT_EQ(Address(wide) % alignof(Wide), 0U);
    auto* first = a.AddComponent<Plain>();
    auto* second = b.AddComponent<Plain>();
#if defined(__SANITIZE_ADDRESS__)
    (void)first;
    (void)second;
    GTEST_SKIP() << "under AddressSanitizer components come from the global heap";
#else
    // The second object and its transform were made between them, and lie elsewhere.
    EXPECT_EQ(Address(second), Address(first) + sizeof(Plain));
#endif
}

}  // namespace
