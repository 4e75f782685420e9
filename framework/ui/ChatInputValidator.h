#pragma once

#include "engine/ui/widgets/InputValidator.h"

#include <string>

namespace BraskEngine {

// The character filter of a chat input field: any character a player can type in any of the game's
// languages is inserted at the caret (each half of a pair of UTF-16 units on its own, as the field hands
// them over), and the caret moves past it; control characters (U+0000 to U+001F and U+007F to U+009F)
// are refused. It answers the character in both cases.
//   field->SetInputValidator(std::make_shared<ChatInputValidator>());
class ChatInputValidator final : public engine::InputValidator {
public:
    char16_t Validate(std::u16string& text, int& pos, char16_t ch) override;

    static bool IsControlCharacter(char16_t ch) { return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F); }
};

}  // namespace BraskEngine
