#include "framework/startup/RunStatics.h"

#include "engine/runtime/StartupHooks.h"

#include <algorithm>
#include <vector>

namespace BraskEngine {

namespace {

std::vector<RunStatics::Reset>& Resets() {
    static std::vector<RunStatics::Reset> resets;
    return resets;
}

// Hooks of a stage run in the order of their names: the empty name comes before every other, so that
// no hook's work of this boot (a subscription, a created object) is cleared again.
constexpr const char* RESET_HOOK_NAME = "";

[[maybe_unused]] const bool resetHookRegistered =
    (engine::StartupHooks::Register(engine::StartupStage::BeforeSceneLoad, RESET_HOOK_NAME, &RunStatics::ResetAll),
     true);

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
