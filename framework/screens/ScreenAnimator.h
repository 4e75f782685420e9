#pragma once

#include "framework/screens/IScreenTweener.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

// A screen's show and exit animations as the animator state machine on its object, driven by its bool
// parameter "SHOW". An animation runs while the animator's base layer is in a transition; an end event of
// the clip (ANIM_EVENT_EndTweenIn / ANIM_EVENT_EndTweenOut) or a ScreenAnimatorStateBehaviour ends it
// earlier. Without an animator on the object the screen shows and exits without waiting.
//   {"type": "ScreenAnimator", "_isAutoTweenIn": true, "_isAutoTweenOut": true, "_isAutoTweenOutBlocking": true}
class ScreenAnimator final : public engine::Component, public IScreenTweener {
    ENGINE_TYPE(ScreenAnimator, engine::Component)
public:
    static constexpr const char* SHOW_PARAMETER = "SHOW";

    using EAnimState = EScreenAnimState;

    ScreenAnimator() = default;
    static void Describe(engine::TypeBuilder<ScreenAnimator>& type);

    // Editor values.
    bool _isAutoTweenIn = false;
    bool _isAutoTweenOut = false;
    bool _isAutoTweenOutBlocking = false;

    bool _pIsAutoTweenIn() const override { return _isAutoTweenIn && _animator; }
    bool _pIsAutoTweenOut() const override { return _isAutoTweenOut && _animator; }
    bool _pIsAutoTweenOutBlocking() const override { return _isAutoTweenOutBlocking; }
    bool _pIsTweeningIn() const override;
    bool _pIsTweeningOut() const override;
    void BeginAutoTweenIn() override;
    void BeginAutoTweenOut() override;
    void ForceEndTween() override { _animState = EAnimState::NULL_STATE; }

    // Called by the clips' animation events.
    void ANIM_EVENT_EndTweenIn();
    void ANIM_EVENT_EndTweenOut();

    EAnimState _pAnimState() const { return _animState; }

protected:
    void OnCreate() override;

private:
    bool IsInTransition() const;

    engine::Ref<engine::Animator> _animator;
    EAnimState _animState = EAnimState::NULL_STATE;
};

}  // namespace BraskEngine
