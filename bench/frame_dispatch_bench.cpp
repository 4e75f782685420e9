// Per-frame dispatch: 10,000 components on active objects, each with a per-frame step, beside a bare
// in-order loop of virtual calls on the very same components, so that one run gives the ratios of the
// engine's dispatch to the least a loop over those objects costs: the engine's step is to stay within
// 2x, and the per-frame phase within 1.5x, of the bare loop over the same scene. Beside them, the teardown of
// such a scene, which is to grow in step with its roots.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The bare loop's call.
class BareStep {
public:
    virtual ~BareStep() = default;
    virtual void Tick() = 0;
};

class Counter final : public engine::Component, public BareStep {
    ENGINE_TYPE_INLINE(Counter, engine::Component, "Counter")
public:
    int frames = 0;

    void Tick() override { ++frames; }

protected:
    void OnFrame() override { ++frames; }
};

// The scene of both loops; answers its counters in creation order (the engine's order too).
std::vector<BareStep*> Populate(int objects, int componentsPerObject) {
    std::vector<BareStep*> counters;
    for (int i = 0; i < objects; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Object");
        for (int c = 0; c < componentsPerObject; ++c) counters.push_back(object.AddComponent<Counter>());
    }
    return counters;
}

void BareLoop(benchmark::State& state, int objects, int componentsPerObject) {
    engine::Engine engine;
    const std::vector<BareStep*> counters = Populate(objects, componentsPerObject);
    engine.Step();
    // Read through a volatile, the member is unknown to the compiler: every call is a real virtual call,
    // as the engine's are, and none is turned into a direct or inlined one.
    void (BareStep::*volatile tick)() = &BareStep::Tick;
    for (auto _ : state) {
        const auto call = tick;
        for (BareStep* counter : counters) (counter->*call)();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(counters.size()));
}

// The bare loop over the step's scene (10,000 objects of one counter each).
void BM_BareLoopStepScene(benchmark::State& state) { BareLoop(state, static_cast<int>(state.range(0)), 1); }
BENCHMARK(BM_BareLoopStepScene)->Arg(10'000);

// The whole frame: every phase, with 10,000 per-frame steps in it.
void BM_EngineStep(benchmark::State& state) {
    engine::Engine engine;
    Populate(static_cast<int>(state.range(0)), 1);
    engine.Step();  // start steps
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineStep)->Arg(10'000);

// The bare loop over the phase's scene (2,500 objects of four counters each).
void BM_BareLoopPhaseScene(benchmark::State& state) { BareLoop(state, static_cast<int>(state.range(0)) / 4, 4); }
BENCHMARK(BM_BareLoopPhaseScene)->Arg(10'000);

// The per-frame phase alone.
void BM_PerFramePhase(benchmark::State& state) {
    engine::Engine engine;
    Populate(static_cast<int>(state.range(0)) / 4, 4);
    engine.Step();
    for (auto _ : state) engine.GetWorld().RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PerFramePhase)->Arg(10'000);

// Tearing the scene down: every root object with its steps, in order (quit).
void BM_QuitWithManyRoots(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::Engine engine;
            Populate(static_cast<int>(state.range(0)), 1);
            engine.Step();
            state.ResumeTiming();
            engine.Quit();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QuitWithManyRoots)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
