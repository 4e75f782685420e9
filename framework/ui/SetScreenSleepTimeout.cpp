/*
 * Hands the selected time-out to the engine's screen once, at creation; the enum's numbers (-1 or
 * -2) are passed on unchanged.
 */
#include "framework/ui/SetScreenSleepTimeout.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Screen.h"

namespace BraskEngine {

void SetScreenSleepTimeout::Describe(engine::TypeBuilder<SetScreenSleepTimeout>& type) {
    ENGINE_FIELD(type, _sleepTimeout);
}

ENGINE_REGISTER_TYPE(SetScreenSleepTimeout)

void SetScreenSleepTimeout::OnCreate() { engine::Screen::SetSleepTimeout(static_cast<int>(_sleepTimeout)); }

}  // namespace BraskEngine
