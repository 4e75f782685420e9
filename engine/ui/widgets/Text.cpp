/*
 * Answers size and link questions by building a fresh TextLayout from the current fields each
 * time, so there is no cached layout to invalidate when a setter runs. Layout copies the fields
 * into the settings, and the sizing and link methods differ only in the font size and wrapping
 * they ask for. FindLinkAt builds on GetLinks, which uses the size from GetFontSizeInUse, so hit
 * areas follow auto-sizing.
 */
#include "engine/ui/widgets/Text.h"

#include "engine/core/RectTransform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

void Text::Describe(TypeBuilder<Text>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _text);
    ENGINE_FIELD_UNPREFIXED(type, _fontSize);
    ENGINE_FIELD_UNPREFIXED(type, _enableAutoSizing);
    ENGINE_FIELD_UNPREFIXED(type, _fontSizeMin);
    ENGINE_FIELD_UNPREFIXED(type, _fontSizeMax);
    ENGINE_FIELD_UNPREFIXED(type, _fontStyle);
    ENGINE_FIELD_UNPREFIXED(type, _paragraphSpacing);
    ENGINE_FIELD_UNPREFIXED(type, _enableWordWrapping);
    ENGINE_FIELD_UNPREFIXED(type, _richText);
    ENGINE_FIELD_UNPREFIXED(type, _alignment);
    ENGINE_FIELD_UNPREFIXED(type, _fontSharedMaterial);
}

ENGINE_REGISTER_TYPE(Text)

Rect Text::LocalRect() const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr ? rect->GetRect() : Rect{};
}

TextLayout Text::Layout(float fontSize, bool wrap) const {
    TextLayout::Settings settings;
    settings.fontSize = fontSize;
    settings.richText = _richText;
    // The caller can switch wrapping off for a measurement but cannot force it on against the
    // field.
    settings.wordWrapping = wrap && _enableWordWrapping;
    const Rect area = LocalRect();
    settings.wrapWidth = area.width;
    settings.paragraphSpacing = _paragraphSpacing;
    settings.alignment = _alignment;
    settings.areaWidth = area.width;
    settings.areaHeight = area.height;
    return TextLayout::Build(_text, settings);
}

float Text::GetFontSizeInUse() const {
    if (!_enableAutoSizing) return _fontSize;
    const Rect rect = LocalRect();
    // Tries sizes downwards, so the first fit is the largest. With limits 18 and 72 it tests 72
    // down to 19 and then returns 18 untested. Each step is a full layout, so a wide range on a
    // long text costs time.
    for (float size = std::floor(_fontSizeMax); size > _fontSizeMin; size -= 1.0f) {
        const TextLayout layout = Layout(size, true);
        // The small tolerance keeps float rounding from rejecting a text that fits exactly.
        if (layout.Width() <= rect.width + 1e-4f && layout.Height() <= rect.height + 1e-4f) return size;
    }
    return _fontSizeMin;
}

Vector2 Text::GetPreferredValues() const {
    const float size = _enableAutoSizing ? _fontSizeMax : _fontSize;
    return {Layout(size, false).Width(), Layout(size, true).Height()};
}

float Text::GetPreferredSize(RectTransform::Axis axis) const {
    const Vector2 preferred = GetPreferredValues();
    return axis == RectTransform::Axis::Horizontal ? preferred.x : preferred.y;
}

std::vector<Text::LinkInfo> Text::GetLinks() const {
    const TextLayout layout = Layout(GetFontSizeInUse(), true);
    std::vector<LinkInfo> links;
    // Keeping the layout's order is what lets a glyph's link number index this list, as well as
    // the result of FindLinkAt.
    for (const TextLayout::Link& link : layout.Links()) links.push_back({link.id, link.text, {}});
    const Rect area = LocalRect();
    // Starts at -1, which matches no line, so a link's first glyph opens a rectangle before
    // `rects.back()` is ever used.
    std::vector<int> lastLine(links.size(), -1);
    for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
        if (glyph.link < 0) continue;
        const auto index = static_cast<size_t>(glyph.link);
        // Glyph tops count down from the area's top edge while the rectangle's y grows upwards:
        // with the top at 50, a glyph at 10 and 20 high has its lower edge at 20.
        const Rect box{area.XMin() + glyph.x, area.YMax() - glyph.top - glyph.height, glyph.width, glyph.height};
        std::vector<Rect>& rects = links[index].rects;
        if (lastLine[index] != glyph.line) {
            rects.push_back(box);
            lastLine[index] = glyph.line;
        } else {
            Rect& last = rects.back();
            // Further glyphs on the same line widen the one box, so gaps between them belong to
            // the link too.
            last = Rect::MinMaxRect(std::fmin(last.XMin(), box.XMin()), std::fmin(last.YMin(), box.YMin()),
                                    std::fmax(last.XMax(), box.XMax()), std::fmax(last.YMax(), box.YMax()));
        }
    }
    return links;
}

int Text::FindLinkAt(Vector2 screenPoint, const Camera* camera) const {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return -1;
    const std::optional<Vector2> local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, camera);
    if (!local) return -1;
    const std::vector<LinkInfo> links = GetLinks();
    for (size_t i = 0; i < links.size(); ++i) {
        for (const Rect& box : links[i].rects) {
            if (box.Contains(*local)) return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace engine
