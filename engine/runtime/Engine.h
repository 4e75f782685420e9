#pragma once

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/device/DeviceState.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputSimulator.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/StartupHooks.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiSystem.h"

#include <memory>
#include <string_view>

namespace engine {

// One running engine: its clock, objects, routines, scenes, resources and frame loop. Tests make
// one per case and step it frame by frame; the game makes one in main. One engine runs at a time.
//
// Construction runs the engine-created hooks. Boot: the before-scene-load start-up hooks, the first
// scene (build index 0, or the one named), then the after-scene-load hooks.
//
// One frame, in order:
//   1. the clock advances by the step;
//   2. input is sampled: the keys, buttons, touches, axes and text set since the previous frame, with
//      their down and up edges (InputSimulator);
//   3. work posted from other threads runs (MainThreadQueue), then the HTTP client's network transfers
//      advance (HttpClient::Poll: finished ones get their results);
//   4. pending start steps, in creation order;
//   5. fixed steps (OnFixedFrame): each stands for Time::FixedDeltaTime() seconds of game time
//      (EngineSettings::fixedDeltaTime, 0.02 s unless set); as many run as fit into the scaled game time
//      that has passed since the last one, so none while the time scale is 0, and several in a long
//      frame. Inside them Time::DeltaTime() still answers the frame's scaled step: fixed-step code reads
//      Time::FixedDeltaTime();
//   6. pointer events: the current event system turns the frame's touches into UI events;
//   7. per-frame steps (OnFrame);
//   8. routines whose wait is over (next frame, seconds, conditions, operations), then due timed calls;
//   9. animation: clip players, then animators, advance on scaled time (clip events, clip ends,
//      transitions, state exits);
//  10. audio: sources advance on unscaled time (sources whose clip has played out stop);
//  11. late steps (OnLateFrame);
//  12. canvas update: root canvases follow the screen, layouts whose inputs changed are rebuilt;
//  13. the immediate-mode GUI pass (OnGui; engine/gui/GuiSystem.h);
//  14. end-of-frame routines;
//  15. deferred destructions;
//  16. frame-stepped scene loads that are due;
//  17. a quit the game asked for.
// Every phase visits components in the order their creation step ran.
class Engine {
public:
    // With an empty persistent data path the engine works in a private temporary folder, removed
    // when it stops (tests).
    explicit Engine(EngineSettings settings = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Closes the main-thread queue (dropping work still waiting), destroys every object (their
    // destruction steps run) and stops being the current engine.
    ~Engine();

    static Engine& Current();
    static Engine* TryCurrent();

    void Boot();
    void Boot(std::string_view firstScene);

    // Runs one frame that is `step` seconds (unscaled) after the previous one.
    void Step(double step = 1.0 / 60.0);
    void StepFrames(int frames, double step = 1.0 / 60.0);
    // Steps until at least `seconds` of unscaled time have passed.
    void StepSeconds(double seconds, double step = 1.0 / 60.0);

    // Application notifications, delivered to every enabled component of every active object. A pause
    // and a loss of focus then save the device store, so that a kill in the background loses nothing
    // set before it.
    void SimulatePause(bool paused);
    void SimulateFocus(bool focused);
    // Runs the work other threads posted before the call, closes the main-thread queue (later posts are
    // refused), delivers the quit notification, destroys every object with its destruction steps, and
    // saves the device store.
    void Quit();
    // The game asks to quit: the engine quits at the end of the current frame.
    void RequestQuit() { _quitRequested = true; }
    bool HasQuit() const { return _quit; }

    const EngineSettings& Settings() const { return _settings; }
    Clock& GetClock() { return _clock; }
    World& GetWorld() { return *_world; }
    RoutineScheduler& GetRoutines() { return *_routines; }
    // On the main thread; other threads keep GetMainThreadQueue().GetHandle().
    MainThreadQueue& GetMainThreadQueue() { return _mainThreadQueue; }
    Resources& GetResources() { return *_resources; }
    SceneManager& GetScenes() { return *_scenes; }
    KeyValueStore& GetStore() { return *_store; }
    InputSimulator& GetInput() { return _input; }
    UiSystem& GetUi() { return *_ui; }
    AnimationSystem& GetAnimation() { return *_animation; }
    AudioSystem& GetAudio() { return *_audio; }
    RenderSystem& GetRender() { return *_render; }
    GuiSystem& GetGui() { return _gui; }
    DeviceState& GetDevice() { return *_device; }

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int rate) { _targetFrameRate = rate; }

private:
    void RunHooks(StartupStage stage) const;

    EngineSettings _settings;
    Clock _clock;
    MainThreadQueue _mainThreadQueue;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<World> _world;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<KeyValueStore> _store;
    InputSimulator _input;
    std::unique_ptr<UiSystem> _ui;
    std::unique_ptr<AnimationSystem> _animation;
    std::unique_ptr<AudioSystem> _audio;
    std::unique_ptr<RenderSystem> _render;
    GuiSystem _gui;
    std::unique_ptr<DeviceState> _device;
    std::filesystem::path _privateFolder;
    int _targetFrameRate = -1;
    bool _quitRequested = false;
    bool _quit = false;
};

}  // namespace engine
