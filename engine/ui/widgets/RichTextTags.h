#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The rich-text tags of the UI's texts, as both the headless metrics (TextLayout) and a back end that
// draws texts read them.
namespace engine::richtext {

struct Tag {
    bool closing = false;
    std::string name;   // lower case; "#" for a colour given as <#RRGGBB>
    std::string value;  // after "=", without quotes; the colour itself for "#"
};

// The known tag that starts at text[pos] ("<"), moving `pos` past its ">"; nothing (pos unmoved) for
// anything else between "<" and ">", which shows as written. Inside <noparse> only </noparse> is a tag.
std::optional<Tag> TagAt(std::string_view text, size_t& pos, bool noParse);

// The size a <size=..> tag sets: units, "N%" of the base size, or "+N"/"-N" relative to the current size;
// the current size for a value that is no number.
float SizeFromTag(std::string_view value, float base, float current);

}  // namespace engine::richtext
