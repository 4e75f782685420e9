/*
 * Checks the object pools ObjectPool and ObjectPoolFF by handing objects out, taking them back and
 * resizing. The fixture numbers items as a pool makes them, so an id tells which object came back
 * and in what order, and _destroyed tells what a resize gave up. Two lists explain the expected
 * orders: Allocate takes the front free object and puts it at the end of the active ones, and Free
 * puts it at the end of the free ones. The last tests work without the fixture, on default values
 * and on items that carry their own list node.
 */
#include "utilities/collections/ObjectPool.h"
#include "utilities/collections/ObjectPoolFF.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using BraskEngine::LinkedListNode;
using BraskEngine::ObjectPool;
using BraskEngine::ObjectPoolFF;

namespace {

struct Item {
    int id;
};
using ItemPtr = std::shared_ptr<Item>;

// A pool of items numbered 1, 2, 3, ... in creation order, recording the ids it destroys.
class ItemPoolTest : public ::testing::Test {
protected:
    // Both callbacks capture the fixture, so a pool must not outlive it; the tests keep their
    // pools as locals. The counter is raised before use, so the first id is 1, and it runs on when
    // a pool grows later.
    ObjectPool<ItemPtr> MakePool(int size) {
        return ObjectPool<ItemPtr>(
            size, [this] { return std::make_shared<Item>(Item{++_made}); },
            [this](const ItemPtr& item) { _destroyed.push_back(item->id); });
    }

    // Lists the active ids from the longest handed out to the latest. It reads through every
    // pointer, so it suits pools whose items are not null.
    static std::vector<int> Ids(const ObjectPool<ItemPtr>& pool) {
        std::vector<int> ids;
        for (const ItemPtr& item : pool.ActiveObjects()) ids.push_back(item->id);
        return ids;
    }

    int _made = 0;
    std::vector<int> _destroyed;
};

}  // namespace

TEST_F(ItemPoolTest, HandsOutInCreationOrderAndNeverGrowsByItself) {
    ObjectPool<ItemPtr> pool = MakePool(3);
    EXPECT_EQ(pool.FreeCount(), 3);
    const ItemPtr first = pool.Allocate();
    const ItemPtr second = pool.Allocate();
    const ItemPtr third = pool.Allocate();
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(second->id, 2);
    EXPECT_EQ(third->id, 3);
    // An exhausted pool answers null and keeps its size of 3.
    EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.Size(), 3);

    // 2 is now the one free object, so it must come back next. It rejoins the active list at the
    // end, which turns 1, 2, 3 into 1, 3, 2.
    pool.Free(second);
    EXPECT_EQ(pool.Allocate(), second);
    EXPECT_EQ(Ids(pool), (std::vector<int>{1, 3, 2}));
}

TEST_F(ItemPoolTest, FreeIgnoresNullAndObjectsThatAreNotActive) {
    ObjectPool<ItemPtr> pool = MakePool(2);
    const ItemPtr item = pool.Allocate();
    pool.Free(nullptr);
    pool.Free(std::make_shared<Item>(Item{1}));  // another object, even with the same content
    EXPECT_EQ(pool.ActiveCount(), 1);
    pool.Free(item);
    // The second Free finds the item no longer active and is ignored; otherwise the free count
    // below would be 3 for a pool of 2.
    pool.Free(item);
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(pool.FreeCount(), 2);
}

TEST_F(ItemPoolTest, FreedObjectsComeBackAfterTheOnesAlreadyFree) {
    ObjectPool<ItemPtr> pool = MakePool(4);
    const ItemPtr one = pool.Allocate();
    const ItemPtr two = pool.Allocate();
    // The free list is 3, 4 here and becomes 3, 4, 2, 1 after both calls, which is the order of
    // the four allocations below.
    pool.Free(two);
    pool.Free(one);
    EXPECT_EQ(pool.Allocate()->id, 3);
    EXPECT_EQ(pool.Allocate()->id, 4);
    EXPECT_EQ(pool.Allocate(), two);
    EXPECT_EQ(pool.Allocate(), one);
}

TEST_F(ItemPoolTest, FreeOldestAndFreeAll) {
    ObjectPool<ItemPtr> pool = MakePool(3);
    for (int i = 0; i < 3; ++i) pool.Allocate();
    pool.FreeOldest();
    EXPECT_EQ(Ids(pool), (std::vector<int>{2, 3}));
    // Asking for more than the two still active is allowed and frees just those two.
    pool.FreeOldest(10);
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(pool.FreeCount(), 3);

    for (int i = 0; i < 3; ++i) pool.Allocate();  // 1, 2, 3 again
    pool.FreeAll();
    EXPECT_EQ(pool.Allocate()->id, 1);  // the free list keeps the order they were handed out in
    EXPECT_EQ(pool.Allocate()->id, 2);
}

TEST_F(ItemPoolTest, GrowingAndShrinking) {
    ObjectPool<ItemPtr> pool = MakePool(3);
    for (int i = 0; i < 3; ++i) pool.Allocate();
    // Growing makes items 4 and 5 at once and leaves the three active ones handed out.
    pool.Size(5);
    EXPECT_EQ(pool.FreeCount(), 2);
    EXPECT_EQ(pool.Allocate()->id, 4);
    // The last active object is 4. Freeing it puts it behind 5, so the free list is 5, 4 when the
    // pool shrinks.
    pool.Free(pool.ActiveList().Last()->Value());

    pool.Size(1);  // the two free ones (the later first), then the most recently handed-out active ones
    EXPECT_EQ(_destroyed, (std::vector<int>{4, 5, 3, 2}));
    EXPECT_EQ(Ids(pool), (std::vector<int>{1}));
    EXPECT_EQ(pool.Size(), 1);

    // A negative size counts as 0, so the last active item, 1, is destroyed too.
    pool.Size(-3);
    EXPECT_EQ(pool.Size(), 0);
    EXPECT_EQ(_destroyed.back(), 1);
}

TEST_F(ItemPoolTest, ShrinkingWithinTheFreeCountLeavesActiveObjectsAlone) {
    ObjectPool<ItemPtr> pool = MakePool(4);
    pool.Allocate();
    pool.Allocate();
    // Going from 4 to 2 needs two objects gone, and the free ones, 3 and 4, cover that. They go
    // from the end of the free list, hence 4 before 3.
    pool.Size(2);
    EXPECT_EQ(_destroyed, (std::vector<int>{4, 3}));
    EXPECT_EQ(Ids(pool), (std::vector<int>{1, 2}));
}

TEST_F(ItemPoolTest, ActiveObjectsMayFreeTheObjectJustGiven) {
    ObjectPool<ItemPtr> pool = MakePool(4);
    for (int i = 0; i < 4; ++i) pool.Allocate();
    std::vector<int> seen;
    for (const ItemPtr& item : pool.ActiveObjects()) {
        seen.push_back(item->id);
        // Freeing takes the current object out of the list being walked. The walk must still reach
        // 2 and 4, so it cannot rely on the place of an object it has already given out.
        if (item->id % 2 == 1) pool.Free(item);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Ids(pool), (std::vector<int>{2, 4}));
}

TEST_F(ItemPoolTest, FreeSomeTakesBackWhatThePredicateSelects) {
    ObjectPool<ItemPtr> pool = MakePool(5);
    for (int i = 0; i < 5; ++i) pool.Allocate();
    pool.FreeSome([](const ItemPtr& item) { return item->id != 3; });
    EXPECT_EQ(Ids(pool), (std::vector<int>{3}));
    // An empty predicate selects nothing, so item 3 stays active.
    pool.FreeSome({});
    EXPECT_EQ(pool.ActiveCount(), 1);
}

TEST(ObjectPoolTests, WithoutAnAllocationCallbackThePoolHoldsDefaults) {
    ObjectPool<ItemPtr> pool(2, {}, {});
    // Null is the stored default here and not a sign of an exhausted pool: the active count rises
    // to 1.
    EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.ActiveCount(), 1);
    ObjectPool<int> numbers(2, {}, {});
    EXPECT_EQ(numbers.Allocate(), 0);
    numbers.Free(0);  // a value type has no null: 0 is an object like any other
    EXPECT_EQ(numbers.ActiveCount(), 0);
}

namespace {

// An item that carries its own pool node.
struct Line : BraskEngine::IObjectPoolFFItem<std::shared_ptr<Line>> {
    explicit Line(int lineId) : id(lineId) {}
    // Gives the pool the node embedded in the item, by reference, so that linking works on the
    // item itself and not on a copy of its node.
    LinkedListNode<std::shared_ptr<Line>>& _pObjectPoolListNode() override { return node; }

    int id;
    LinkedListNode<std::shared_ptr<Line>> node;
};
using LinePtr = std::shared_ptr<Line>;

}  // namespace

TEST(ObjectPoolTests, FFPoolUsesTheItemsOwnNodes) {
    int made = 0;
    // Declared outside the block, so it can be checked once the pool and the local strong pointers
    // are gone. An item whose own node holds a LinePtr back to it would keep itself alive, which
    // the last check would show.
    std::weak_ptr<Line> watched;
    {
        ObjectPoolFF<LinePtr> pool(3, [&made] { return std::make_shared<Line>(++made); }, {});
        const LinePtr first = pool.Allocate();
        watched = first;
        EXPECT_EQ(&pool.ActiveList().First()->Value()->node, &first->node);
        const LinePtr second = pool.Allocate();
        pool.Free(first);
        EXPECT_EQ(pool.FreeCount(), 2);
        // Unlike ObjectPool, which ignores such a call, this pool throws.
        EXPECT_THROW(pool.Free(first), engine::InvalidOperationError);  // not active
        pool.Size(1);                                                   // destroys the two free items
        EXPECT_EQ(pool.Size(), 1);
        // The remaining item is second, which is still active, so nothing is free.
        EXPECT_EQ(pool.Allocate(), nullptr);
    }
    EXPECT_TRUE(watched.expired());  // the pool let go of every item it held
}

TEST(ObjectPoolTests, FFPoolNeedsRealItems) {
    // The items are made in the constructor, so a callback that returns null already fails there.
    EXPECT_THROW(ObjectPoolFF<LinePtr>(1, [] { return LinePtr(); }, {}), engine::NullReferenceError);
}
