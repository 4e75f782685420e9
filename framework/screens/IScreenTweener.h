#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace BraskEngine {

// Which animation a screen animation component started last (ScreenAnimations::EAnimState,
// ScreenAnimator::EAnimState).
enum class EScreenAnimState { NULL_STATE = 0, SHOW = 1, EXIT = 2 };
constexpr auto EngineEnumNameTable(const EScreenAnimState*) {
    using Entry = std::pair<EScreenAnimState, std::string_view>;
    return std::array{Entry{EScreenAnimState::NULL_STATE, "NULL"}, Entry{EScreenAnimState::SHOW, "SHOW"},
                      Entry{EScreenAnimState::EXIT, "EXIT"}};
}

// An animation component under a screen: the screen starts its show and exit animations and counts,
// every frame, those still running (ScreenAnimations, ScreenAnimator).
class IScreenTweener {
public:
    virtual ~IScreenTweener() = default;

    // The screen starts this component's show animation.
    virtual bool _pIsAutoTweenIn() const = 0;
    // The screen starts this component's exit animation.
    virtual bool _pIsAutoTweenOut() const = 0;
    // The next screen waits for the exit animation.
    virtual bool _pIsAutoTweenOutBlocking() const = 0;
    virtual bool _pIsTweeningIn() const = 0;
    virtual bool _pIsTweeningOut() const = 0;
    virtual void BeginAutoTweenIn() = 0;
    virtual void BeginAutoTweenOut() = 0;
    virtual void ForceEndTween() = 0;
};

}  // namespace BraskEngine
