/*
 * Turns a tagged text into a flat list of runs in one pass from left to right. Characters gather
 * in a pending string, and a tag or line break flushes it before taking effect, so what was
 * gathered keeps the style it was read under. Sizes and colours nest on stacks, bold and italic
 * are counted, and letter case and noparse are single states set by the latest tag.
 */
#include "engine/sdl/RichText.h"

#include "engine/math/ColorHex.h"
#include "engine/ui/widgets/RichTextTags.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine::sdl {

namespace {

constexpr std::string_view PICTURE = "\xE2\x97\x8F";  // a black circle

// Names match exactly and in lower case; "Red", for example, is no name and goes on to
// ParseHexColor.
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

// Holds a view of the text and a reference to the style, so both must outlive it. Run moves the
// runs out, so a parser serves for one run.
class Parser {
public:
    Parser(std::string_view text, const TextStyle& style) : _text(text), _style(style) {}

    std::vector<TextRun> Run() {
        size_t pos = 0;
        while (pos < _text.size()) {
            // After a tag the loop goes on without stepping, so pos must already stand behind it.
            // A "<" that starts no tag falls through and is kept as a character.
            if (_style.rich && _text[pos] == '<' && TryTag(pos)) continue;
            if (_text[pos] == '\n') {
                Break();
                ++pos;
                continue;
            }
            // Bytes are taken singly, but they reach the pending string in order, so a multi-byte
            // UTF-8 character comes out whole.
            Append(_text.substr(pos, 1));
            ++pos;
        }
        Flush();
        return std::move(_runs);
    }

private:
    bool TryTag(size_t& pos) {
        const std::optional<richtext::Tag> tag = richtext::TagAt(_text, pos, _noParse);
        if (tag) Apply(*tag);
        return tag.has_value();
    }

    // A closing tag with nothing open is ignored.
    template <class T>
    static void PushOrPop(std::vector<T>& stack, bool closing, T value) {
        if (!closing) {
            stack.push_back(std::move(value));
        } else if (!stack.empty()) {
            stack.pop_back();
        }
    }

    void Apply(const richtext::Tag& tag) {
        Flush();
        if (tag.name == "noparse") {
            _noParse = !tag.closing;
        } else if (tag.name == "size") {
            // The value is worked out for a closing tag too, and then dropped.
            PushOrPop(_sizes, tag.closing, richtext::SizeFromTag(tag.value, _style.size, CurrentSize()));
        } else if (tag.name == "color" || tag.name == "#") {
            // An entry without a colour is pushed as well, so that its closing tag does not pop
            // the colour around it.
            PushOrPop(_colors, tag.closing, ColorFromTag(tag.value));
        } else if (tag.name == "b") {
            // Counted so that tags nest: in "<b><b>x</b>y</b>" the count is still 1 at y, which
            // stays bold.
            _bold += tag.closing ? -1 : 1;
        } else if (tag.name == "i") {
            _italic += tag.closing ? -1 : 1;
        } else if (tag.name == "uppercase" || tag.name == "allcaps") {
            // Not a stack: a closing tag goes back to the style's own case.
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
        // A tag's case beats the style's; with both style flags set, upper case wins.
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
        // The break is a run of its own, with the size in force at that point.
        _runs.push_back({{}, CurrentSize(), std::nullopt, false, false, true});
    }

    void Flush() {
        // Tags with nothing between them add no empty run.
        if (_pending.empty()) return;
        std::optional<Color> color = _colors.empty() ? std::nullopt : _colors.back();
        _runs.push_back(
            {std::move(_pending), CurrentSize(), color, _style.bold || _bold > 0, _style.italic || _italic > 0, false});
        // A moved-from string has no guaranteed content, so it is emptied before more is gathered.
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
    // 1 is upper case, -1 lower case, 0 the style's own.
    int _case = 0;
    bool _noParse = false;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& style) { return Parser(text, style).Run(); }

}  // namespace engine::sdl
