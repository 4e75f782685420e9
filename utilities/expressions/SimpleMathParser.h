#pragma once

#include "engine/core/Delegate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The scanner of the infix expression language: numbers, the operators + - * / ^ (and "-" as a prefix),
// parentheses, function calls name(...), variables and "," argument separators, reported in text order
// through callbacks. Texts with a space first lose every run of white space ("2 3" reads as 23); texts
// without one keep their tabs and line breaks, which fit nowhere. Any character that fits nowhere ends
// the scan with failure ("%" included: it is no operator of the language).
//   SimpleMathParser::ParseExpression("2x", ..., EParseOptions::ALGEBRA);  // 2, "*", x
namespace BraskEngine::SimpleMathParser {

// Flags: IMPLICIT_MULTIPLICATION reads "2x" and "x(2)" as products; SINGLE_LETTER_VARIABLES makes every
// name that is no function call one letter long ("xy" is x then y); ALGEBRA is both, PROGRAM neither.
enum class EParseOptions : int32_t {
    NONE = 0,
    IMPLICIT_MULTIPLICATION = 1,
    SINGLE_LETTER_VARIABLES = 2,
    ALGEBRA = 3,
    PROGRAM = 0,
};

constexpr bool HasOption(EParseOptions options, EParseOptions flag) {
    return (static_cast<int32_t>(options) & static_cast<int32_t>(flag)) != 0;
}

using DNumber = engine::Delegate<void(const std::string& text, float value)>;
// arity 0: infix; -1: prefix.
using DOperator = engine::Delegate<void(const std::string& text, int arity)>;
// The function's name, or nothing for a plain "(".
using DOpenParenthesis = engine::Delegate<void(const std::optional<std::string>& functionName)>;
using DCloseParenthesis = engine::Delegate<void()>;
using DVariable = engine::Delegate<void(const std::string& name)>;
using DSeparator = engine::Delegate<void()>;
using DEnd = engine::Delegate<void(int endIndex)>;

// A number at `start`: an optional "-", then digits with at most one "." and at least one digit.
// length is the characters it takes, value the number (infinite beyond the float range).
bool IsNumber(std::string_view str, int start, int& length, float& value);
// Expecting an infix operator: one of + - * / ^ (arity 0); expecting an operand: "-" (arity -1).
bool IsOperator(std::string_view str, int start, bool isExpectingInfixOrPostfix, int& length, int& arity);
// A name at `start`: an ASCII letter (or "_" without SINGLE_LETTER_VARIABLES), then letters, digits and
// "_"; isFunction when "(" follows it. With SINGLE_LETTER_VARIABLES a longer name that is no function call
// is cut to its first letter, and a one-letter name before "(" is a variable when products are implicit.
bool IsName(std::string_view str, int start, int& length, std::string& name, bool& isFunction, EParseOptions options);

// Scans expr, calling the callbacks in text order; true when the whole text was consumed, false at the
// first character that fits nowhere. onEnd gets the index (in the text without its white space) where
// scanning stopped. Parentheses are not balanced here and a text may end after an operator. Callbacks
// left empty are skipped.
bool ParseExpression(std::string_view expr, const DNumber& onNumber, const DOperator& onOperator,
                     const DOpenParenthesis& onOpenParenthesis, const DCloseParenthesis& onCloseParenthesis,
                     const DVariable& onVariable, const DSeparator& onSeparator, const DEnd& onEnd,
                     EParseOptions parseOptions);

}  // namespace BraskEngine::SimpleMathParser
