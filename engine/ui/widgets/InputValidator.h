#pragma once

#include <string>

namespace engine {

// A character filter an input field can hand its typing to: for each typed UTF-16 unit it changes the
// field's text and caret position (a UTF-16 index) as it sees fit, and answers the character.
class InputValidator {
public:
    virtual ~InputValidator() = default;
    virtual char16_t Validate(std::u16string& text, int& pos, char16_t ch) = 0;
};

}  // namespace engine
