#pragma once

#include "utilities/json/JsonTextToken.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine {

// Pull tokenizer over a JSON text. Besides standard JSON it accepts "//" and "/* */" comments and
// texts in single quotes. A top-level value must be an object or an array; after one complete
// top-level value it goes on with the next, and it reports the end only when the input is used up.
//
// Numbers: a text with ".", "e" or "E" is a Double; otherwise an Int when it fits 32 bits, a Long when
// it fits 64 bits, else a Double. Escapes (also "\u" with four hex digits, surrogate pairs joined) are
// decoded into UTF-8; a lone surrogate becomes U+FFFD.
//
// Malformed input throws JsonException. The text must outlive the reader.
class JsonTextReader {
public:
    // Deeper nesting than this is refused, so that no input can exhaust the stack of the recursive
    // tree builder and tree walkers.
    static constexpr size_t MAX_DEPTH = 512;

    explicit JsonTextReader(std::string_view text) : _text(text) {}

    // Moves to the next token; false (token None) once the input is used up.
    bool Read();

    JsonTextToken Token() const { return _token; }
    bool EndOfInput() const { return _endOfInput; }

    // The value of the current token: the text of PropertyName and String tokens (valid until the
    // next Read), the number of Int, Long and Double tokens, the value of a Boolean.
    std::string_view StringValue() const { return _stringValue; }
    // Whether StringValue views the input text itself (a text without escapes), so that it stays
    // valid for as long as the text does.
    bool StringValueInInput() const { return !_stringEscaped; }
    int32_t IntValue() const { return static_cast<int32_t>(_integer); }
    int64_t LongValue() const { return _integer; }
    double DoubleValue() const { return _double; }
    bool BooleanValue() const { return _boolean; }

    // The reading position, 1-based.
    size_t Line() const;
    size_t Column() const;

private:
    enum class Expect : uint8_t { NameOrEnd, Name, ValueOrEnd, Value, CommaOrEnd };

    [[noreturn]] void Fail(const char* fault) const;
    void SkipWhitespace() {
        if (_pos < _text.size() && static_cast<unsigned char>(_text[_pos]) > ' ' && _text[_pos] != '/') return;
        SkipWhitespaceAndComments();
    }
    void SkipWhitespaceAndComments();
    bool Open(char bracket, JsonTextToken token);
    bool Close(char bracket);
    void ReadPropertyName(char quote);
    void ReadValue(char c);
    void ReadString(char quote);
    void ReadEscape();
    uint32_t ReadHexUnit();
    void ReadNumber();
    void ReadLiteral(std::string_view literal, JsonTextToken token, bool value);

    std::string_view _text;
    size_t _pos = 0;
    std::vector<char> _open;
    Expect _expect = Expect::Value;
    JsonTextToken _token = JsonTextToken::None;
    bool _endOfInput = false;
    std::string_view _stringValue;
    bool _stringEscaped = false;
    std::string _unescaped;  // the decoded text of a string with escapes
    int64_t _integer = 0;
    double _double = 0.0;
    bool _boolean = false;
};

}  // namespace BraskEngine
