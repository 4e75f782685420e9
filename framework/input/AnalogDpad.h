/*
 * Declares a digital view of two analog axes, offered both as flags to poll and as events to
 * subscribe to. Both come from the same pair of current and previous flags, which only OnUpdate
 * changes, so polling between updates gives the same answer each time.
 */
#pragma once

#include "engine/core/Event.h"

#include <string>

namespace BraskEngine {

// Four directions read from two of the engine's named input axes: a direction is pressed while its axis
// is at least the threshold that way (up and right positive). Its owner calls OnUpdate once per frame;
// the just-pressed and just-released states and events compare with the update before.
//   AnalogDpad dpad;
//   dpad._pOnJustPressedUp().Subscribe({this, &Menu::MoveUp});
//   dpad.OnUpdate();   // every frame
class AnalogDpad {
public:
    static constexpr const char* HORZ_AXIS_DEFAULT = "Horizontal";
    static constexpr const char* VERT_AXIS_DEFAULT = "Vertical";
    // With 0.9, an axis at 0.95 counts as pressed and one at 0.85 does not.
    static constexpr float PRESS_VALUE_THRESHOLD_DEFAULT = 0.9f;

    // The threshold has to be above 0: at 0 a resting axis would satisfy both comparisons and
    // count as pressed in opposite directions.
    explicit AnalogDpad(std::string horzAxis = HORZ_AXIS_DEFAULT, std::string vertAxis = VERT_AXIS_DEFAULT,
                        float pressValueThreshold = PRESS_VALUE_THRESHOLD_DEFAULT);

    // A second call in the same frame would overwrite the previous flags with the current ones, so
    // the just-pressed and just-released states would vanish before other code polled them.
    void OnUpdate();

    bool _pIsPressedUp() const { return _isPressedUp; }
    // True from the update that saw the press until the next one, even if the direction stays
    // held.
    bool _pIsJustPressedUp() const { return _isPressedUp && !_wasPressedUp; }
    bool _pIsJustReleasedUp() const { return !_isPressedUp && _wasPressedUp; }
    bool _pIsPressedDown() const { return _isPressedDown; }
    bool _pIsJustPressedDown() const { return _isPressedDown && !_wasPressedDown; }
    bool _pIsJustReleasedDown() const { return !_isPressedDown && _wasPressedDown; }
    bool _pIsPressedLeft() const { return _isPressedLeft; }
    bool _pIsJustPressedLeft() const { return _isPressedLeft && !_wasPressedLeft; }
    bool _pIsJustReleasedLeft() const { return !_isPressedLeft && _wasPressedLeft; }
    bool _pIsPressedRight() const { return _isPressedRight; }
    bool _pIsJustPressedRight() const { return _isPressedRight && !_wasPressedRight; }
    bool _pIsJustReleasedRight() const { return !_isPressedRight && _wasPressedRight; }

    // The events are handed out by mutable reference so that callers can subscribe; they are
    // raised from inside OnUpdate, on the caller's stack.
    engine::Event<>& _pOnJustPressedUp() { return _onJustPressedUp; }
    engine::Event<>& _pOnJustReleasedUp() { return _onJustReleasedUp; }
    engine::Event<>& _pOnJustPressedDown() { return _onJustPressedDown; }
    engine::Event<>& _pOnJustReleasedDown() { return _onJustReleasedDown; }
    engine::Event<>& _pOnJustPressedLeft() { return _onJustPressedLeft; }
    engine::Event<>& _pOnJustReleasedLeft() { return _onJustReleasedLeft; }
    engine::Event<>& _pOnJustPressedRight() { return _onJustPressedRight; }
    engine::Event<>& _pOnJustReleasedRight() { return _onJustReleasedRight; }

private:
    // Raises at most one of the two events, since a flag can't rise and fall in one update.
    static void RaiseEdge(bool pressed, bool wasPressed, const engine::Event<>& onPressed,
                          const engine::Event<>& onReleased);

    std::string _horzAxis;
    std::string _vertAxis;
    float _pressValueThreshold;
    // Both sets of flags start false, so a direction already held at the first update is reported
    // as just pressed.
    bool _isPressedUp = false;
    bool _isPressedDown = false;
    bool _isPressedLeft = false;
    bool _isPressedRight = false;
    bool _wasPressedUp = false;
    bool _wasPressedDown = false;
    bool _wasPressedLeft = false;
    bool _wasPressedRight = false;
    engine::Event<> _onJustPressedUp;
    engine::Event<> _onJustReleasedUp;
    engine::Event<> _onJustPressedDown;
    engine::Event<> _onJustReleasedDown;
    engine::Event<> _onJustPressedLeft;
    engine::Event<> _onJustReleasedLeft;
    engine::Event<> _onJustPressedRight;
    engine::Event<> _onJustReleasedRight;
};

}  // namespace BraskEngine
