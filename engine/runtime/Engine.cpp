#include "engine/runtime/Engine.h"

#include "engine/core/Errors.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
}  // namespace

Engine::Engine() {
    if (g_engine != nullptr) throw InvalidOperationError("An engine is running already");
    _routines = std::make_unique<RoutineScheduler>(_clock);
    _world = std::make_unique<World>(*_routines);
    g_engine = this;
    World::SetCurrent(_world.get());
}

Engine::~Engine() {
    _world->DestroyAll();
    _world.reset();
    _routines.reset();
    World::SetCurrent(nullptr);
    g_engine = nullptr;
}

Engine& Engine::Current() {
    if (g_engine == nullptr) throw InvalidOperationError("No engine is running");
    return *g_engine;
}

Engine* Engine::TryCurrent() { return g_engine; }

void Engine::Step(double step) {
    if (_quit) return;
    _clock.BeginFrame(step);
    _mainThreadQueue.Drain();
    _world->RunPendingStarts();
    while (_clock.TakeFixedStep()) _world->RunFixedFrame();
    _world->RunFrame();
    _routines->ResumeFrameWaits();
    _world->RunLateFrame();
    _routines->ResumeEndOfFrame();
    _world->ProcessDestructions();
}

void Engine::StepFrames(int frames, double step) {
    for (int i = 0; i < frames && !_quit; ++i) Step(step);
}

void Engine::StepSeconds(double seconds, double step) {
    const double end = _clock.UnscaledTime() + seconds - 1e-9;
    while (_clock.UnscaledTime() < end && !_quit) Step(step);
}

void Engine::SimulatePause(bool paused) { _world->NotifyPause(paused); }
void Engine::SimulateFocus(bool focused) { _world->NotifyFocus(focused); }

void Engine::Quit() {
    if (_quit) return;
    _world->NotifyQuit();
    _quit = true;
    _world->DestroyAll();
}

}  // namespace engine
