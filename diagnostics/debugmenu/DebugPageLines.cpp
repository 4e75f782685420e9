/*
 * Joins labels and values into one text without a separator between them, so a label has to bring
 * its own colon or space.
 */
#include "diagnostics/debugmenu/DebugPageLines.h"

#include "framework/debugmenu/BraskDebugMenu.h"

namespace DebugPageLines {

std::string Lines(std::initializer_list<Line> lines) {
    std::string text;
    for (const auto& [label, value] : lines) {
        text += label;
        text += value;
        text += BraskDebugMenu::NEW_LINE;
    }
    return text;
}

std::string TruthText(bool value) { return value ? "True" : "False"; }

}  // namespace DebugPageLines
