#pragma once

#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainThreadQueue.h"

#include <functional>
#include <memory>

namespace engine {

// One running engine: its clock, objects, routines and frame loop. Tests make one per case and step
// it frame by frame; the game makes one in main. Only one engine runs at a time.
//
// One frame, in order:
//   1. the clock advances by the step;
//   2. work posted from other threads runs (MainThreadQueue);
//   3. pending start steps, in creation order;
//   4. fixed steps (OnFixedFrame), as many as the fixed step fits into the frame;
//   5. per-frame steps (OnFrame);
//   6. routines whose wait is over (next frame, seconds, conditions, operations), then due timed calls;
//   7. late steps (OnLateFrame);
//   8. end-of-frame routines;
//   9. deferred destructions.
// Every phase visits components in the order their creation step ran.
class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Destroys every object (their destruction steps run) and stops being the current engine.
    ~Engine();

    static Engine& Current();
    static Engine* TryCurrent();

    // Runs one frame that is `step` seconds (unscaled) after the previous one.
    void Step(double step = 1.0 / 60.0);
    void StepFrames(int frames, double step = 1.0 / 60.0);
    // Steps until at least `seconds` of unscaled time have passed.
    void StepSeconds(double seconds, double step = 1.0 / 60.0);

    // Application notifications, delivered to every enabled component of every active object.
    void SimulatePause(bool paused);
    void SimulateFocus(bool focused);
    // Delivers the quit notification, then destroys every object with its destruction steps.
    void Quit();
    bool HasQuit() const { return _quit; }

    Clock& GetClock() { return _clock; }
    World& GetWorld() { return *_world; }
    RoutineScheduler& GetRoutines() { return *_routines; }
    MainThreadQueue& GetMainThreadQueue() { return _mainThreadQueue; }

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int rate) { _targetFrameRate = rate; }

private:
    Clock _clock;
    MainThreadQueue _mainThreadQueue;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<World> _world;
    int _targetFrameRate = -1;
    bool _quit = false;
};

}  // namespace engine
