/*
 * Turns immediate-mode GUI calls into a list of records and matches queued presses to the buttons
 * among them. Each drawing call goes through Record, which places its rectangle on the screen
 * using the innermost of a stack of frames. Beginning an area or scroll view pushes a frame and
 * the matching end pops it, so the pairs must nest. Presses are held apart from the records and
 * outlive a pass until a button takes them.
 */
#include "engine/gui/GuiSystem.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Everything: the clip of the screen itself.
constexpr Rect UNBOUNDED{-std::numeric_limits<float>::max() / 4, -std::numeric_limits<float>::max() / 4,
                         std::numeric_limits<float>::max() / 2, std::numeric_limits<float>::max() / 2};

Rect Intersect(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.XMin(), b.XMin());
    const float yMin = std::max(a.YMin(), b.YMin());
    const float xMax = std::min(a.XMax(), b.XMax());
    const float yMax = std::min(a.YMax(), b.YMax());
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

}  // namespace

GuiSystem::GuiSystem() : skin(std::make_shared<GuiSkin>()) {}

std::vector<std::string> GuiSystem::DrawnTexts(GuiDrawCall::Kind kind) const {
    std::vector<std::string> texts;
    for (const GuiDrawCall& call : _calls) {
        if (call.kind == kind) texts.push_back(call.text);
    }
    return texts;
}

// Presses stay queued, because a tap may arrive before the pass that draws its button.
void GuiSystem::Clear() {
    _calls.clear();
    _frames.clear();
}

void GuiSystem::BeginPass() {
    Clear();
    _eventType = GuiEventType::Repaint;
    color = Color::WHITE;
    backgroundColor = Color::WHITE;
    enabled = true;
}

void GuiSystem::EndPass() {
    if (!_frames.empty()) {
        Log::Error("[GuiSystem] An immediate-mode GUI pass left " + std::to_string(_frames.size()) +
                   " area(s) or scroll view(s) open");
        _frames.clear();
    }
}

// The returned reference points into _calls, so it holds only until the next Record or Clear.
// Calls without a style keep an empty style name and font size 0.
GuiDrawCall& GuiSystem::Record(GuiDrawCall::Kind kind, const Rect& rect, const std::string& text,
                               const GuiStyle* style) {
    GuiDrawCall call;
    call.kind = kind;
    call.rect = rect;
    call.screenRect = ToScreen(rect);
    call.text = text;
    if (style != nullptr) {
        call.styleName = style->name;
        call.fontSize = style->EffectiveFontSize();
    }
    call.color = color;
    call.backgroundColor = backgroundColor;
    call.enabled = enabled;
    _calls.push_back(std::move(call));
    return _calls.back();
}

// The innermost origin is enough, since it was computed from a screen rectangle and so already
// includes the frames outside it.
Rect GuiSystem::ToScreen(const Rect& rect) const {
    const Vector2 origin = _frames.empty() ? Vector2{} : _frames.back().origin;
    return {rect.x + origin.x, rect.y + origin.y, rect.width, rect.height};
}

bool GuiSystem::InsideClip(Vector2 point) const { return _frames.empty() || _frames.back().clip.Contains(point); }

void GuiSystem::Label(const Rect& rect, const std::string& text, const GuiStyle& style) {
    Record(GuiDrawCall::Kind::Label, rect, text, &style);
}

bool GuiSystem::Button(const Rect& rect, const std::string& text, const GuiStyle& style) {
    GuiDrawCall& call = Record(GuiDrawCall::Kind::Button, rect, text, &style);
    if (!enabled) return false;
    // The point must lie in both the button and the visible part of its view, so a button scrolled
    // out of sight takes no press. Where two enabled buttons overlap, the one drawn first wins,
    // because it removes the press.
    const auto hit = std::find_if(_presses.begin(), _presses.end(), [this, &call](Vector2 point) {
        return call.screenRect.Contains(point) && InsideClip(point);
    });
    if (hit == _presses.end()) return false;
    _presses.erase(hit);
    call.pressed = true;
    return true;
}

void GuiSystem::Box(const Rect& rect, const std::string& text, const GuiStyle& style) {
    Record(GuiDrawCall::Kind::Box, rect, text, &style);
}

Vector2 GuiSystem::PushScroll(const Rect& window, Vector2 scrollPosition, const Rect& viewRect) {
    GuiDrawCall& call = Record(GuiDrawCall::Kind::BeginScrollView, window, {}, nullptr);
    call.viewRect = viewRect;
    call.scrollPosition = scrollPosition;
    const Rect screenWindow = call.screenRect;
    Frame frame;
    // Puts viewRect's corner on the window's corner when the scroll is 0. With a window at x 10, a
    // view at x 0 and a scroll of 30, the origin is -20, so content at x 50 appears at 30.
    frame.origin = {screenWindow.x - scrollPosition.x - viewRect.x, screenWindow.y - scrollPosition.y - viewRect.y};
    frame.clip = Intersect(_frames.empty() ? UNBOUNDED : _frames.back().clip, screenWindow);
    frame.scroll = true;
    frame.window = screenWindow;
    _frames.push_back(frame);
    return scrollPosition;
}

Vector2 GuiSystem::BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect) {
    return PushScroll(position, scrollPosition, viewRect);
}

void GuiSystem::EndScrollView() {
    if (_frames.empty() || !_frames.back().scroll) {
        Log::Error("[GuiSystem] EndScrollView without a scroll view");
        return;
    }
    // Popped first, so that the end is recorded relative to the enclosing frame, as the begin was.
    _frames.pop_back();
    Record(GuiDrawCall::Kind::EndScrollView, {}, {}, nullptr);
}

void GuiSystem::BeginArea(const Rect& rect) {
    GuiDrawCall& call = Record(GuiDrawCall::Kind::BeginArea, rect, {}, nullptr);
    Frame frame;
    frame.origin = call.screenRect.Position();
    frame.clip = Intersect(_frames.empty() ? UNBOUNDED : _frames.back().clip, call.screenRect);
    frame.window = call.screenRect;
    _frames.push_back(frame);
}

void GuiSystem::EndArea() {
    if (_frames.empty() || _frames.back().scroll) {
        Log::Error("[GuiSystem] EndArea without an area");
        return;
    }
    _frames.pop_back();
    Record(GuiDrawCall::Kind::EndArea, {}, {}, nullptr);
}

void GuiSystem::LayoutLabel(const std::string& text, const GuiStyle& style, float width, float height) {
    const float y = _frames.empty() ? 0.0f : _frames.back().cursorY;
    Label({0.0f, y, width, height}, text, style);
    if (!_frames.empty()) _frames.back().cursorY += height;
}

Vector2 GuiSystem::LayoutBeginScrollView(Vector2 scrollPosition) {
    Rect window;
    if (!_frames.empty()) {
        Frame& outer = _frames.back();
        // The view takes what is left below the cursor: an outer height of 200 with the cursor at
        // 50 leaves 150, and a cursor past the bottom gives 0.
        window = {0.0f, outer.cursorY, outer.window.width, std::max(0.0f, outer.window.height - outer.cursorY)};
    }
    return PushScroll(window, scrollPosition, {0.0f, 0.0f, window.width, window.height});
}

}  // namespace engine
