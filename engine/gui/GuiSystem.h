#pragma once

#include "engine/gui/GuiStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The kinds of event an immediate-mode GUI pass handles: the headless engine runs one repaint pass per
// frame (presses queued with GuiSystem::Press are answered inside it).
enum class GuiEventType { Layout, Repaint };

// What one immediate-mode GUI call drew.
struct GuiDrawCall {
    enum class Kind { Label, Button, Box, BeginScrollView, EndScrollView, BeginArea, EndArea };

    Kind kind = Kind::Label;
    // As the caller gave it, relative to the enclosing area or scroll view.
    Rect rect;
    // On the screen: every enclosing area's corner and scroll view's window, less its scroll offset, added.
    Rect screenRect;
    std::string text;
    std::string styleName;
    int fontSize = 0;
    // The GUI colour, background colour and enabled flag at the call.
    Color color = Color::WHITE;
    Color backgroundColor = Color::WHITE;
    bool enabled = true;
    // Scroll views: the content rectangle and the scroll position.
    Rect viewRect;
    Vector2 scrollPosition;
    // Buttons: whether the call answered a press.
    bool pressed = false;
};

// The immediate-mode GUI of one engine (read and written through Gui and GuiLayout). It draws nothing:
// it records the calls of the current pass, in order, for tests and back ends to read, and answers
// presses that a test or back end queued. Positions are screen pixels from the top left.
//
// Each frame, after the canvases are updated and before the end-of-frame routines, the engine runs the
// pass: the record is cleared, then every enabled component that overrides OnGui is called. Calls
// outside the pass are recorded too (a test may draw directly); they are cleared by the next pass.
class GuiSystem {
public:
    GuiSystem();
    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    // The calls since the current pass began (or since the last Clear).
    const std::vector<GuiDrawCall>& DrawCalls() const { return _calls; }
    // The labels, and the labels of buttons, drawn since then, in order.
    std::vector<std::string> DrawnTexts(GuiDrawCall::Kind kind) const;
    void Clear();

    // A tap at a screen point: the next enabled button drawn over it (inside every enclosing scroll view's
    // window) answers true, once.
    void Press(Vector2 screenPoint) { _presses.push_back(screenPoint); }
    // Presses that no button has taken yet.
    size_t PendingPresses() const { return _presses.size(); }

    // The engine's pass.
    void BeginPass();
    void EndPass();
    GuiEventType CurrentEventType() const { return _eventType; }

    // State the GUI calls read.
    Color color = Color::WHITE;
    Color backgroundColor = Color::WHITE;
    bool enabled = true;
    std::shared_ptr<GuiSkin> skin;

    // The calls of Gui and GuiLayout.
    void Label(const Rect& rect, const std::string& text, const GuiStyle& style);
    bool Button(const Rect& rect, const std::string& text, const GuiStyle& style);
    void Box(const Rect& rect, const std::string& text, const GuiStyle& style);
    Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect);
    void EndScrollView();
    void BeginArea(const Rect& rect);
    void EndArea();
    // A label placed at the layout cursor of the innermost area or scroll view, which then moves down.
    void LayoutLabel(const std::string& text, const GuiStyle& style, float width, float height);
    Vector2 LayoutBeginScrollView(Vector2 scrollPosition);

private:
    struct Frame {
        Vector2 origin;
        Rect clip;
        float cursorY = 0.0f;
        bool scroll = false;
        Rect window;
    };

    GuiDrawCall& Record(GuiDrawCall::Kind kind, const Rect& rect, const std::string& text, const GuiStyle* style);
    Rect ToScreen(const Rect& rect) const;
    bool InsideClip(Vector2 point) const;
    Vector2 PushScroll(const Rect& window, Vector2 scrollPosition, const Rect& viewRect);

    std::vector<GuiDrawCall> _calls;
    std::vector<Frame> _frames;
    std::vector<Vector2> _presses;
    GuiEventType _eventType = GuiEventType::Repaint;
};

}  // namespace engine
