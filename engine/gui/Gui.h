#pragma once

#include "engine/gui/GuiStyle.h"
#include "engine/gui/GuiSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>

namespace engine {

// The immediate-mode GUI of the running engine, for components' OnGui steps (see GuiSystem): widgets
// in screen pixels from the top left, drawn with the skin's styles unless a style is given. Without a
// running engine nothing is drawn, a button is never pressed and the skin is null.
//   if (Gui::Button({10, 10, 200, 40}, "Reset")) Reset();
class Gui {
public:
    Gui() = delete;

    static void Label(const Rect& rect, const std::string& text);
    static void Label(const Rect& rect, const std::string& text, const GuiStyle& style);
    // True when the button was pressed in this pass.
    static bool Button(const Rect& rect, const std::string& text);
    static bool Button(const Rect& rect, const std::string& text, const GuiStyle& style);
    static void Box(const Rect& rect, const std::string& text);
    static void Box(const Rect& rect, const std::string& text, const GuiStyle& style);
    // A window `position` onto the content `viewRect`, scrolled by `scrollPosition`; the calls up to
    // EndScrollView are placed in the content's frame. Answers the scroll position after input.
    static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect);
    static void EndScrollView();

    static Color GetColor();
    static void SetColor(const Color& color);
    static Color GetBackgroundColor();
    static void SetBackgroundColor(const Color& color);
    static bool GetEnabled();
    static void SetEnabled(bool enabled);
    static std::shared_ptr<GuiSkin> GetSkin();
    static void SetSkin(std::shared_ptr<GuiSkin> skin);
    static GuiEventType CurrentEventType();
};

// The automatically laid-out calls of the immediate-mode GUI: areas, and widgets placed one below the
// other inside them.
class GuiLayout {
public:
    GuiLayout() = delete;

    static void BeginArea(const Rect& screenRect);
    static void EndArea();
    static Vector2 BeginScrollView(Vector2 scrollPosition);
    static void EndScrollView();
    static void Label(const std::string& text, const GuiStyle& style, float width, float height);
};

}  // namespace engine
