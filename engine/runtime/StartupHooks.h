#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Functions the engine calls once per run, within a stage in the order of their names, whatever the
// link order:
//   EngineCreated    inside the engine's constructor, always: clears state that belongs to one run
//                    of the game (static instances, subscriptions), so that an engine made after
//                    another one in the same process starts like a freshly launched application;
//   BeforeSceneLoad  at boot, before the first scene is loaded (before any creation step of its objects);
//   AfterSceneLoad   at boot, after the first scene's objects have been created.
enum class StartupStage { EngineCreated, BeforeSceneLoad, AfterSceneLoad };

class StartupHooks {
public:
    using Hook = std::function<void()>;
    static void Register(StartupStage stage, std::string name, Hook hook);
    // The hooks of a stage, ordered by name.
    static std::vector<Hook> Of(StartupStage stage);
};

}  // namespace engine

#define ENGINE_STARTUP_HOOK_CONCAT_INNER(a, b) a##b
#define ENGINE_STARTUP_HOOK_CONCAT(a, b) ENGINE_STARTUP_HOOK_CONCAT_INNER(a, b)

// Registers `function` (a free or static function) as a start-up hook, in a source file:
//   ENGINE_STARTUP_HOOK(EngineCreated, RunStatics::ResetAll)
#define ENGINE_STARTUP_HOOK(stage, function)                                                                    \
    namespace {                                                                                                 \
    [[maybe_unused]] const bool ENGINE_STARTUP_HOOK_CONCAT(engineStartupHook, __LINE__) =                       \
        (::engine::StartupHooks::Register(::engine::StartupStage::stage, #function, [] { function(); }), true); \
    }
