/*
 * Builds the parts of one engine, runs its frames and shuts it down. The constructor creates the
 * systems in order of dependency and makes the engine current, Boot loads the first scene between
 * two sets of hooks, and each Step then moves the clock and passes control through the systems in
 * a fixed order. Quit ends the game and saves, after which Step does nothing; the destructor
 * releases the parts.
 */
#include "engine/runtime/Engine.h"

#include "engine/web/HttpClient.h"

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include "engine/files/FileSystem.h"

#include <atomic>
#include <chrono>

#include <unistd.h>

namespace engine {

namespace {

// Set at the end of construction and cleared late in destruction; it is what limits the process to
// one engine.
Engine* g_engine = nullptr;

DateTime HostUtcNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::FromUnixTimeMilliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::filesystem::path MakePrivateFolder() {
    static std::atomic<unsigned> counter{0};
    // Process id and counter keep engines apart, as in "engine-4242-0" and "engine-4242-1".
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("engine-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Removes what an earlier process with the same id may have left behind.
    FileSystem::DeleteDirectory(folder);
    FileSystem::CreateDirectories(folder);
    return folder;
}

}  // namespace

Engine::Engine(EngineSettings settings) : _settings(std::move(settings)) {
    if (g_engine != nullptr) throw InvalidOperationError("An engine is running already");
    if (_settings.persistentDataPath.empty()) {
        // Without a data path the engine gets a folder of its own, which also replaces any
        // configured cache path and is deleted by the destructor.
        _privateFolder = MakePrivateFolder();
        _settings.persistentDataPath = _privateFolder / "persistent";
        _settings.temporaryCachePath = _privateFolder / "cache";
    }
    _store = std::make_unique<KeyValueStore>(_settings.persistentDataPath);
    _clock.SetFixedDeltaTime(_settings.fixedDeltaTime);
    // A configured start makes the device's date repeatable; otherwise it starts from the host's
    // time.
    _clock.SetUtcNow(_settings.deviceUtcStart.value_or(HostUtcNow()));
    _routines = std::make_unique<RoutineScheduler>(_clock);
    // Each part keeps to this order because it is handed the ones made before it: the world needs
    // the routines, the resources need the world, and the systems below need the resources.
    _world = std::make_unique<World>(*_routines);
    _resources = std::make_unique<Resources>(_settings.ResourcesFolder(), *_world);
    _ui = std::make_unique<UiSystem>(*_resources);
    _animation = std::make_unique<AnimationSystem>(*_resources);
    _audio = std::make_unique<AudioSystem>(*_resources);
    _render = std::make_unique<RenderSystem>(*_resources);
    _device = std::make_unique<DeviceState>(_settings);
    _scenes = std::make_unique<SceneManager>(*_world, *_resources, _settings.ScenesFolder(), _settings.buildScenes,
                                             _settings.asyncLoadFrames);
    // Set only once the parts exist, so the hooks below can use the current engine, and an
    // exception above leaves none registered.
    g_engine = this;
    World::SetCurrent(_world.get());
    // These run whatever runStartupHooks says; only RunHooks looks at that setting.
    for (const auto& hook : StartupHooks::Of(StartupStage::EngineCreated)) {
        CallGuarded(hook, [] { return std::string("engine-created hook"); });
    }
}

Engine::~Engine() {
    _mainThreadQueue.Close();  // work still waiting is dropped while the objects it may refer to exist
    // Game objects go first, while the systems and the current engine are still there for their
    // clean-up code.
    _world->DestroyAll();
    _scenes.reset();
    _render.reset();
    _audio.reset();
    _animation.reset();
    _ui.reset();
    _resources.reset();
    _world.reset();
    _routines.reset();
    _store.reset();
    World::SetCurrent(nullptr);
    g_engine = nullptr;
    if (!_privateFolder.empty()) FileSystem::DeleteDirectory(_privateFolder);
}

Engine& Engine::Current() {
    if (g_engine == nullptr) throw InvalidOperationError("No engine is running");
    return *g_engine;
}

Engine* Engine::TryCurrent() { return g_engine; }

void Engine::RunHooks(StartupStage stage) const {
    if (!_settings.runStartupHooks) return;
    // Each hook is guarded by itself, so that one failing does not keep the next from running.
    for (const auto& hook : StartupHooks::Of(stage)) CallGuarded(hook, [] { return std::string("start-up hook"); });
}

void Engine::Boot() {
    if (_settings.buildScenes.empty()) {
        Log::Error("[Engine] The build lists no scenes; nothing to boot");
        return;
    }
    Boot(_settings.buildScenes.front());
}

void Engine::Boot(std::string_view firstScene) {
    RunHooks(StartupStage::BeforeSceneLoad);
    _scenes->LoadScene(firstScene);
    RunHooks(StartupStage::AfterSceneLoad);
}

// Runs one frame. The order is part of the behaviour game code sees: input, posted work and web
// replies come before any update, routines resume between update and late update, and destructions
// follow the last game code. With fixed steps of 0.02, a first frame of 0.05 runs two of them and
// the next such frame three.
void Engine::Step(double step) {
    if (_quit) return;
    _clock.BeginFrame(step);
    _input.Sample(_clock.UnscaledDeltaTime());
    _mainThreadQueue.Drain();
    HttpClient::Shared().Poll();
    _world->RunPendingStarts();
    while (_clock.TakeFixedStep()) _world->RunFixedFrame();
    _ui->ProcessEvents();
    _world->RunFrame();
    _routines->ResumeFrameWaits();
    // Animation follows scaled time and stops at time scale 0, while audio below advances by
    // unscaled time and goes on.
    _animation->Advance(_clock.DeltaTime());
    _audio->Advance(_clock.UnscaledDeltaTime());
    _world->RunLateFrame();
    _ui->UpdateCanvases();
    _gui.BeginPass();
    _world->RunGui();
    _gui.EndPass();
    _routines->ResumeEndOfFrame();
    _world->ProcessDestructions();
    if (_quit) return;  // quit from inside this frame: no scene may load after it
    _scenes->AdvanceLoads();
    // A requested quit waits until here, so the frame that asked for it completes.
    if (_quitRequested) Quit();
}

void Engine::StepFrames(int frames, double step) {
    for (int i = 0; i < frames && !_quit; ++i) Step(step);
}

void Engine::StepSeconds(double seconds, double step) {
    // Ten steps of 0.1 add up to slightly less than 1, so without the tolerance one second would
    // take an eleventh step. `step` must be above zero, or the loop would not end unless the game
    // quits.
    const double end = _clock.UnscaledTime() + seconds - 1e-9;
    while (_clock.UnscaledTime() < end && !_quit) Step(step);
}

// In the background a phone may end the application without another word: what the game has set
// until then, what it sets in these notifications included, is written to disk.
void Engine::SimulatePause(bool paused) {
    _world->NotifyPause(paused);
    // Saved after the notification, so values set by its handlers are included.
    if (paused) _store->Save();
}

void Engine::SimulateFocus(bool focused) {
    _world->NotifyFocus(focused);
    if (!focused) _store->Save();
}

void Engine::Quit() {
    if (_quit) return;
    // What other threads posted before the quit reaches the game before the application closes and saves.
    _mainThreadQueue.Drain();
    // Closed once drained, before the game is told, so later posts cannot reach objects about to
    // be destroyed.
    _mainThreadQueue.Close();
    _world->NotifyQuit();
    _quit = true;
    _world->DestroyAll();
    _world->ReleaseDestroyed();
    // Comes last, so that values stored by quit handlers and by objects being destroyed are
    // written too.
    _store->Save();
}

}  // namespace engine
