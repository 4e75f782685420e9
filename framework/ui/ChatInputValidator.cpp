/*
 * Inserts accepted characters into the text itself and advances the caret, leaving both untouched
 * for control characters.
 */
#include "framework/ui/ChatInputValidator.h"

#include <algorithm>

namespace BraskEngine {

char16_t ChatInputValidator::Validate(std::u16string& text, int& pos, char16_t ch) {
    if (IsControlCharacter(ch)) return ch;
    // A caret outside the text is brought to its nearest end, since insert throws for a position
    // past the end.
    const int caret = std::clamp(pos, 0, static_cast<int>(text.size()));
    text.insert(static_cast<size_t>(caret), 1, ch);
    pos = caret + 1;
    return ch;
}

}  // namespace BraskEngine
