#include "diagnostics/logging/LogFileRedaction.h"

#include "engine/text/Utf.h"

#include <algorithm>

namespace LogFileRedaction {

namespace {

std::string SizeText(std::string_view payload) {
    return "(" + std::to_string(engine::text::Utf16Length(payload)) + " characters)";
}

// Replaces the rest of the line after each marker in `text`.
std::string RedactAfterMarkers(std::string_view text) {
    std::string out;
    size_t position = 0;
    while (position < text.size()) {
        size_t best = std::string_view::npos;
        size_t bestLength = 0;
        for (const std::string_view marker : PAYLOAD_MARKERS) {
            const size_t found = text.find(marker, position);
            if (found < best) {
                best = found;
                bestLength = marker.size();
            }
        }
        if (best == std::string_view::npos) break;
        const size_t start = best + bestLength;
        const size_t lineEnd = text.find_first_of("\r\n", start);
        const size_t end = lineEnd == std::string_view::npos ? text.size() : lineEnd;
        out.append(text.substr(position, start - position));
        if (end > start) out += SizeText(text.substr(start, end - start));
        position = end;
    }
    out.append(text.substr(std::min(position, text.size())));
    return out;
}

// Replaces the string value of every access-token member, also inside an escaped JSON text
// ({\"kavenorAccessToken\":\"...\"}).
std::string RedactAccessTokens(std::string_view text) {
    std::string out;
    size_t position = 0;
    const auto skip = [&text](size_t cursor, std::string_view characters) {
        while (cursor < text.size() && characters.find(text[cursor]) != std::string_view::npos) ++cursor;
        return cursor;
    };
    while (true) {
        const size_t member = text.find(ACCESS_TOKEN_MEMBER, position);
        if (member == std::string_view::npos) break;
        size_t cursor = member + ACCESS_TOKEN_MEMBER.size();
        const bool quoted = member > 0 && text[member - 1] == '"';
        cursor = skip(cursor, "\\");
        if (quoted && cursor < text.size() && text[cursor] == '"') ++cursor;
        cursor = skip(cursor, " ");
        if (!quoted || cursor >= text.size() || text[cursor] != ':') {
            out.append(text.substr(position, cursor - position));
            position = cursor;
            continue;
        }
        cursor = skip(cursor + 1, " \\");
        if (cursor >= text.size() || text[cursor] != '"') {
            out.append(text.substr(position, cursor - position));
            position = cursor;
            continue;
        }
        const size_t valueStart = cursor + 1;
        size_t valueEnd = text.find('"', valueStart);
        if (valueEnd == std::string_view::npos) valueEnd = text.size();
        // An escaped value ends with a backslash before its quote: that backslash stays.
        if (valueEnd > valueStart && text[valueEnd - 1] == '\\') --valueEnd;
        out.append(text.substr(position, valueStart - position));
        out += SizeText(text.substr(valueStart, valueEnd - valueStart));
        position = valueEnd;
    }
    out.append(text.substr(position));
    return out;
}

}  // namespace

std::string Redact(std::string_view message) { return RedactAccessTokens(RedactAfterMarkers(message)); }

}  // namespace LogFileRedaction
