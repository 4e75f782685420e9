#pragma once

#include "engine/core/EnumNames.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/TextAnchor.h"
#include "engine/ui/widgets/Graphic.h"
#include "engine/ui/widgets/TextLayout.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Style flags of a text; they combine.
enum class FontStyles {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4,
    LowerCase = 8,
    UpperCase = 16,
    SmallCaps = 32,
    Strikethrough = 64
};
ENGINE_ENUM_NAMES(FontStyles, Normal, Bold, Italic, Underline, LowerCase, UpperCase, SmallCaps, Strikethrough)
constexpr FontStyles operator|(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasStyle(FontStyles styles, FontStyles style) {
    return (static_cast<int>(styles) & static_cast<int>(style)) != 0;
}

// A text on a UI rectangle. The string keeps its rich-text tags as written; the metrics (natural size,
// auto-sizing, link areas) follow TextLayout, laid out in the rectangle by the alignment and wrapped at
// its width.
// Data fields: "text", "color", "raycastTarget", "fontSize", "enableAutoSizing", "fontSizeMin",
// "fontSizeMax", "fontStyle", "paragraphSpacing", "enableWordWrapping", "richText", "alignment" (a
// TextAnchor name, "UpperLeft" by default), "fontSharedMaterial" (a material by name, or null for the
// font's own).
class Text : public Graphic, public ILayoutElement {
    ENGINE_TYPE(Text, Graphic)
public:
    // A link of the text: its id (the value of its link tag), its shown characters and the areas they
    // cover in the text's local space, one per line.
    struct LinkInfo {
        std::string id;
        std::string text;
        std::vector<Rect> rects;
    };

    Text() = default;
    static void Describe(TypeBuilder<Text>& type);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float GetFontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    bool GetEnableAutoSizing() const { return _enableAutoSizing; }
    void SetEnableAutoSizing(bool enable) { _enableAutoSizing = enable; }
    float GetFontSizeMin() const { return _fontSizeMin; }
    void SetFontSizeMin(float size) { _fontSizeMin = size; }
    float GetFontSizeMax() const { return _fontSizeMax; }
    void SetFontSizeMax(float size) { _fontSizeMax = size; }
    FontStyles GetFontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyles style) { _fontStyle = style; }
    float GetParagraphSpacing() const { return _paragraphSpacing; }
    void SetParagraphSpacing(float spacing) { _paragraphSpacing = spacing; }
    bool GetEnableWordWrapping() const { return _enableWordWrapping; }
    void SetEnableWordWrapping(bool wrap) { _enableWordWrapping = wrap; }
    bool GetRichText() const { return _richText; }
    void SetRichText(bool rich) { _richText = rich; }
    TextAnchor GetAlignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    const std::shared_ptr<Material>& GetFontSharedMaterial() const { return _fontSharedMaterial; }
    void SetFontSharedMaterial(std::shared_ptr<Material> material) { _fontSharedMaterial = std::move(material); }

    // The set font size, or with auto-sizing the largest whole size from the minimum to the maximum at
    // which the text fits its rectangle (the minimum when none fits).
    float GetFontSizeInUse() const;
    // The natural size: the widest line unwrapped and the height wrapped at the rectangle's width, at
    // the font size in use (the maximum size with auto-sizing).
    Vector2 GetPreferredValues() const;
    float GetPreferredSize(RectTransform::Axis axis) const override;

    std::vector<LinkInfo> GetLinks() const;
    // The index (in GetLinks) of the link under the screen point seen through `camera`, or -1.
    int FindLinkAt(Vector2 screenPoint, const Camera* camera) const;

private:
    TextLayout Layout(float fontSize, bool wrap) const;
    Rect LocalRect() const;

    std::string _text;
    float _fontSize = 36.0f;
    bool _enableAutoSizing = false;
    float _fontSizeMin = 18.0f;
    float _fontSizeMax = 72.0f;
    FontStyles _fontStyle = FontStyles::Normal;
    float _paragraphSpacing = 0.0f;
    bool _enableWordWrapping = true;
    bool _richText = true;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    std::shared_ptr<Material> _fontSharedMaterial;
};

}  // namespace engine
