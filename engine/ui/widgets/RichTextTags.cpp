/*
 * Recognises one tag between "<" and ">" and turns size values into numbers. TagAt finds the
 * closing bracket and hands the body to ParseTag, which accepts it only if its name is in the
 * table. Nothing is kept between calls, so the caller carries the noparse state and the current
 * size.
 */
#include "engine/ui/widgets/RichTextTags.h"

#include "engine/text/InvariantText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine::richtext {

namespace {

constexpr auto KNOWN_TAGS = std::to_array<std::string_view>({
    "align",    "allcaps",  "alpha",     "b",           "br",          "color",         "cspace",    "font",
    "gradient", "i",        "indent",    "line-height", "line-indent", "link",          "lowercase", "margin",
    "mark",     "material", "mspace",    "nobr",        "noparse",     "page",          "pos",       "rotate",
    "s",        "size",     "smallcaps", "space",       "sprite",      "strikethrough", "style",     "sub",
    "sup",      "u",        "underline", "uppercase",   "voffset",     "width",
});

std::optional<Tag> ParseTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    if (!body.empty() && body.front() == '#') {
        tag.name = "#";
        tag.value = std::string(body);
        return tag;
    }
    const size_t end = body.find_first_of("= ");
    // The name ends at the first "=" or space; a value is read only when "=" follows the name
    // directly.
    for (const char c : body.substr(0, end)) tag.name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::find(KNOWN_TAGS.begin(), KNOWN_TAGS.end(), tag.name) == KNOWN_TAGS.end()) return std::nullopt;
    if (end != std::string_view::npos && body[end] == '=') {
        std::string_view value = body.substr(end + 1);
        // The length check keeps a lone quote from matching itself as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        tag.value = std::string(value);
    }
    return tag;
}

}  // namespace

std::optional<Tag> TagAt(std::string_view text, size_t& pos, bool noParse) {
    const size_t close = text.find('>', pos + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::optional<Tag> tag = ParseTag(text.substr(pos + 1, close - pos - 1));
    // `pos` is still untouched here, so a caller can emit "<" as an ordinary character.
    if (!tag || (noParse && !(tag->closing && tag->name == "noparse"))) return std::nullopt;
    pos = close + 1;
    return tag;
}

float SizeFromTag(std::string_view value, float base, float current) {
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    // The sign is noted before "+" is stripped, while "-" stays in the number, so one addition
    // serves both: at a current size of 30, "+6" gives 36 and "-6" gives 24.
    const bool relative = !value.empty() && (value.front() == '+' || value.front() == '-');
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    const std::optional<double> number = text::ParseDouble(value);
    if (!number) return current;
    const auto amount = static_cast<float>(*number);
    if (percent) return base * amount / 100.0f;
    return relative ? current + amount : amount;
}

}  // namespace engine::richtext
