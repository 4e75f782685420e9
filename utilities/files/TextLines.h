#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of a text: a line ends at "\r\n", "\n" or "\r", and a last line without a break counts (an
// empty text has none, a text ending in a break has no empty line after it).
//   TextLines::ForEachLine(text, [](std::string_view line) { ... });
//   std::vector<std::string> lines = TextLines::Split("a\r\nb\n");   // {"a", "b"}
namespace BraskEngine::TextLines {

template <class OnLine>
void ForEachLine(std::string_view text, const OnLine& onLine) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            onLine(text.substr(start));
            return;
        }
        onLine(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

std::vector<std::string> Split(std::string_view text);

}  // namespace BraskEngine::TextLines
