#pragma once

#include "framework/screens/IScreenTweener.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Animation;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

// A screen's show and exit animations as named clips of the clip player on its object. A clip name the
// player does not have (or a missing player) is no animation: the screen shows or exits without waiting.
//   {"type": "ScreenAnimations", "_showScreenAnimID": "Popup_In", "_exitScreenAnimID": "Popup_Out"}
class ScreenAnimations final : public engine::Component, public IScreenTweener {
    ENGINE_TYPE(ScreenAnimations, engine::Component)
public:
    using EAnimState = EScreenAnimState;

    ScreenAnimations() = default;
    static void Describe(engine::TypeBuilder<ScreenAnimations>& type);

    // Editor values.
    std::string _showScreenAnimID;
    std::string _exitScreenAnimID;
    bool _isExitScreenAnimBlocking = true;

    bool _pIsAutoTweenIn() const override { return HasClip(_showScreenAnimID); }
    bool _pIsAutoTweenOut() const override { return HasClip(_exitScreenAnimID); }
    bool _pIsAutoTweenOutBlocking() const override { return _isExitScreenAnimBlocking; }
    bool _pIsTweeningIn() const override;
    bool _pIsTweeningOut() const override;
    void BeginAutoTweenIn() override;
    void BeginAutoTweenOut() override;
    void ForceEndTween() override;

    EAnimState _pAnimState() const { return _animState; }

protected:
    void OnCreate() override;

private:
    bool HasClip(const std::string& clipName) const;
    bool IsPlaying() const;

    engine::Ref<engine::Animation> _animation;
    EAnimState _animState = EAnimState::NULL_STATE;
};

}  // namespace BraskEngine
