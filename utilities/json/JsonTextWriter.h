#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine {

// Streaming JSON writer into its own text buffer.
//
// Compact form: no white space. Pretty form: every member and element on a new line, indented by one
// tab per open container, " : " after a property name, closing brackets on their own line.
// Texts escape \b \t \n \f \r, '"' and '\\'; space to '~' stay as they are; every other UTF-16 code unit
// is written as \uXXXX (upper-case hex). Doubles use the general 15-digit form with ".0" appended when
// it has neither "." nor "E"; a double that is not finite is written as null, with a warning.
//
// With validation on (the default) calls that break the structure throw engine::InvalidOperationError:
// a second top-level value, a value in an object without a property name, a property name outside
// an object or right after another one, closing a container that is not the innermost open one.
class JsonTextWriter {
public:
    const std::string& Text() const { return _text; }
    std::string TakeText();

    bool IsValidating() const { return _validate; }
    void SetValidate(bool validate) { _validate = validate; }
    bool IsPrettyPrinting() const { return _prettyPrint; }
    void SetPrettyPrint(bool prettyPrint) { _prettyPrint = prettyPrint; }

    void WriteObjectStart();
    void WriteObjectEnd();
    void WriteArrayStart();
    void WriteArrayEnd();
    void WritePropertyName(std::string_view name);

    void Write(bool value);
    void Write(int32_t value);
    void Write(int64_t value);
    void Write(uint64_t value);
    void Write(double value);
    void Write(std::string_view value);
    // A null text is written as null.
    void Write(const char* value);
    void WriteNull();

private:
    struct Container {
        bool isObject = false;
        bool hasItems = false;
        bool afterPropertyName = false;
    };

    template <class Integer>
    void WriteInteger(Integer value);
    void BeginValue(bool isContainer);
    void EndValue();
    void StartContainer(bool isObject, char bracket);
    void EndContainer(bool isObject, char bracket);
    void NewLine(size_t depth);
    void WriteQuoted(std::string_view text);
    void Refuse(std::string_view what) const;

    std::string _text;
    std::vector<Container> _open;
    bool _topLevelWritten = false;
    bool _validate = true;
    bool _prettyPrint = false;
};

}  // namespace BraskEngine
