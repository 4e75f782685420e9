#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <array>
#include <bitset>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The one source of input of an engine: tests and back ends (a desktop window turns its mouse into
// touches) set the device's state between frames; at the start of each frame the engine samples it,
// which fixes this frame's keys, buttons, touches, axes and typed text and their edges. Game code
// reads the sampled state through `Input`.
//   engine.GetInput().SetKey(engine::KeyCode::Escape, true);
//   engine.Step();                                   // Input::GetKeyDown(Escape) is true in this frame
//   engine.GetInput().SetTouch(0, {100, 200});       // a finger goes down...
//   engine.GetInput().ReleaseTouch(0);               // ...and lifts: Began next frame, Ended the frame after
class InputSimulator {
public:
    static constexpr int MOUSE_BUTTONS = 3;

    // Device state, set between frames.
    void SetKey(KeyCode key, bool held);
    // 0 primary, 1 secondary, 2 middle; other numbers are ignored.
    void SetMouseButton(int button, bool held);
    void SetMousePosition(Vector2 position) { _mousePosition = position; }
    // Puts a finger down at a screen point, or moves a finger that is down.
    void SetTouch(int fingerId, Vector2 position);
    // Lifts a finger. A finger that goes down and lifts between two frames begins in the first frame
    // and ends in the next one, so that a quick tap is never lost.
    void ReleaseTouch(int fingerId);
    // A named axis ("Horizontal", "Vertical"), clamped to -1..1.
    void SetAxis(std::string name, float value);
    // Text typed since the previous frame (UTF-8); "\b" deletes and "\n" submits, as keyboards send them.
    void TypeText(std::string_view text) { _pendingText += text; }
    // With multi-touch off only the first finger is reported.
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }
    bool IsMultiTouchEnabled() const { return _multiTouch; }

    // The start of a frame `deltaTime` (unscaled seconds) after the previous one.
    void Sample(float deltaTime);

    // This frame's sampled state.
    bool GetKey(KeyCode key) const { return _keys.test(Index(key)); }
    bool GetKeyDown(KeyCode key) const { return _keys.test(Index(key)) && !_previousKeys.test(Index(key)); }
    bool GetKeyUp(KeyCode key) const { return !_keys.test(Index(key)) && _previousKeys.test(Index(key)); }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 MousePosition() const { return _frameMousePosition; }
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // The touch at that index of this frame, in the order the fingers went down; throws ArgumentOutOfRangeError
    // outside 0 .. TouchCount() - 1.
    const Touch& GetTouch(int index) const;
    // 0 for an axis never set.
    float GetAxis(std::string_view name) const;
    const std::string& InputString() const { return _frameText; }

private:
    struct Finger {
        int id;
        Vector2 position;
        Vector2 sampledPosition;
        bool began = false;
        bool lifted = false;
        bool ended = false;
    };

    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }

    std::bitset<128> _heldKeys;
    std::bitset<128> _keys;
    std::bitset<128> _previousKeys;
    std::array<bool, MOUSE_BUTTONS> _heldButtons{};
    std::array<bool, MOUSE_BUTTONS> _buttons{};
    std::array<bool, MOUSE_BUTTONS> _previousButtons{};
    Vector2 _mousePosition;
    Vector2 _frameMousePosition;
    std::vector<Finger> _fingers;
    std::vector<Touch> _touches;
    std::map<std::string, float, std::less<>> _axes;
    std::string _pendingText;
    std::string _frameText;
    bool _multiTouch = true;
};

}  // namespace engine
