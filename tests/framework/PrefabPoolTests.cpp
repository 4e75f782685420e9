/*
 * Checks how a prefab pool makes, hands out, takes back and grows its instances, and how a basic
 * instantiator does the same without a pool. A test usually registers templates, configures a pool
 * while its object is inactive, initialises it, and then compares instance names, counts, log
 * lines and the shared trace of callbacks and events. Because the trace and the log accumulate,
 * tests empty them before the step they want to judge. Order matters throughout: free instances
 * leave in the order they came in, and the growth policies copy the initial records in turn.
 */
#include "framework/pooling/BasicPrefabInstantiator.h"
#include "framework/pooling/PrefabPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "tests/framework/PoolTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using BraskEngine::BasicPrefabInstantiator;
using BraskEngine::EInitializeType;
using BraskEngine::PrefabPool;
using engine::GameObject;
using testing_support::PoolProbe;
using testing_support::TakePoolTrace;
using Policy = PrefabPool::EInstantiateFailedPolicy;
using Strings = std::vector<std::string>;

namespace {

// Adds a pool of three distinguishable records, so the order of hand-outs can be read from the
// instance names.
class PrefabPoolTests : public testing_support::PoolTests {
protected:
    // A pool of one instance each of the templates "A", "B" and "C", in that record order.
    PrefabPool& MakeAbcPool(Policy policy, bool growOk = false, bool trackUsage = false) {
        PrefabPool& pool =
            MakePool({{&Template("A"), 1}, {&Template("B"), 1}, {&Template("C"), 1}}, [=](PrefabPool& made) {
                made._onInstantiateFailed = policy;
                made._isGrowOk = growOk;
                made._isTrackUsage = trackUsage;
            });
        pool.Initialize();
        return pool;
    }

    // A failed allocation is listed as "none" instead of ending the loop, so one comparison covers
    // both the order and the point where the pool ran out.
    static Strings Allocate(PrefabPool& pool, int count) {
        Strings names;
        for (int i = 0; i < count; ++i) {
            GameObject* instance = pool.AllocateFromPool();
            names.push_back(instance != nullptr ? instance->GetName() : "none");
        }
        return names;
    }
};

// The free instances form a queue. Returning out[1] and then out[0] makes the next two allocations
// give out[1] and then out[0], whatever their record order.
TEST_F(PrefabPoolTests, AFailingPoolHandsOutInRecordOrderThenTheInstanceFreeLongestFirst) {
    PrefabPool& pool = MakePool(Template("Coin"), 3);
    EXPECT_EQ(pool._pPoolSize(), 3);
    EXPECT_EQ(pool._pActiveCount(), 0);
    std::vector<GameObject*> out(3);
    for (GameObject*& instance : out) instance = pool.AllocateFromPool();
    for (GameObject* instance : out) {
        ASSERT_NE(instance, nullptr);
        EXPECT_TRUE(instance->IsActiveSelf());
        EXPECT_EQ(instance->GetParent(), &pool.GetGameObject());
    }
    EXPECT_NE(out[0], out[1]);
    EXPECT_EQ(pool.AllocateFromPool(), nullptr);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error) + _log.CountOfType(engine::LogType::Warning), 0u)
        << "a failing pool that runs out says nothing";

    // Moved away first, so that the zero position after the return can only come from the pool's
    // reset.
    out[1]->GetTransform().SetLocalPosition({5, 5, 5});
    pool.ReturnToPool(out[1]);
    pool.ReturnToPool(out[0]);
    EXPECT_FALSE(out[1]->IsActiveSelf());
    EXPECT_EQ(out[1]->GetTransform().GetLocalPosition(), engine::Vector3::ZERO) << "parked at the container";
    EXPECT_EQ(pool._pActiveCount(), 1);
    EXPECT_EQ(pool.AllocateFromPool(), out[1]);
    EXPECT_EQ(pool.AllocateFromPool(), out[0]);
}

TEST_F(PrefabPoolTests, InstancesAreBornInactiveUnderTheContainerAndTheTemplateKeepsItsState) {
    GameObject& prefab = Template("Coin", {"first", "second"});
    ASSERT_TRUE(prefab.IsActiveSelf());
    GameObject& container = GameObject::Create("Container");
    // The entry with a null template asks for four instances but adds none, so the pool size is 2
    // and not 6.
    PrefabPool& pool = MakePool({{&prefab, 2}, {nullptr, 4}}, [&container](PrefabPool& made) {
        made._instanceName = "Gold";
        made._instanceContainerOverride = &container.GetTransform();
    });
    // Subscribed before Initialize, since that call already raises the Created and Free events of
    // the first instances.
    TraceEvents(pool);
    pool.Initialize();
    EXPECT_TRUE(prefab.IsActiveSelf());
    EXPECT_EQ(pool._pPoolSize(), 2) << "an entry without a template is skipped";
    ASSERT_EQ(container.GetChildCount(), 2u);
    GameObject& instance = container.GetChild(0);
    EXPECT_FALSE(instance.IsActiveSelf());
    EXPECT_EQ(instance.GetName(), "Gold");
    EXPECT_EQ(instance.GetComponents<PoolProbe>().at(0)->_instantiatedBy.Get(), &pool);
    // Made, told last to first, then freed; the events carry the instance.
    EXPECT_EQ(TakePoolTrace(), (Strings{"Created Gold", "second.OnInstantiated", "first.OnInstantiated", "Free Gold",
                                        "Created Gold", "second.OnInstantiated", "first.OnInstantiated", "Free Gold"}));

    // The two directions mirror each other. On allocation the event comes before the callbacks; on
    // return the callbacks run first and the Free event closes the sequence. In both, components
    // are told from last to first.
    GameObject* allocated = pool.AllocateFromPool();
    EXPECT_EQ(allocated, &instance);
    pool.ReturnToPool(allocated);
    EXPECT_EQ(TakePoolTrace(), (Strings{"Allocated Gold", "second.OnAllocatedFromPool", "first.OnAllocatedFromPool",
                                        "second.OnReturnToPool", "first.OnReturnToPool", "Free Gold"}));
}

// The fourth allocation finds nothing free and takes the first instance again. It gets
// OnAllocatedFromPool but no OnReturnToPool, so a component that resets itself only on return
// would keep its old state here. The active count stays at 3, because the instance was never
// counted as free.
TEST_F(PrefabPoolTests, UseOldestTakesBackTheInstanceHandedOutLongestAgoWithoutAFreeNotice) {
    PrefabPool& pool = MakePool(Template("Coin", {"probe"}), 3, Policy::USE_OLDEST);
    EXPECT_TRUE(pool._pCanReuseInstances());
    EXPECT_FALSE(pool._pCanGrow());
    TraceEvents(pool);
    GameObject* first = pool.AllocateFromPool();
    pool.AllocateFromPool();
    pool.AllocateFromPool();
    TakePoolTrace();
    EXPECT_EQ(pool.AllocateFromPool(), first);
    EXPECT_EQ(TakePoolTrace(), (Strings{"Allocated Coin (Clone)", "probe.OnAllocatedFromPool"}));
    EXPECT_EQ(pool._pActiveCount(), 3);
    EXPECT_EQ(pool._pPoolSize(), 3);
}

// From three records, GROW_BY_ONE adds one each time, GROW_BY_ORIG adds the initial three, and
// GROW_DOUBLE adds as many as the pool holds at that moment.
TEST_F(PrefabPoolTests, GrowingPoliciesCopyTheInitialRecordsCyclically) {
    struct Case {
        Policy policy;
        // The number of records after each of three growths.
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {Policy::GROW_BY_ONE, {4, 5, 6}},
        {Policy::GROW_BY_ORIG, {6, 9, 12}},
        {Policy::GROW_DOUBLE, {6, 12, 24}},
    };
    const Strings initial = {"A (Clone)", "B (Clone)", "C (Clone)"};
    for (const Case& growth : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(growth.policy)));
        PrefabPool& pool = MakeAbcPool(growth.policy);
        EXPECT_TRUE(pool._pCanGrow());
        for (int size : growth.sizes) {
            const int before = pool._pPoolSize();
            // Uses up what is still free. After the first doubling the pool holds 6 with 4 active,
            // so this takes 2 and the next allocation has to grow the pool.
            Allocate(pool, before - pool._pActiveCount());
            // One beyond a full pool grows it and hands out the first new instance.
            EXPECT_EQ(Allocate(pool, 1), (Strings{initial[static_cast<size_t>(before % 3)]}));
            EXPECT_EQ(pool._pPoolSize(), size);
        }
        // The instances stand under the pool in the order they were made: the initial records, then their
        // copies, continuing where the previous growth stopped.
        const GameObject& container = pool.GetGameObject();
        ASSERT_EQ(container.GetChildCount(), static_cast<size_t>(growth.sizes.back()));
        for (size_t i = 0; i < container.GetChildCount(); ++i)
            EXPECT_EQ(container.GetChild(i).GetName(), initial[i % 3]);
        EXPECT_EQ(_log.Count(engine::LogType::Error, "Pool size increased: Pool"), 3u)
            << "every growth is reported, usage tracked or not";
        // The pools share the name "Pool", so lines left from one policy would count towards the
        // next.
        _log.Clear();
        engine::Destroy(&pool.GetGameObject());
    }
}

// The fourth allocation doubles the pool to 6 and uses the first of three copies. The seventh
// finds nothing free, doubles it to 12 and starts again at "A".
TEST_F(PrefabPoolTests, GrownInstancesAreHandedOutInTheOrderTheyWereMade) {
    PrefabPool& pool = MakeAbcPool(Policy::GROW_DOUBLE);
    EXPECT_EQ(Allocate(pool, 6),
              (Strings{"A (Clone)", "B (Clone)", "C (Clone)", "A (Clone)", "B (Clone)", "C (Clone)"}));
    EXPECT_EQ(pool._pPoolSize(), 6);
    EXPECT_EQ(Allocate(pool, 1), (Strings{"A (Clone)"}));
    EXPECT_EQ(pool._pPoolSize(), 12);
}

// _isGrowOk sets the level of the size line: a warning if growth was expected, otherwise an error.
// The line with the growth count appears at once only if usage is tracked and growth was not
// expected.
TEST_F(PrefabPoolTests, ExpectedGrowthIsAWarningAndUntrackedGrowthAnError) {
    struct Case {
        bool growOk;
        bool trackUsage;
        engine::LogType sizeLine;
        size_t grownLines;
    };
    for (const Case& growth :
         {Case{false, false, engine::LogType::Error, 0}, Case{false, true, engine::LogType::Error, 1},
          Case{true, true, engine::LogType::Warning, 0}, Case{true, false, engine::LogType::Warning, 0}}) {
        SCOPED_TRACE(testing::Message() << "growOk " << growth.growOk << ", trackUsage " << growth.trackUsage);
        PrefabPool& pool = MakeAbcPool(Policy::GROW_DOUBLE, growth.growOk, growth.trackUsage);
        // One more than the three initial records, so the pool grows exactly once, to 6.
        Allocate(pool, 4);
        EXPECT_EQ(_log.Count(growth.sizeLine, "Pool size increased: Pool"), 1u);
        EXPECT_EQ(_log.Count(engine::LogType::Warning, "[PrefabPool:Pool] - Has grown 1 times; currSize=6, origSize=3"),
                  growth.grownLines);
        if (growth.trackUsage) {
            EXPECT_EQ(pool._pUsageData()->_growCount, 1);
        }
        _log.Clear();
        engine::Destroy(&pool.GetGameObject());
    }
}

// Growth has two sources for a record: its template and, when that is destroyed, the record's live
// instance. With both gone the allocation returns null, and neither the size nor the log claims a
// growth.
TEST_F(PrefabPoolTests, GrowthCopiesTheLiveInstanceOfARecordWhoseTemplateIsGoneAndFailsWithoutEither) {
    // A plain scene object instead of a registered template, so the test can destroy it while the
    // pool still refers to it.
    GameObject& sceneTemplate = GameObject::Create("Live");
    PrefabPool& pool = MakePool(sceneTemplate, 1, Policy::GROW_BY_ONE);
    GameObject* first = pool.AllocateFromPool();
    first->SetName("Changed");
    engine::Destroy(&sceneTemplate);
    _engine->Step();
    GameObject* grown = pool.AllocateFromPool();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->GetName(), "Changed (Clone)") << "copied from the instance in its current state";

    // Removes the second source too. The grown copy is still alive, but it belongs to another
    // record and does not stand in for the initial one.
    engine::Destroy(first);
    _engine->Step();
    // Returned and taken again, which leaves nothing free, so the next allocation must try to
    // grow. The size of 2 still includes the record whose instance was destroyed.
    pool.ReturnToPool(grown);
    pool.AllocateFromPool();
    _log.Clear();
    EXPECT_EQ(pool.AllocateFromPool(), nullptr);
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[PrefabPool:Pool] Failed to instantiate source ''"), 1u);
    EXPECT_EQ(_log.CountContaining("Pool size increased"), 0u);
    EXPECT_EQ(pool._pPoolSize(), 2);
}

// Before initialisation the pool has no table of instances, so a return logs that as well as the
// unexpected instance. An initialised pool logs only the second line, with an empty name for null,
// and leaves its own instances allocated.
TEST_F(PrefabPoolTests, ReturningWhatThePoolDidNotHandOutChangesNothing) {
    PrefabPool& unready = MakePool({{&Template("Coin"), 1}}, [](PrefabPool&) {});
    GameObject& stranger = GameObject::Create("Stranger");
    unready.ReturnToPool(&stranger);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[PrefabPool] GetInstanceData: No instance data dict"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[PrefabPool] ReturnToPool: Unexpected instance: Stranger"), 1u);

    PrefabPool& pool = MakePool(Template("Gem", {"probe"}), 2);
    TraceEvents(pool);
    GameObject* a = pool.AllocateFromPool();
    GameObject* b = pool.AllocateFromPool();
    _log.Clear();
    TakePoolTrace();
    pool.ReturnToPool(&stranger);
    pool.ReturnToPool(nullptr);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[PrefabPool] ReturnToPool: Unexpected instance: Stranger"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[PrefabPool] ReturnToPool: Unexpected instance: "), 1u);
    EXPECT_TRUE(TakePoolTrace().empty());
    EXPECT_EQ(pool._pActiveCount(), 2);
    EXPECT_TRUE(a->IsActiveSelf() && b->IsActiveSelf());
}

// A second return must not queue the instance again. If it did, two later allocations would both
// receive it and two holders would share one object.
TEST_F(PrefabPoolTests, ReturningAnInstanceThatIsAlreadyFreeIsRefusedWithAWarning) {
    PrefabPool& pool = MakePool(Template("Gem", {"probe"}), 3);
    TraceEvents(pool);
    GameObject* a = pool.AllocateFromPool();
    GameObject* b = pool.AllocateFromPool();
    pool.ReturnToPool(a);
    pool.ReturnToPool(b);
    TakePoolTrace();
    pool.ReturnToPool(a);
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[PrefabPool] ReturnToPool: Instance already free: Gem (Clone)"),
              1u);
    EXPECT_TRUE(TakePoolTrace().empty()) << "no callbacks and no free state for an instance nobody holds";
    // The free list kept its order: the third (never handed out), then a, then b.
    GameObject* third = pool.AllocateFromPool();
    EXPECT_NE(third, a);
    EXPECT_NE(third, b);
    EXPECT_EQ(pool.AllocateFromPool(), a);
    EXPECT_EQ(pool.AllocateFromPool(), b);
}

// The order is that of the latest hand-out, not of the records. "B" is returned and taken again,
// so it becomes the newest and is freed after "A" and "C"; the next allocations follow that same
// order.
TEST_F(PrefabPoolTests, ReturningEverythingFreesInAllocationOrder) {
    PrefabPool& pool = MakeAbcPool(Policy::FAIL);
    TraceEvents(pool);
    Allocate(pool, 3);
    // Child 1 is "B", since the instances stand under the pool in record order.
    pool.ReturnToPool(&pool.GetGameObject().GetChild(1));
    EXPECT_EQ(Allocate(pool, 1), (Strings{"B (Clone)"}));  // now the newest
    TakePoolTrace();
    pool.ReturnAllToPool();
    EXPECT_EQ(TakePoolTrace(), (Strings{"Free A (Clone)", "Free C (Clone)", "Free B (Clone)"}));
    EXPECT_EQ(pool._pActiveCount(), 0);
    EXPECT_EQ(Allocate(pool, 3), (Strings{"A (Clone)", "C (Clone)", "B (Clone)"}));
}

// The return runs in two passes, so each OnReturnToPool callback is called while none of the
// instances has been marked free. With nothing active afterwards, a further return of everything
// is silent.
TEST_F(PrefabPoolTests, ReturningEverythingRunsEveryCallbackBeforeAnyFreeState) {
    PrefabPool& pool = MakePool(Template("Gem", {"probe"}), 2);
    TraceEvents(pool);
    Allocate(pool, 2);
    TakePoolTrace();
    pool.DestroyAllInstances();
    EXPECT_EQ(TakePoolTrace(),
              (Strings{"probe.OnReturnToPool", "probe.OnReturnToPool", "Free Gem (Clone)", "Free Gem (Clone)"}));
    pool.ReturnAllToPool();
    EXPECT_TRUE(TakePoolTrace().empty());
}

// With three initial records, two allocations leave 1 unused, three use the pool up, and five
// force one growth to 6.
TEST_F(PrefabPoolTests, ReportUsageTellsWhetherThePoolsSizeWasRight) {
    struct Case {
        int allocations;
        const char* line;
    };
    const Case cases[] = {
        {2, "[PrefabPool:Pool] - Has NOT Used Some Allocations: 1"},
        {3, "[PrefabPool:Pool] - Has Used ALL Allocations, Consider Raising"},
        {5, "[PrefabPool:Pool] - Has grown 1 times; currSize=6, origSize=3"},
    };
    for (const Case& usage : cases) {
        SCOPED_TRACE(usage.line);
        PrefabPool& pool = MakeAbcPool(Policy::GROW_DOUBLE, true, true);
        Allocate(pool, usage.allocations);
        // Everything is back before the report, so its figures must come from recorded use and not
        // from the number active now.
        pool.ReturnAllToPool();
        // Drops the growth line of the third case, so the report has to be the only message.
        _log.Clear();
        pool.ReportUsage();
        EXPECT_EQ(_log.Count(engine::LogType::Log, usage.line), 1u);
        EXPECT_EQ(_log.Messages().size(), 1u);
        engine::Destroy(&pool.GetGameObject());
    }
    // Without usage tracking there is nothing to report, and the call logs nothing.
    PrefabPool& untracked = MakeAbcPool(Policy::FAIL);
    _log.Clear();
    untracked.ReportUsage();
    EXPECT_TRUE(_log.Messages().empty());
}

// With the default states off, the pool keeps its books and raises its events, but activation,
// parent and position are the owner's task. A new copy is still inactive, and an allocation does
// not change that.
TEST_F(PrefabPoolTests, WithoutTheDefaultStatesThePoolLeavesTheInstancesAloneAndOnlyTellsTheOwner) {
    GameObject& parking = GameObject::Create("Parking");
    PrefabPool& pool =
        MakePool({{&Template("Gem"), 2}}, [](PrefabPool& made) { made._isEnableDefaultInstanceStateSetting = false; });
    TraceEvents(pool);
    pool.Initialize();
    GameObject& first = pool.GetGameObject().GetChild(0);
    EXPECT_FALSE(first.IsActiveSelf()) << "copies are still born inactive";
    EXPECT_EQ(TakePoolTrace(),
              (Strings{"Created Gem (Clone)", "Free Gem (Clone)", "Created Gem (Clone)", "Free Gem (Clone)"}));
    GameObject* allocated = pool.AllocateFromPool();
    EXPECT_EQ(allocated, &first);
    EXPECT_FALSE(first.IsActiveSelf());
    // Sets the state an owner might choose; the return must then leave the activation, parent and
    // position as they are.
    first.SetActive(true);
    first.SetParent(&parking);
    first.GetTransform().SetLocalPosition({3, 4, 0});
    pool.ReturnToPool(&first);
    EXPECT_TRUE(first.IsActiveSelf());
    EXPECT_EQ(first.GetParent(), &parking);
    EXPECT_EQ(first.GetTransform().GetLocalPosition(), (engine::Vector3{3, 4, 0}));
    EXPECT_EQ(TakePoolTrace(), (Strings{"Allocated Gem (Clone)", "Free Gem (Clone)"}));
}

// The position and rotation passed in are in world space. Under a parent at x = 100 with scale 2,
// the world point (10, 20, 0) is the local point (-45, 10, 0). The local scale stays 1, so the
// instance appears at twice its size instead of being shrunk to make up for the parent.
TEST_F(PrefabPoolTests, PlacementMovesTheActiveInstanceAndAParentKeepsItsLocalScale) {
    PrefabPool& pool = MakePool(Template("Gem"), 1);
    GameObject& parent = GameObject::Create("Parent");
    parent.GetTransform().SetLocalScale({2, 2, 2});
    parent.GetTransform().SetPosition({100, 0, 0});
    const engine::Quaternion turned = engine::Quaternion::Euler({0, 0, 90});
    GameObject* instance = pool.AllocateFromPool(engine::Vector3{10, 20, 0}, turned, &parent.GetTransform());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetParent(), &parent);
    EXPECT_EQ(instance->GetTransform().GetPosition(), (engine::Vector3{10, 20, 0}));
    EXPECT_EQ(instance->GetTransform().GetRotation(), turned);
    EXPECT_EQ(instance->GetTransform().GetLocalScale(), engine::Vector3::ONE);
    // The return also undoes the foreign parent: the instance goes back under the pool.
    pool.ReturnToPool(instance);
    EXPECT_EQ(instance->GetParent(), &pool.GetGameObject());

    GameObject* again = pool.Instantiate(engine::Vector3{1, 2, 3}, engine::Quaternion::IDENTITY);
    EXPECT_EQ(again->GetTransform().GetPosition(), (engine::Vector3{1, 2, 3}));
}

// Each flag is the state after one more stage: creation, the first frame, then SafeInitialize.
// INIT_FACADE ignores all three and waits for a direct Initialize.
TEST_F(PrefabPoolTests, ThePoolInitialisesAsItsInitTypeSays) {
    struct Case {
        EInitializeType type;
        bool atCreation;
        bool atFirstFrame;
        bool bySafeInitialize;
    };
    const Case cases[] = {
        {EInitializeType::AWAKE, true, true, true},
        {EInitializeType::START, false, true, true},
        {EInitializeType::MANUAL, false, false, true},
        {EInitializeType::INIT_FACADE, false, false, false},
    };
    for (const Case& init : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(init.type)));
        PrefabPool& pool = MakePool({{&Template("Gem"), 2}}, [&init](PrefabPool& made) { made._initType = init.type; });
        EXPECT_EQ(pool._pIsInitialised(), init.atCreation);
        _engine->Step();
        EXPECT_EQ(pool._pIsInitialised(), init.atFirstFrame);
        pool.SafeInitialize();
        EXPECT_EQ(pool._pIsInitialised(), init.bySafeInitialize);
        // For INIT_FACADE the first call does the work and the second is the repeat; for the other
        // types both are repeats. A repeat that made instances again would give 4.
        pool.Initialize();
        pool.Initialize();
        EXPECT_EQ(pool._pPoolSize(), 2) << "initialising again does nothing";
        engine::Destroy(&pool.GetGameObject());
    }
}

// A growing policy does not help an uninitialised pool: the allocation is refused with an error
// before any growth. Returning everything and reporting usage do nothing and add no message.
TEST_F(PrefabPoolTests, AnUninitialisedPoolRefusesEveryAllocation) {
    PrefabPool& pool =
        MakePool({{&Template("Gem"), 2}}, [](PrefabPool& made) { made._onInstantiateFailed = Policy::GROW_DOUBLE; });
    EXPECT_EQ(pool._pPoolSize(), 0);
    EXPECT_EQ(pool._pActiveCount(), 0);
    EXPECT_EQ(pool.AllocateFromPool(), nullptr);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[PrefabPool:Pool] Not initialized"), 1u);
    pool.ReturnAllToPool();
    pool.ReportUsage();
    EXPECT_EQ(_log.Messages().size(), 1u);
}

// The cap applies to the count of one entry, so a wrong number in data cannot make two billion
// copies. The negative count is treated as none and brings no warning, which is why exactly one is
// expected.
TEST_F(PrefabPoolTests, ACountFromDataBeyondTheMaximumIsCappedAndANegativeOneMakesNone) {
    PrefabPool& pool = MakePool({{&Template("Gem"), std::numeric_limits<int32_t>::max()}, {&Template("Coin"), -3}},
                                [](PrefabPool&) {});
    pool.Initialize();
    EXPECT_EQ(pool._pPoolSize(), PrefabPool::MAX_INSTANCES_PER_PREFAB);
    EXPECT_EQ(
        _log.Count(engine::LogType::Warning, "[PrefabPool:Pool] Instance count 2147483647 of 'Gem' capped at 10000"),
        1u);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Warning), 1u);
}

// Doubling 3 would give 6, but the ceiling of 5 leaves room for two copies. The sixth allocation
// then returns null, and here the pool logs an error, unlike a failing pool that simply runs out.
TEST_F(PrefabPoolTests, GrowthStopsAtTheCeilingWithAnError) {
    PrefabPool& pool = MakePool({{&Template("A"), 1}, {&Template("B"), 1}, {&Template("C"), 1}}, [](PrefabPool& made) {
        made._onInstantiateFailed = Policy::GROW_DOUBLE;
        made._isGrowOk = true;
        made._maxPoolSize = 5;
    });
    pool.Initialize();
    EXPECT_EQ(Allocate(pool, 6), (Strings{"A (Clone)", "B (Clone)", "C (Clone)", "A (Clone)", "B (Clone)", "none"}));
    EXPECT_EQ(pool._pPoolSize(), 5) << "the doubling is cut at the ceiling";
    EXPECT_EQ(
        _log.Count(engine::LogType::Error, "[PrefabPool:Pool] Allocation failed: the pool holds its most, 5 instances"),
        1u);

    // Entries beyond the ceiling are not made; a ceiling beyond the highest is the highest.
    PrefabPool& small =
        MakePool({{&Template("A"), 2}, {&Template("B"), 2}}, [](PrefabPool& made) { made._maxPoolSize = 3; });
    // The entries ask for 2 + 2 instances. The ceiling of 3 applies at initialisation too, so one
    // copy of "B" is left out.
    small.Initialize();
    EXPECT_EQ(small._pPoolSize(), 3);
    PrefabPool& capped = MakePool({{&Template("A"), 1}}, [](PrefabPool& made) {
        made._maxPoolSize = std::numeric_limits<int32_t>::max();
        made._onInstantiateFailed = Policy::GROW_DOUBLE;
    });
    capped.Initialize();
    // A ceiling too large to honour is lowered without stopping growth. The second allocation
    // doubles the pool to 2 and the third to 4, of which three are handed out.
    EXPECT_EQ(Allocate(capped, 3), (Strings{"A (Clone)", "A (Clone)", "A (Clone)"}));
    EXPECT_EQ(capped._pPoolSize(), 4);
}

// The exact order can be expected because the shuffle leaves neither of two records in place. A
// shuffle that could also keep the order would make this test fail now and then.
TEST_F(PrefabPoolTests, ShufflingMixesTheHandOutOrderOfTheTemplates) {
    for (bool shuffle : {false, true}) {
        PrefabPool& pool = MakePool({{&Template("A"), 1}, {&Template("B"), 1}},
                                    [shuffle](PrefabPool& made) { made._isShuffleInstances = shuffle; });
        pool.Initialize();
        // Two records shuffled always swap places.
        EXPECT_EQ(Allocate(pool, 2),
                  shuffle ? (Strings{"B (Clone)", "A (Clone)"}) : (Strings{"A (Clone)", "B (Clone)"}));
        engine::Destroy(&pool.GetGameObject());
    }
}

// Both tools return false and log an error while the engine plays. With _isCreateOffline set,
// Initialize expects instances made beforehand and does not make the missing ones, so the pool
// stays empty.
TEST_F(PrefabPoolTests, TheOfflineToolsAreRefusedWhilePlaying) {
    PrefabPool& pool = MakePool({{&Template("Gem"), 2}}, [](PrefabPool& made) { made._isCreateOffline = true; });
    EXPECT_FALSE(pool.OfflineCreateInstances());
    EXPECT_FALSE(pool.OfflineDestroyInstances());
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[PrefabPool:Pool] Offline create not allowed when playing"), 1u);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[PrefabPool:Pool] Offline destroy not allowed when playing"), 1u);
    pool.Initialize();
    EXPECT_EQ(pool._pPoolSize(), 0) << "no instances were made ahead of time";
}

// Through the interface the pool hands out and takes back plain engine objects. It accepts only
// the game object itself: the transform of its own instance is refused with an empty name, and the
// game object is then taken back as usual.
TEST_F(PrefabPoolTests, ThePoolIsAnObjectSourceThatTakesBackOnlyItsSceneObjects) {
    PrefabPool& pool = MakePool(Template("Gem"), 1);
    BraskEngine::IObjectInstantiator& source = pool;
    EXPECT_FALSE(source._pCanReuseInstances());
    engine::Object* made = source.CreateInstance();
    ASSERT_NE(dynamic_cast<GameObject*>(made), nullptr);
    EXPECT_EQ(pool._pActiveCount(), 1);
    source.DestroyInstance(&dynamic_cast<GameObject*>(made)->GetTransform());
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[PrefabPool] ReturnToPool: Unexpected instance: "), 1u);
    source.DestroyInstance(made);
    EXPECT_EQ(pool._pActiveCount(), 0);
}

TEST_F(PrefabPoolTests, TheBasicInstantiatorCopiesItsTemplateEveryTimeAndDestroysWhatComesBack) {
    auto& basic = *GameObject::Create("Source").AddComponent<BasicPrefabInstantiator>();
    EXPECT_FALSE(basic._pCanReuseInstances());
    // No template is set yet, so the result is null. Destroying null is accepted as well.
    EXPECT_EQ(basic.CreateInstance(), nullptr);
    basic.DestroyInstance(nullptr);

    GameObject& prefab = Template("Gem", {"first", "second"});
    basic._prefab = &prefab;
    auto* a = dynamic_cast<GameObject*>(basic.CreateInstance());
    auto* b = dynamic_cast<GameObject*>(basic.CreateInstance());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetName(), "Gem (Clone)");

    // The template may also be a component. The whole object is copied, and the result is the
    // component at the same place in the copy, here the second of two probes.
    basic._prefab = prefab.GetComponents<PoolProbe>().at(1);
    auto* probe = dynamic_cast<PoolProbe*>(basic.CreateInstance());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->_label, "second") << "the copy's corresponding component";

    // The Ref turns empty when the object is destroyed, so it can be tested after the step, when
    // the raw pointer must no longer be used.
    const engine::Ref<GameObject> held = a;
    GameObject& probeObject = probe->GetGameObject();
    // What is destroyed depends on what is passed in. The game object goes as a whole; for the
    // probe only that component goes, and its object keeps the other one.
    basic.DestroyInstance(a);
    basic.DestroyInstance(probe);
    _engine->Step();
    EXPECT_FALSE(held);
    EXPECT_EQ(probeObject.GetComponents<PoolProbe>().size(), 1u) << "a component given back goes alone";
}

}  // namespace
