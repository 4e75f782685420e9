/*
 * Decides whether a text may serve as an XML name by splitting it at its first colon and testing
 * each side byte by byte, without decoding UTF-8.
 */
#include "utilities/xml/XmlNames.h"

#include "engine/core/Errors.h"

#include <string>

namespace BraskEngine::XmlNames {

namespace {

// Bytes of a multi-byte UTF-8 character count as name characters.
bool IsNameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }

bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// An empty part is refused, which rules out ":a" and "a:" as well as the empty name.
bool IsValidPart(std::string_view part) {
    if (part.empty() || !IsNameStart(static_cast<unsigned char>(part.front()))) return false;
    for (const char c : part) {
        if (!IsNameChar(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

bool IsValidName(std::string_view name) {
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos) return IsValidPart(name);
    // Only the first colon splits. In "a:b:c" the second part is "b:c", which fails because a
    // colon is no name character.
    return IsValidPart(name.substr(0, colon)) && IsValidPart(name.substr(colon + 1));
}

void CheckName(std::string_view name) {
    if (!IsValidName(name)) throw engine::ArgumentError("[XmlNames] Invalid XML name: '" + std::string(name) + "'");
}

}  // namespace BraskEngine::XmlNames
