// The object template pool at the size of a busy frame: 10,000 pooled instances allocated and returned
// in every frame, as the debug drawing pools do. Each iteration is one frame's worth: every instance is
// allocated (activated, its pool callback told), then given back one by one or all at once
// (deactivated, parked under the pool, its callback told). The items are the single operations, so the
// reported rate gives the time per allocation or return; no objects are made or destroyed while it runs.
#include "framework/pooling/PrefabPool.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using BraskEngine::PrefabPool;

// A component that hears the pool's calls, as pooled objects' components do.
class PooledMarker final : public engine::Component, public PrefabPool::IPoolCallbacks {
    ENGINE_TYPE_INLINE(PooledMarker, engine::Component, "PooledMarker")
public:
    void OnInstantiated(PrefabPool&) override {}
    void OnAllocatedFromPool() override { ++_allocations; }
    void OnReturnToPool() override { ++_returns; }

private:
    int _allocations = 0;
    int _returns = 0;
};

// An initialised pool of `count` copies of a template with a marker.
PrefabPool& MakePool(engine::Engine& engine, int count) {
    engine.GetResources().RegisterTemplate("Bench/Marker",
                                           [](engine::GameObject& root) { root.AddComponent<PooledMarker>(); });
    engine::GameObject* prefab = engine.GetResources().LoadTemplate("Bench/Marker");
    engine::GameObject& object = engine::GameObject::Create("Pool");
    object.SetActive(false);
    PrefabPool& pool = *object.AddComponent<PrefabPool>();
    pool._prefabs = {{prefab, count}};
    object.SetActive(true);
    pool.Initialize();
    return pool;
}

// Allocation of every instance, then a return of each.
void BM_AllocateAndReturnEach(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    PrefabPool& pool = MakePool(engine, count);
    std::vector<engine::GameObject*> out(static_cast<size_t>(count));
    for (auto _ : state) {
        for (engine::GameObject*& instance : out) instance = pool.AllocateFromPool();
        for (engine::GameObject* instance : out) pool.ReturnToPool(instance);
    }
    benchmark::DoNotOptimize(out.data());
    state.SetItemsProcessed(state.iterations() * 2 * count);
}
BENCHMARK(BM_AllocateAndReturnEach)->Arg(10'000);

// Allocation of every instance, then one return of them all at the end of the frame.
void BM_AllocateAndReturnAll(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    PrefabPool& pool = MakePool(engine, count);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(pool.AllocateFromPool());
        pool.DestroyAllInstances();
    }
    state.SetItemsProcessed(state.iterations() * 2 * count);
}
BENCHMARK(BM_AllocateAndReturnAll)->Arg(10'000);

// The same with the engine's frame in between, whose pass over the 10,000 parked objects the pool adds.
void BM_PooledFrame(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    PrefabPool& pool = MakePool(engine, count);
    engine.Step();
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(pool.AllocateFromPool());
        pool.DestroyAllInstances();
        engine.Step();
    }
    state.SetItemsProcessed(state.iterations() * 2 * count);
}
BENCHMARK(BM_PooledFrame)->Arg(10'000);

}  // namespace

BENCHMARK_MAIN();
