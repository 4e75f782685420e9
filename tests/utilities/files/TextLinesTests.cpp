/*
 * Checks how text is split into lines, where "\n", "\r\n" and a lone "\r" each end one line.
 */
#include "utilities/files/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TextLines = BraskEngine::TextLines;

TEST(TextLinesTests, EveryLineBreakEndsALine) {
    // A break at the very end adds no empty line, while "\n\r" counts as two breaks with an empty
    // line between.
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"\n\n", {"", ""}},
        {"a\r", {"a"}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(TextLines::Split(c.text), c.lines) << c.text;
}
