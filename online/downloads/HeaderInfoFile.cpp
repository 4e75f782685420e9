/*
 * Writes response headers as quoted name and value pairs and reads them back. Parsing looks only
 * for quotes: ReadQuoted unescapes one text and moves the position past it, and Parse takes the
 * texts in turn as name and value.
 */
#include "online/downloads/HeaderInfoFile.h"

#include <algorithm>
#include <optional>

namespace BraskEngine {

namespace {

constexpr char QUOTE = '"';
constexpr char ESCAPE = '\\';

void AppendQuoted(std::string& text, std::string_view value) {
    text += QUOTE;
    for (const char c : value) {
        if (c == QUOTE || c == ESCAPE) text += ESCAPE;
        text += c;
    }
    text += QUOTE;
}

// The quoted text that starts after the opening quote at `at`, unescaped; `at` moves past its closing
// quote. None when the text ends first.
std::optional<std::string> ReadQuoted(std::string_view text, size_t& at) {
    std::string value;
    for (size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == QUOTE) {
            at = i + 1;
            return value;
        }
        // Only a backslash before a quote or another backslash is dropped; a backslash followed by
        // n keeps both characters. The length test comes first so that a backslash at the very end
        // is not read past.
        if (c == ESCAPE && i + 1 < text.size() && (text[i + 1] == QUOTE || text[i + 1] == ESCAPE)) ++i;
        value += text[i];
    }
    return std::nullopt;
}

}  // namespace

std::string HeaderInfoFile::Format(const HeaderTable& headers) {
    std::string text = "{";
    for (size_t i = 0; i < headers.size(); ++i) {
        text += i == 0 ? "\r\n\t" : ",\r\n\t";
        AppendQuoted(text, headers[i].first);
        text += ':';
        AppendQuoted(text, headers[i].second);
    }
    return text + "\r\n}";
}

HeaderInfoFile::HeaderTable HeaderInfoFile::Parse(std::string_view text) {
    HeaderTable headers;
    std::optional<std::string> pendingName;
    for (size_t at = text.find(QUOTE); at != std::string_view::npos; at = text.find(QUOTE, at)) {
        std::optional<std::string> quoted = ReadQuoted(text, at);
        if (!quoted) break;
        if (!pendingName) {
            if (!quoted->empty()) pendingName = std::move(quoted);
            continue;
        }
        const bool known = std::any_of(headers.begin(), headers.end(),
                                       [&](const auto& header) { return header.first == *pendingName; });
        // Moving out of pendingName leaves the optional filled, so the reset below is what makes
        // the next text count as a name, also after a duplicate.
        if (!known) headers.emplace_back(std::move(*pendingName), std::move(*quoted));
        pendingName.reset();
    }
    return headers;
}

}  // namespace BraskEngine
