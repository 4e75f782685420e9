/*
 * Registers EventReceiver and names its private handlers for the clips' events; EndTweenIn is
 * listed as "ANIM_EVENT_EndTweenIn".
 */
#include "tests/engine/anim/AnimationTestSupport.h"

namespace anim_testing {

void EventReceiver::Describe(engine::TypeBuilder<EventReceiver>& type) {
    type.Method("Mark", &EventReceiver::Mark)
        .Method("Ping", &EventReceiver::Ping)
        .Method("ANIM_EVENT_EndTweenIn", &EventReceiver::EndTweenIn);
}

ENGINE_REGISTER_TYPE(EventReceiver)

}  // namespace anim_testing
