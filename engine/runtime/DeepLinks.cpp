/*
 * Holds the last link delivered while running and tells subscribers about it. This state outlives
 * a single engine, so a start-up hook clears it as each new engine is made.
 */
#include "engine/runtime/DeepLinks.h"

#include "engine/runtime/Engine.h"

#include <optional>

namespace engine {

namespace {

struct State {
    std::optional<std::string> activated;  // the last link delivered while running
    Event<const std::string&> onDeepLinkActivated;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

std::string DeepLinks::AbsoluteURL() {
    // A delivered link wins over the launch setting, even when it is empty.
    if (const std::optional<std::string>& activated = GetState().activated) return *activated;
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->Settings().GetString("application.absoluteURL") : std::string();
}

Event<const std::string&>& DeepLinks::OnDeepLinkActivated() { return GetState().onDeepLinkActivated; }

void DeepLinks::Activate(const std::string& url) {
    // Stored before the event is raised, so that a handler reading AbsoluteURL gets the new link.
    GetState().activated = url;
    GetState().onDeepLinkActivated.Raise(url);
}

void DeepLinks::ResetRun() {
    GetState().activated.reset();
    // Drops subscribers too, as their objects belonged to the earlier engine's run.
    GetState().onDeepLinkActivated.Clear();
}

}  // namespace engine

ENGINE_STARTUP_HOOK(EngineCreated, engine::DeepLinks::ResetRun)
