/*
 * Splits an expression text into numbers, names, operators and brackets in a single left-to-right
 * pass and reports each through a callback. ParseExpression switches between two states, expecting
 * an operand or expecting what may follow one, and this decides how a "-" or "(" is read.
 * IsNumber, IsOperator and IsName only look at the text from a given index and answer with a
 * length; ParseExpression alone moves the position. Nesting is not tracked, so matching
 * parentheses is left to the receiver of the events.
 */
#include "utilities/expressions/SimpleMathParser.h"

#include "engine/text/Utf.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace BraskEngine::SimpleMathParser {

namespace {

// The characters of the pattern "\s+" of the standard regular expressions: ASCII white space, U+0085
// and the Unicode space, line and paragraph separators.
bool IsWhitespace(char32_t c) {
    switch (c) {
        case U'\t':
        case U'\n':
        case U'\v':
        case U'\f':
        case U'\r':
        case U' ':
        case U'\u0085':
        case U'\u00A0':
        case U'\u1680':
        case U'\u2028':
        case U'\u2029':
        case U'\u202F':
        case U'\u205F':
        case U'\u3000': return true;
        // The range ends before U+200B, so a zero-width space is kept and later stops the scan.
        default: return c >= U'\u2000' && c <= U'\u200A';
    }
}

// The text without its runs of white space (_sMatchWhitespace); bytes that are not well-formed UTF-8
// stay as they are.
std::string RemoveWhitespace(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        // DecodeUtf8 moves pos past the character it reads, and the loop depends on that to end.
        const char32_t c = engine::text::DecodeUtf8(text, pos);
        if (!IsWhitespace(c)) kept.append(text.substr(start, pos - start));
    }
    return kept;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameCharacter(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
bool IsInfixOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }

// The '\0' for an index outside the text is no digit, letter or operator, so the scanning loops
// stop at the end of the text without a bounds check of their own.
char At(std::string_view str, int index) {
    return index >= 0 && static_cast<size_t>(index) < str.size() ? str[static_cast<size_t>(index)] : '\0';
}

// The number text ("-", digits and at most one point) as the nearest float; beyond the float range the
// infinity of its sign, below it zero.
float ParseNumberText(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    // from_chars leaves value untouched when the number is out of range and does not say on which
    // side, so the text has to decide.
    if (error != std::errc::result_out_of_range) return value;
    const bool negative = text.front() == '-';
    // Skips the sign and leading zeros. A number too small for a float has a zero integer part, so
    // the point comes next; a digit there means too large. A 1 followed by forty zeros gives
    // infinity, and "-0." with sixty zeros and a 1 gives negative zero.
    const size_t firstSignificant = text.find_first_not_of("-0");
    const bool large = firstSignificant != std::string_view::npos && text[firstSignificant] != '.';
    const float magnitude = large ? std::numeric_limits<float>::infinity() : 0.0f;
    return negative ? -magnitude : magnitude;
}

// Calls a callback the caller gave; an empty one is skipped.
template <class Callback, class... Args>
void Report(const Callback& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace

bool IsNumber(std::string_view str, int start, int& length, float& value) {
    length = 0;
    value = 0.0f;
    int i = start;
    // ParseExpression tries infix operators first after an operand, so the "-" of "3-1" does not
    // get here and the text is a subtraction.
    if (At(str, i) == '-') ++i;
    int digits = 0;
    bool point = false;
    for (;; ++i) {
        const char c = At(str, i);
        if (IsDigit(c)) {
            ++digits;
        } else if (c == '.' && !point) {
            // A second point ends the number: "1.2.3" yields "1.2", and ".3" is then read as a
            // factor if products are implicit or else stops the scan.
            point = true;
        } else {
            break;
        }
    }
    // A lone "-" or "." is no number. Refusing "-" lets ParseExpression take it as the prefix
    // operator in "-x".
    if (digits == 0) return false;
    length = i - start;
    value = ParseNumberText(str.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
    return true;
}

bool IsOperator(std::string_view str, int start, bool isExpectingInfixOrPostfix, int& length, int& arity) {
    length = 0;
    arity = 0;
    const char c = At(str, start);
    if (isExpectingInfixOrPostfix ? IsInfixOperator(c) : c == '-') {
        length = 1;
        arity = isExpectingInfixOrPostfix ? 0 : -1;
        return true;
    }
    return false;
}

bool IsName(std::string_view str, int start, int& length, std::string& name, bool& isFunction, EParseOptions options) {
    length = 0;
    name.clear();
    isFunction = false;
    const bool singleLetters = HasOption(options, EParseOptions::SINGLE_LETTER_VARIABLES);
    const char first = At(str, start);
    if (!IsLetter(first) && (singleLetters || first != '_')) return false;
    int end = start + 1;
    while (IsNameCharacter(At(str, end))) ++end;
    length = end - start;
    // Looks at the character after the whole run of name characters, so "xsin(x)" calls a function
    // xsin even with single-letter variables.
    isFunction = At(str, end) == '(';
    if (singleLetters) {
        if (length == 1 && isFunction && HasOption(options, EParseOptions::IMPLICIT_MULTIPLICATION)) {
            isFunction = false;
        } else if (length > 1 && !isFunction) {
            // The scan resumes right after the first letter, so under ALGEBRA "x2" is x, "*", 2.
            // Without implicit products the leftover characters stop the scan.
            length = 1;
        }
    }
    name = std::string(str.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
    return true;
}

bool ParseExpression(std::string_view expr, const DNumber& onNumber, const DOperator& onOperator,
                     const DOpenParenthesis& onOpenParenthesis, const DCloseParenthesis& onCloseParenthesis,
                     const DVariable& onVariable, const DSeparator& onSeparator, const DEnd& onEnd,
                     EParseOptions parseOptions) {
    const std::string text = expr.find(' ') != std::string_view::npos ? RemoveWhitespace(expr) : std::string(expr);
    // Positions and lengths are int throughout, so a longer text is refused before the cast below
    // could lose its size.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Report(onEnd, 0);
        return false;
    }
    const int size = static_cast<int>(text.size());
    const bool implicitProducts = HasOption(parseOptions, EParseOptions::IMPLICIT_MULTIPLICATION);
    int pos = 0;
    // True at the start and after an operator, a comma or an opening parenthesis; false once a
    // number, a variable or a closing parenthesis has completed an operand.
    bool expectingOperand = true;
    int length = 0;
    float value = 0.0f;
    int arity = 0;
    std::string name;
    bool isFunction = false;
    while (pos < size) {
        const char c = text[static_cast<size_t>(pos)];
        if (expectingOperand) {
            // Tried before the prefix operator so that "-" joins the digits after it: "2--3" is 2,
            // infix "-", -3.
            if (IsNumber(text, pos, length, value)) {
                Report(onNumber, text.substr(static_cast<size_t>(pos), static_cast<size_t>(length)), value);
                expectingOperand = false;
                pos += length;
            } else if (IsName(text, pos, length, name, isFunction, parseOptions)) {
                if (isFunction) {
                    Report(onOpenParenthesis, name);
                    // The extra 1 skips the "(". An operand is still expected, so a call without
                    // arguments, "f()", stops at its ")".
                    pos += length + 1;
                } else {
                    Report(onVariable, name);
                    expectingOperand = false;
                    pos += length;
                }
            } else if (c == '(') {
                Report(onOpenParenthesis, std::nullopt);
                ++pos;
            } else if (IsOperator(text, pos, false, length, arity)) {
                // Still expecting an operand afterwards, so prefixes may repeat: "--x" reports two
                // of them.
                Report(onOperator, std::string(1, c), arity);
                pos += length;
            } else {
                break;
            }
        } else if (IsOperator(text, pos, true, length, arity)) {
            Report(onOperator, std::string(1, c), arity);
            expectingOperand = true;
            pos += length;
        } else if (c == ')') {
            Report(onCloseParenthesis);
            ++pos;
        } else if (c == ',') {
            Report(onSeparator);
            expectingOperand = true;
            ++pos;
        } else if (implicitProducts && (c == '(' || IsNumber(text, pos, length, value) ||
                                        IsName(text, pos, length, name, isFunction, parseOptions))) {
            // Reports the missing "*" without moving pos; the next round reads the same character
            // again as an operand. "(1)(2)" thus reports a "*" between the two groups.
            Report(onOperator, "*", 0);
            expectingOperand = true;
        } else {
            break;
        }
    }
    Report(onEnd, pos);
    return pos >= size;
}

}  // namespace BraskEngine::SimpleMathParser
