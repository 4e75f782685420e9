/*
 * Turns a screen's show and exit into changes of one animator bool. An animation counts as running
 * while _animState has the matching direction and layer 0 is in a transition. The begin methods
 * set the direction and an end event clears it, so the tweening queries turn false even when the
 * transition goes on.
 */
#include "framework/screens/ScreenAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

ENGINE_REGISTER_TYPE(ScreenAnimator)

void ScreenAnimator::Describe(engine::TypeBuilder<ScreenAnimator>& type) {
    ENGINE_FIELD(type, _isAutoTweenIn);
    ENGINE_FIELD(type, _isAutoTweenOut);
    ENGINE_FIELD(type, _isAutoTweenOutBlocking)
        .Method("ANIM_EVENT_EndTweenIn", &ScreenAnimator::ANIM_EVENT_EndTweenIn)
        .Method("ANIM_EVENT_EndTweenOut", &ScreenAnimator::ANIM_EVENT_EndTweenOut);
}

void ScreenAnimator::OnCreate() { _animator = GetComponent<engine::Animator>(); }

bool ScreenAnimator::IsInTransition() const {
    const engine::Animator* animator = _animator.Get();
    return animator != nullptr && animator->IsInTransition(0);
}

bool ScreenAnimator::_pIsTweeningIn() const { return _animState == EAnimState::SHOW && IsInTransition(); }

bool ScreenAnimator::_pIsTweeningOut() const { return _animState == EAnimState::EXIT && IsInTransition(); }

void ScreenAnimator::BeginAutoTweenIn() {
    _animState = EAnimState::SHOW;
    if (_animator) _animator->SetBool(SHOW_PARAMETER, true);
}

void ScreenAnimator::BeginAutoTweenOut() {
    _animState = EAnimState::EXIT;
    if (_animator) _animator->SetBool(SHOW_PARAMETER, false);
}

void ScreenAnimator::ANIM_EVENT_EndTweenIn() {
    // An end event of the other direction is ignored: one for the show that arrives after
    // BeginAutoTweenOut must not clear EXIT.
    if (_animState == EAnimState::SHOW) _animState = EAnimState::NULL_STATE;
}

void ScreenAnimator::ANIM_EVENT_EndTweenOut() {
    if (_animState == EAnimState::EXIT) _animState = EAnimState::NULL_STATE;
}

}  // namespace BraskEngine
