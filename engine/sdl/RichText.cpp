#include "engine/sdl/RichText.h"

#include "engine/math/ColorHex.h"
#include "engine/text/InvariantText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine::sdl {

namespace {

constexpr std::string_view PICTURE = "\xE2\x97\x8F";  // a black circle

constexpr auto KNOWN_TAGS = std::to_array<std::string_view>({
    "align",    "allcaps",  "alpha",     "b",           "br",          "color",         "cspace",    "font",
    "gradient", "i",        "indent",    "line-height", "line-indent", "link",          "lowercase", "margin",
    "mark",     "material", "mspace",    "nobr",        "noparse",     "page",          "pos",       "rotate",
    "s",        "size",     "smallcaps", "space",       "sprite",      "strikethrough", "style",     "sub",
    "sup",      "u",        "underline", "uppercase",   "voffset",     "width",
});

struct Tag {
    bool closing = false;
    std::string name;
    std::string value;
};

std::optional<Tag> ParseTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    if (!body.empty() && body.front() == '#') {
        tag.name = "color";
        tag.value = std::string(body);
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

std::optional<Color> ColorFromTag(std::string_view value) {
    static constexpr std::array<std::pair<std::string_view, Color>, 8> NAMED{{{"white", {1, 1, 1, 1}},
                                                                              {"black", {0, 0, 0, 1}},
                                                                              {"red", {1, 0, 0, 1}},
                                                                              {"green", {0, 1, 0, 1}},
                                                                              {"blue", {0, 0, 1, 1}},
                                                                              {"yellow", {1, 0.92f, 0.016f, 1}},
                                                                              {"orange", {1, 0.5f, 0, 1}},
                                                                              {"purple", {0.63f, 0.13f, 0.94f, 1}}}};
    for (const auto& [name, color] : NAMED) {
        if (value == name) return color;
    }
    return ParseHexColor(value);
}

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

class Parser {
public:
    Parser(std::string_view text, const TextStyle& style) : _text(text), _style(style) {}

    std::vector<TextRun> Run() {
        size_t pos = 0;
        while (pos < _text.size()) {
            if (_style.rich && _text[pos] == '<' && TryTag(pos)) continue;
            if (_text[pos] == '\n') {
                Break();
                ++pos;
                continue;
            }
            Append(_text.substr(pos, 1));
            ++pos;
        }
        Flush();
        return std::move(_runs);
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

    template <class T>
    static void PushOrPop(std::vector<T>& stack, bool closing, T value) {
        if (!closing) {
            stack.push_back(std::move(value));
        } else if (!stack.empty()) {
            stack.pop_back();
        }
    }

    void Apply(const Tag& tag) {
        Flush();
        if (tag.name == "noparse") {
            _noParse = !tag.closing;
        } else if (tag.name == "size") {
            PushOrPop(_sizes, tag.closing, SizeFromTag(tag.value, _style.size, CurrentSize()));
        } else if (tag.name == "color") {
            PushOrPop(_colors, tag.closing, ColorFromTag(tag.value));
        } else if (tag.name == "b") {
            _bold += tag.closing ? -1 : 1;
        } else if (tag.name == "i") {
            _italic += tag.closing ? -1 : 1;
        } else if (tag.name == "uppercase" || tag.name == "allcaps") {
            _case = tag.closing ? 0 : 1;
        } else if (tag.name == "lowercase") {
            _case = tag.closing ? 0 : -1;
        } else if (tag.name == "br" && !tag.closing) {
            Break();
        } else if (tag.name == "sprite" && !tag.closing) {
            Append(PICTURE);
        }
    }

    void Append(std::string_view characters) {
        const bool upper = _case > 0 || (_case == 0 && _style.upperCase);
        const bool lower = _case < 0 || (_case == 0 && _style.lowerCase);
        for (const char c : characters) {
            const auto byte = static_cast<unsigned char>(c);
            _pending += upper   ? static_cast<char>(std::toupper(byte))
                        : lower ? static_cast<char>(std::tolower(byte))
                                : c;
        }
    }

    void Break() {
        Flush();
        _runs.push_back({{}, CurrentSize(), std::nullopt, false, false, true});
    }

    void Flush() {
        if (_pending.empty()) return;
        std::optional<Color> color = _colors.empty() ? std::nullopt : _colors.back();
        _runs.push_back(
            {std::move(_pending), CurrentSize(), color, _style.bold || _bold > 0, _style.italic || _italic > 0, false});
        _pending.clear();
    }

    float CurrentSize() const { return _sizes.empty() ? _style.size : _sizes.back(); }

    std::string_view _text;
    const TextStyle& _style;
    std::vector<TextRun> _runs;
    std::string _pending;
    std::vector<float> _sizes;
    std::vector<std::optional<Color>> _colors;
    int _bold = 0;
    int _italic = 0;
    int _case = 0;
    bool _noParse = false;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& style) { return Parser(text, style).Run(); }

}  // namespace engine::sdl
