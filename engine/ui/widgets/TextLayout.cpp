/*
 * Turns a string into placed glyphs, links and an overall size. Parser first resolves tags into a
 * flat list of characters that carry their own size and link. Build then places them line by line,
 * wrapping as it goes, and only afterwards works out line heights, tops and alignment, because
 * these need the finished lines. Glyph and link numbers refer to positions in the lists built
 * here, so their order must stay fixed.
 */
#include "engine/ui/widgets/TextLayout.h"

#include "engine/ui/widgets/RichTextTags.h"

#include "engine/text/InvariantText.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace engine {

namespace {

constexpr char32_t LINE_BREAK = U'\n';
constexpr char32_t PICTURE = U'\uFFFC';

// One character with the state its surrounding tags gave it; `link` is an index into the layout's
// links, or -1 outside one.
struct Item {
    char32_t character;
    float size;
    int link;
};

// Holds references to the settings and the link list, so both must outlive it; links are written
// straight into the caller's list while the items are returned.
class Parser {
public:
    Parser(std::string_view text, const TextLayout::Settings& settings, std::vector<TextLayout::Link>& links)
        : _text(text), _settings(settings), _links(links) {}

    std::vector<Item> Run() {
        size_t pos = 0;
        while (pos < _text.size()) {
            // A recognised tag has already moved `pos` past itself; otherwise "<" is decoded below
            // like ordinary text.
            if (_settings.richText && _text[pos] == '<' && TryTag(pos)) continue;
            const size_t start = pos;
            const char32_t character = text::DecodeUtf8(_text, pos);
            Emit(character, _text.substr(start, pos - start));
        }
        return std::move(_items);
    }

private:
    bool TryTag(size_t& pos) {
        const std::optional<richtext::Tag> tag = richtext::TagAt(_text, pos, _noParse);
        if (tag) Apply(*tag);
        return tag.has_value();
    }

    void Apply(const richtext::Tag& tag) {
        // Known tags without a branch here are consumed without affecting the metrics.
        if (tag.name == "noparse") {
            _noParse = !tag.closing;
        } else if (tag.name == "size") {
            if (tag.closing) {
                if (!_sizes.empty()) _sizes.pop_back();
            } else {
                // The size is worked out before it is pushed, so relative sizes nest: from a base
                // of 20, "+4" gives 24, "50%" inside it gives 10, and closing that returns to 24.
                _sizes.push_back(richtext::SizeFromTag(tag.value, _settings.fontSize, CurrentSize()));
            }
        } else if (tag.name == "link") {
            if (tag.closing) {
                _link = -1;
            } else {
                // The index is taken before the entry is added, so it names the new link. Opening
                // another link replaces the current one; links do not nest.
                _link = static_cast<int>(_links.size());
                _links.push_back({tag.value, {}});
            }
        } else if (tag.name == "br" && !tag.closing) {
            _items.push_back({LINE_BREAK, CurrentSize(), -1});
        } else if (tag.name == "sprite" && !tag.closing) {
            // The picture takes up room as a glyph, but its empty text adds nothing to the link's
            // shown characters.
            Emit(PICTURE, {});
        }
    }

    void Emit(char32_t character, std::string_view utf8) {
        if (_link >= 0 && character != LINE_BREAK) _links[static_cast<size_t>(_link)].text += utf8;
        _items.push_back({character, CurrentSize(), character == LINE_BREAK ? -1 : _link});
    }

    float CurrentSize() const { return _sizes.empty() ? _settings.fontSize : _sizes.back(); }

    std::string_view _text;
    const TextLayout::Settings& _settings;
    std::vector<TextLayout::Link>& _links;
    std::vector<Item> _items;
    std::vector<float> _sizes;
    int _link = -1;
    bool _noParse = false;
};

}  // namespace

TextLayout TextLayout::Build(std::string_view text, const Settings& settings) {
    TextLayout layout;
    const std::vector<Item> items = Parser(text, settings, layout._links).Run();
    const bool wraps = settings.wordWrapping && settings.wrapWidth > 0.0f;

    // Both lists gain an entry for each new line, so the last index is the current line. They
    // start with one line, which gives an empty text a height.
    std::vector<float> lineHeights{0.0f};
    std::vector<bool> afterBreak{false};
    size_t lineStart = 0;  // first glyph of the current line
    float pen = 0.0f;
    for (const Item& item : items) {
        if (item.character == LINE_BREAK) {
            lineHeights.push_back(0.0f);
            afterBreak.push_back(true);
            lineStart = layout._glyphs.size();
            pen = 0.0f;
            continue;
        }
        Glyph glyph{item.character, pen, 0.0f, ADVANCE * item.size, LINE_HEIGHT * item.size, 0, item.link};
        // A line must already hold a glyph before it can wrap, so a glyph wider than the area is
        // still placed. Spaces never start a wrap; they may hang past the edge.
        if (wraps && pen + glyph.width > settings.wrapWidth + 1e-4f && lineStart < layout._glyphs.size() &&
            item.character != U' ') {
            // Looks back for the last space and moves what follows it to the new line. With glyphs
            // 10 wide and a width of 50, "ab cdef" overflows at "e": "c" and "d" move to 0 and 10,
            // and "e" lands at 20.
            size_t breakAfter = layout._glyphs.size();
            while (breakAfter > lineStart && layout._glyphs[breakAfter - 1].character != U' ') --breakAfter;
            // With no space on the line, the word itself is split just before the new glyph.
            if (breakAfter == lineStart) breakAfter = layout._glyphs.size();
            lineHeights.push_back(0.0f);
            afterBreak.push_back(false);
            lineStart = breakAfter;
            pen = 0.0f;
            for (size_t i = breakAfter; i < layout._glyphs.size(); ++i) {
                layout._glyphs[i].x = pen;
                layout._glyphs[i].line = static_cast<int>(lineHeights.size() - 1);
                pen += layout._glyphs[i].width;
            }
            glyph.x = pen;
        }
        glyph.line = static_cast<int>(lineHeights.size() - 1);
        pen += glyph.width;
        layout._glyphs.push_back(glyph);
    }

    for (const Glyph& glyph : layout._glyphs) {
        float& height = lineHeights[static_cast<size_t>(glyph.line)];
        height = std::max(height, glyph.height);
        // Spaces are left out so that trailing ones do not widen the text or shift its alignment.
        if (glyph.character != U' ') layout._width = std::max(layout._width, glyph.x + glyph.width);
    }
    std::vector<float> lineTops(lineHeights.size(), 0.0f);
    float top = 0.0f;
    for (size_t line = 0; line < lineHeights.size(); ++line) {
        // A line without glyphs, as between two breaks in a row, takes the height of the base font
        // size.
        if (lineHeights[line] == 0.0f) lineHeights[line] = LINE_HEIGHT * settings.fontSize;
        // Only lines begun by an explicit break get paragraph spacing; wrapped lines follow
        // directly.
        if (afterBreak[line]) top += settings.paragraphSpacing;
        lineTops[line] = top;
        top += lineHeights[line];
    }
    layout._height = top;
    std::vector<float> lineWidths(lineHeights.size(), 0.0f);
    for (const Glyph& glyph : layout._glyphs) {
        float& width = lineWidths[static_cast<size_t>(glyph.line)];
        if (glyph.character != U' ') width = std::max(width, glyph.x + glyph.width);
    }
    const float across = AlignmentFraction(settings.alignment, false);
    const float down = AlignmentFraction(settings.alignment, true) * (settings.areaHeight - layout._height);
    for (Glyph& glyph : layout._glyphs) {
        const auto line = static_cast<size_t>(glyph.line);
        glyph.x += across * (settings.areaWidth - lineWidths[line]);
        glyph.top = lineTops[line] + down;
    }
    return layout;
}

}  // namespace engine
