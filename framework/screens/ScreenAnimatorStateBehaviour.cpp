/*
 * Passes the exit from an animator state on to the ScreenAnimator of the same object, as the end
 * of its show or exit animation. It uses the same end methods as the clips' animation events, so a
 * call that does not match the current direction changes nothing.
 */
#include "framework/screens/ScreenAnimatorStateBehaviour.h"

#include "framework/screens/ScreenAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace BraskEngine {

ENGINE_REGISTER_STATE_BEHAVIOUR(ScreenAnimatorStateBehaviour)

void ScreenAnimatorStateBehaviour::Describe(engine::RecordBuilder<ScreenAnimatorStateBehaviour>& type) {
    ENGINE_FIELD(type, _animationType);
}

void ScreenAnimatorStateBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                               int layerIndex) {
    StateMachineBehaviour::OnStateExit(animator, stateInfo, layerIndex);
    auto* screenAnimator = animator.GetComponent<ScreenAnimator>();
    if (screenAnimator == nullptr) {
        engine::Log::Error(std::string(LOG_TAG) + "Expected ScreenAnimator component");
        return;
    }
    switch (_animationType) {
        case EAnimationType::TWEEN_IN: screenAnimator->ANIM_EVENT_EndTweenIn(); break;
        case EAnimationType::TWEEN_OUT: screenAnimator->ANIM_EVENT_EndTweenOut(); break;
        // The default value: a behaviour left at it still needs the component but ends no
        // animation.
        case EAnimationType::NULL_TYPE: break;
    }
}

}  // namespace BraskEngine
