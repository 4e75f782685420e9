/*
 * Keeps the switch and the resume request as two flags in one shared State, which a reset
 * registered with RunStatics puts back to false. The start-up setting is not kept but read from
 * the running engine's settings on each call.
 */
#include "online/analytics/adapters/EngineAnalytics.h"

#include "engine/runtime/Engine.h"
#include "framework/startup/RunStatics.h"

namespace BraskEngine::Analytics {

namespace {

struct State {
    bool enabled = false;
    bool resumed = false;
};

State& Statics() {
    static State state;
    return state;
}

[[maybe_unused]] const bool resetRegistered = (RunStatics::Register([] { Statics() = State(); }), true);

}  // namespace

bool EngineAnalytics::_pEnabled() { return Statics().enabled; }
void EngineAnalytics::_pEnabled(bool enabled) { Statics().enabled = enabled; }

bool EngineAnalytics::_pInitializeOnStartup() {
    const engine::Engine* running = engine::Engine::TryCurrent();
    if (running == nullptr) return false;
    const nlohmann::json* value = running->Settings().Find("analytics.engine.initializeOnStartup");
    // Only a JSON boolean counts: 1 or "true" gives false, and the type check keeps get<bool> from
    // throwing.
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

bool EngineAnalytics::_pInitializationResumed() { return Statics().resumed; }
void EngineAnalytics::ResumeInitialization() { Statics().resumed = true; }

}  // namespace BraskEngine::Analytics
