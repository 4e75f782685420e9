#include "engine/ui/widgets/TextLayout.h"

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

constexpr auto KNOWN_TAGS = std::to_array<std::string_view>({
    "align",    "allcaps",  "alpha",     "b",           "br",          "color",         "cspace",    "font",
    "gradient", "i",        "indent",    "line-height", "line-indent", "link",          "lowercase", "margin",
    "mark",     "material", "mspace",    "nobr",        "noparse",     "page",          "pos",       "rotate",
    "s",        "size",     "smallcaps", "space",       "sprite",      "strikethrough", "style",     "sub",
    "sup",      "u",        "underline", "uppercase",   "voffset",     "width",
});

struct Tag {
    bool closing = false;
    std::string name;   // lower case; "#" for a colour given as <#RRGGBB>
    std::string value;  // after "=", without quotes
};

std::optional<Tag> ParseTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    if (!body.empty() && body.front() == '#') {
        tag.name = "#";
        return tag;
    }
    const size_t end = body.find_first_of("= ");
    for (const char c : body.substr(0, end)) tag.name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::find(KNOWN_TAGS.begin(), KNOWN_TAGS.end(), tag.name) == KNOWN_TAGS.end()) return std::nullopt;
    if (end != std::string_view::npos && body[end] == '=') {
        std::string_view value = body.substr(end + 1);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        tag.value = std::string(value);
    }
    return tag;
}

// <size=..>: units, "N%" of the base size, or "+N"/"-N" relative to the current size.
float SizeFromTag(std::string_view value, float base, float current) {
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    const bool relative = !value.empty() && (value.front() == '+' || value.front() == '-');
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    const std::optional<double> number = text::ParseDouble(value);
    if (!number) return current;
    const auto amount = static_cast<float>(*number);
    if (percent) return base * amount / 100.0f;
    return relative ? current + amount : amount;
}

struct Item {
    char32_t character;
    float size;
    int link;
};

class Parser {
public:
    Parser(std::string_view text, const TextLayout::Settings& settings, std::vector<TextLayout::Link>& links)
        : _text(text), _settings(settings), _links(links) {}

    std::vector<Item> Run() {
        size_t pos = 0;
        while (pos < _text.size()) {
            if (_settings.richText && _text[pos] == '<' && TryTag(pos)) continue;
            const size_t start = pos;
            const char32_t character = text::DecodeUtf8(_text, pos);
            Emit(character, _text.substr(start, pos - start));
        }
        return std::move(_items);
    }

private:
    bool TryTag(size_t& pos) {
        const size_t close = _text.find('>', pos + 1);
        if (close == std::string_view::npos) return false;
        const std::optional<Tag> tag = ParseTag(_text.substr(pos + 1, close - pos - 1));
        if (!tag || (_noParse && !(tag->closing && tag->name == "noparse"))) return false;
        Apply(*tag);
        pos = close + 1;
        return true;
    }

    void Apply(const Tag& tag) {
        if (tag.name == "noparse") {
            _noParse = !tag.closing;
        } else if (tag.name == "size") {
            if (tag.closing) {
                if (!_sizes.empty()) _sizes.pop_back();
            } else {
                _sizes.push_back(SizeFromTag(tag.value, _settings.fontSize, CurrentSize()));
            }
        } else if (tag.name == "link") {
            if (tag.closing) {
                _link = -1;
            } else {
                _link = static_cast<int>(_links.size());
                _links.push_back({tag.value, {}});
            }
        } else if (tag.name == "br" && !tag.closing) {
            _items.push_back({LINE_BREAK, CurrentSize(), -1});
        } else if (tag.name == "sprite" && !tag.closing) {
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
        if (wraps && pen + glyph.width > settings.wrapWidth + 1e-4f && lineStart < layout._glyphs.size() &&
            item.character != U' ') {
            size_t breakAfter = layout._glyphs.size();
            while (breakAfter > lineStart && layout._glyphs[breakAfter - 1].character != U' ') --breakAfter;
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
        if (glyph.character != U' ') layout._width = std::max(layout._width, glyph.x + glyph.width);
    }
    std::vector<float> lineTops(lineHeights.size(), 0.0f);
    float top = 0.0f;
    for (size_t line = 0; line < lineHeights.size(); ++line) {
        if (lineHeights[line] == 0.0f) lineHeights[line] = LINE_HEIGHT * settings.fontSize;
        if (afterBreak[line]) top += settings.paragraphSpacing;
        lineTops[line] = top;
        top += lineHeights[line];
    }
    layout._height = top;
    for (Glyph& glyph : layout._glyphs) glyph.top = lineTops[static_cast<size_t>(glyph.line)];
    return layout;
}

}  // namespace engine
