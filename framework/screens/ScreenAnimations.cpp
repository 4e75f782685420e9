/*
 * Drives a screen's show and exit as clips of the Animation on its object. BeginAutoTweenIn and
 * BeginAutoTweenOut record the direction in _animState and start the clip. The tweening queries
 * combine that state with whether the player is still playing, and ForceEndTween resets both.
 */
#include "framework/screens/ScreenAnimations.h"

#include "engine/anim/Animation.h"
#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

ENGINE_REGISTER_TYPE(ScreenAnimations)

void ScreenAnimations::Describe(engine::TypeBuilder<ScreenAnimations>& type) {
    ENGINE_FIELD(type, _showScreenAnimID);
    ENGINE_FIELD(type, _exitScreenAnimID);
    ENGINE_FIELD(type, _isExitScreenAnimBlocking);
}

void ScreenAnimations::OnCreate() { _animation = GetComponent<engine::Animation>(); }

bool ScreenAnimations::HasClip(const std::string& clipName) const {
    engine::Animation* animation = _animation.Get();
    return !clipName.empty() && animation != nullptr && animation->GetState(clipName) != nullptr;
}

bool ScreenAnimations::IsPlaying() const {
    const engine::Animation* animation = _animation.Get();
    return animation != nullptr && animation->IsPlaying();
}

// The player only says that something is playing, so _animState has to tell a show from an exit:
// after BeginAutoTweenOut this is false although the player runs.
bool ScreenAnimations::_pIsTweeningIn() const { return _animState == EAnimState::SHOW && IsPlaying(); }

bool ScreenAnimations::_pIsTweeningOut() const { return _animState == EAnimState::EXIT && IsPlaying(); }

void ScreenAnimations::BeginAutoTweenIn() {
    _animState = EAnimState::SHOW;
    if (_animation) _animation->Play(_showScreenAnimID);
}

void ScreenAnimations::BeginAutoTweenOut() {
    _animState = EAnimState::EXIT;
    if (_animation) _animation->Play(_exitScreenAnimID);
}

void ScreenAnimations::ForceEndTween() {
    _animState = EAnimState::NULL_STATE;
    if (_animation) _animation->Stop();
}

}  // namespace BraskEngine
