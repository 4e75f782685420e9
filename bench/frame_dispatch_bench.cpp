// Per-frame dispatch: 10,000 components on active objects, each with a per-frame step.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Counter final : public engine::Component {
    ENGINE_TYPE_INLINE(Counter, engine::Component, "Counter")
public:
    int frames = 0;

protected:
    void OnFrame() override { ++frames; }
};

void Populate(int objects, int componentsPerObject) {
    for (int i = 0; i < objects; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Object");
        for (int c = 0; c < componentsPerObject; ++c) object.AddComponent<Counter>();
    }
}

// The whole frame: every phase, with 10,000 per-frame steps in it.
void BM_EngineStep(benchmark::State& state) {
    engine::Engine engine;
    Populate(static_cast<int>(state.range(0)), 1);
    engine.Step();  // start steps
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineStep)->Arg(10'000);

// The per-frame phase alone.
void BM_PerFramePhase(benchmark::State& state) {
    engine::Engine engine;
    Populate(static_cast<int>(state.range(0)) / 4, 4);
    engine.Step();
    for (auto _ : state) engine.GetWorld().RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PerFramePhase)->Arg(10'000);

}  // namespace

BENCHMARK_MAIN();
