/*
 * Stores device state as it is set and, at each Sample, turns it into what a frame sees. Keys and
 * buttons exist as held, current and previous sets, and edges come from comparing the last two.
 * Fingers are tracked apart from the touches reported for them, and each is kept until its end has
 * been put in the touch list.
 */
#include "engine/input/InputSimulator.h"

#include "engine/core/Errors.h"
#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine {

static_assert(static_cast<size_t>(KeyCode::RightAlt) < 128, "key codes must fit the key sets");

void InputSimulator::SetKey(KeyCode key, bool held) { _heldKeys.set(Index(key), held); }

void InputSimulator::SetMouseButton(int button, bool held) {
    if (button >= 0 && button < MOUSE_BUTTONS) _heldButtons[static_cast<size_t>(button)] = held;
}

bool InputSimulator::GetMouseButton(int button) const {
    return button >= 0 && button < MOUSE_BUTTONS && _buttons[static_cast<size_t>(button)];
}

bool InputSimulator::GetMouseButtonDown(int button) const {
    // GetMouseButton has already rejected a number out of range, so the array index is valid here.
    return GetMouseButton(button) && !_previousButtons[static_cast<size_t>(button)];
}

bool InputSimulator::GetMouseButtonUp(int button) const {
    return button >= 0 && button < MOUSE_BUTTONS && !_buttons[static_cast<size_t>(button)] &&
           _previousButtons[static_cast<size_t>(button)];
}

void InputSimulator::SetTouch(int fingerId, Vector2 position) {
    // A lifted finger is passed over, so a new tap with the same id before the next sample gets
    // its own entry and the old one can still report its end.
    const auto down = std::find_if(_fingers.begin(), _fingers.end(), [fingerId](const Finger& finger) {
        return finger.id == fingerId && !finger.lifted;
    });
    if (down != _fingers.end()) {
        down->position = position;
    } else {
        _fingers.push_back(Finger{fingerId, position, position});
    }
}

void InputSimulator::ReleaseTouch(int fingerId) {
    for (Finger& finger : _fingers) {
        if (finger.id == fingerId) finger.lifted = true;
    }
}

void InputSimulator::SetAxis(std::string name, float value) {
    _axes[std::move(name)] = Mathf::Clamp(value, -1.0f, 1.0f);
}

float InputSimulator::GetAxis(std::string_view name) const {
    const auto found = _axes.find(name);
    return found != _axes.end() ? found->second : 0.0f;
}

const Touch& InputSimulator::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) throw ArgumentOutOfRangeError("Touch index out of range");
    return _touches[static_cast<size_t>(index)];
}

void InputSimulator::Sample(float deltaTime) {
    // The previous set must take the old current set before that is overwritten, or no edge would
    // ever show.
    _previousKeys = _keys;
    _keys = _heldKeys;
    _previousButtons = _buttons;
    _buttons = _heldButtons;
    _frameMousePosition = _mousePosition;
    _frameText = std::move(_pendingText);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    _pendingText.clear();

    _touches.clear();
    for (Finger& finger : _fingers) {
        Touch touch;
        touch.fingerId = finger.id;
        touch.position = finger.position;
        touch.tapCount = 1;
        // The first sample reports Began even if the finger has already lifted; the lift waits for
        // the next one. A later move by (3, 4) has a squared length of 25 and reports Moved.
        if (!finger.began) {
            finger.began = true;
            touch.phase = TouchPhase::Began;
        } else {
            touch.deltaPosition = finger.position - finger.sampledPosition;
            touch.deltaTime = deltaTime;
            if (finger.lifted) {
                touch.phase = TouchPhase::Ended;
                finger.ended = true;
            } else {
                touch.phase = touch.deltaPosition.SqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
            }
        }
        finger.sampledPosition = finger.position;
        _touches.push_back(touch);
    }
    _fingers.erase(std::remove_if(_fingers.begin(), _fingers.end(), [](const Finger& finger) { return finger.ended; }),
                   _fingers.end());
    // Trimmed last, so that fingers left out of the report still advance and end.
    if (!_multiTouch && _touches.size() > 1) _touches.resize(1);
}

}  // namespace engine
