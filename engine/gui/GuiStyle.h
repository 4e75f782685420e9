#pragma once

#include "engine/gui/Font.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

// How a widget of the immediate-mode GUI looks in its normal state.
struct GuiStyleState {
    std::shared_ptr<Texture> background;
    Color textColor = Color::WHITE;
};

// The look of one kind of immediate-mode widget: its font and size, colours, background, whether its
// text may hold rich-text tags or wraps, and fixed sizes (0: none). A value: copies are independent.
//
// The headless engine measures text with a fixed glyph box: every character (a code point; a carriage
// return counts as none) is half the font size wide, and every line, counted from the line feeds, is
// LINE_HEIGHT_FACTOR font sizes high. The font size is `fontSize`, else the font's size, else
// DEFAULT_FONT_SIZE.
struct GuiStyle {
    static constexpr int DEFAULT_FONT_SIZE = 13;
    static constexpr float GLYPH_WIDTH_FACTOR = 0.5f;
    static constexpr float LINE_HEIGHT_FACTOR = 1.25f;

    GuiStyle() = default;
    explicit GuiStyle(std::string styleName) : name(std::move(styleName)) {}

    std::string name;
    std::shared_ptr<Font> font;
    int fontSize = 0;
    GuiStyleState normal;
    bool richText = true;
    bool wordWrap = false;
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;

    // The font size the text is written with.
    int EffectiveFontSize() const;
    float GlyphWidth() const { return static_cast<float>(EffectiveFontSize()) * GLYPH_WIDTH_FACTOR; }
    float LineHeight() const { return static_cast<float>(EffectiveFontSize()) * LINE_HEIGHT_FACTOR; }

    // The size the text needs unwrapped: its longest line wide, all its lines high.
    Vector2 CalcSize(std::string_view text) const;
    // The height the text needs when wrapped at `width`.
    float CalcHeight(std::string_view text, float width) const;
};

// The styles of the immediate-mode GUI's widgets, and the scroll bars and sliders they draw.
struct GuiSkin {
    std::shared_ptr<Font> font;
    GuiStyle label{"label"};
    GuiStyle button{"button"};
    GuiStyle box{"box"};
    GuiStyle scrollView{"scrollview"};
    GuiStyle verticalScrollbar{"verticalscrollbar"};
    GuiStyle verticalScrollbarThumb{"verticalscrollbarthumb"};
    GuiStyle horizontalScrollbar{"horizontalscrollbar"};
    GuiStyle horizontalScrollbarThumb{"horizontalscrollbarthumb"};
    GuiStyle verticalSlider{"verticalslider"};
    GuiStyle verticalSliderThumb{"verticalsliderthumb"};
    GuiStyle horizontalSlider{"horizontalslider"};
    GuiStyle horizontalSliderThumb{"horizontalsliderthumb"};
};

}  // namespace engine
