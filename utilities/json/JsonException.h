#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace BraskEngine {

// A JSON text that cannot be read: malformed text, a top-level value that is not an object or an
// array, text ending inside a value, or nesting deeper than the reader accepts. The message names the
// fault and its line and column, never the text itself.
class JsonException : public std::runtime_error {
public:
    JsonException(const std::string& fault, size_t line, size_t column)
        : std::runtime_error(fault + " at line " + std::to_string(line) + ", column " + std::to_string(column)) {}
};

}  // namespace BraskEngine
