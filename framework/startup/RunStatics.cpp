/*
 * Collects reset functions in one list and runs them all when the engine-created hook fires.
 */
#include "framework/startup/RunStatics.h"

#include "engine/runtime/StartupHooks.h"

#include <algorithm>
#include <vector>

namespace BraskEngine {

namespace {

std::vector<RunStatics::Reset>& Resets() {
    // Built on first use, because Register is also called while static members of other source
    // files are initialised, in no fixed order relative to this one.
    static std::vector<RunStatics::Reset> resets;
    return resets;
}

ENGINE_STARTUP_HOOK(EngineCreated, RunStatics::ResetAll)

}  // namespace

void RunStatics::Register(Reset reset) {
    std::vector<Reset>& resets = Resets();
    if (reset != nullptr && std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void RunStatics::ResetAll() {
    // A reset may register further holders; walk by index.
    std::vector<Reset>& resets = Resets();
    for (size_t i = 0; i < resets.size(); ++i) resets[i]();
}

}  // namespace BraskEngine
