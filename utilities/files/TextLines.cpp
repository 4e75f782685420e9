/*
 * Collects a text's lines into owned strings, so the result can outlive the text.
 */
#include "utilities/files/TextLines.h"

namespace BraskEngine::TextLines {

std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

}  // namespace BraskEngine::TextLines
