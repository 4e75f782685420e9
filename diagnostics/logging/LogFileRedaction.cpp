/*
 * Cuts private payloads out of log messages and leaves their size in place. Redact runs two passes
 * over a message: the first cuts at the earliest payload marker, the second rewrites access-token
 * values in what is left. Both build a new string and leave the input alone, and the only lasting
 * effect is the filter installed during static initialization.
 */
#include "diagnostics/logging/LogFileRedaction.h"

#include "engine/core/Log.h"
#include "engine/text/Utf.h"

#include <algorithm>

namespace LogFileRedaction {

namespace {

std::string SizeText(std::string_view payload) {
    return "(" + std::to_string(engine::text::Utf16Length(payload)) + " characters)";
}

// Replaces everything after the first marker in `text`: a payload may run over several lines.
std::string RedactAfterMarkers(std::string_view text) {
    size_t best = std::string_view::npos;
    size_t bestLength = 0;
    for (const std::string_view marker : PAYLOAD_MARKERS) {
        const size_t found = text.find(marker);
        // The earliest marker wins, so nothing after it survives. A missing marker gives npos, the
        // largest size_t, so it can't be below best. On a tie the longer marker wins, which keeps
        // the whole marker readable when one is a prefix of another.
        if (found < best || (found == best && found != std::string_view::npos && marker.size() > bestLength)) {
            best = found;
            bestLength = marker.size();
        }
    }
    if (best == std::string_view::npos) return std::string(text);
    const size_t start = best + bestLength;
    std::string out(text.substr(0, start));
    // With nothing after the marker the text stays as it is, without a "(0 characters)".
    if (start < text.size()) out += SizeText(text.substr(start));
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
        // The quote before the name tells a JSON member from the bare word in running text.
        const bool quoted = member > 0 && text[member - 1] == '"';
        cursor = skip(cursor, "\\");
        if (quoted && cursor < text.size() && text[cursor] == '"') ++cursor;
        cursor = skip(cursor, " ");
        // Not a member: the text scanned so far is copied unchanged and the search goes on behind
        // it, so each round moves forward.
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
        // A message cut off inside the value has no closing quote, so the rest of the text counts
        // as the value.
        if (valueEnd == std::string_view::npos) valueEnd = text.size();
        // An escaped value ends with a backslash before its quote: that backslash stays.
        if (valueEnd > valueStart && text[valueEnd - 1] == '\\') --valueEnd;
        out.append(text.substr(position, valueStart - position));
        out += SizeText(text.substr(valueStart, valueEnd - valueStart));
        // Resumes at the closing quote or its backslash, which the next append copies. So \"abc\"
        // becomes \"(3 characters)\".
        position = valueEnd;
    }
    out.append(text.substr(position));
    return out;
}

}  // namespace

std::string Redact(std::string_view message) { return RedactAccessTokens(RedactAfterMarkers(message)); }

namespace {
const bool g_consoleFilterInstalled = (engine::Log::SetConsoleFilter(&Redact), true);
}  // namespace

}  // namespace LogFileRedaction
