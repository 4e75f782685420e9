#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace BraskEngine {

// Keeps keys and values of a separator text readable whatever they hold. A text that holds none of the
// separators in use, no "%" and no line break, and that is not exactly the null text, is written byte
// for byte; any other is written with each byte of those characters as "%XX" (upper-case hexadecimal),
// and a text equal to the null text with its first byte so, so that it is not read back as null.
// Reading turns every "%XX" back into its byte; a "%" not followed by two hexadecimal digits stays as
// it is. An empty null text cannot be told from an empty value: both read back as null.
//   SeparatorEscaping escaping({";", ":"});
//   escaping.Append(text, "a;b");              // "a%3Bb"
//   SeparatorEscaping::Unescape("a%3Bb");      // "a;b"
class SeparatorEscaping {
public:
    static constexpr size_t MAX_SEPARATORS = 4;

    // The UTF-8 texts of the separators in use; empty ones are ignored, at most MAX_SEPARATORS.
    SeparatorEscaping(std::initializer_list<std::string_view> separators);

    // Appends the written form of `text` to `out`; `nullText` is the text that stands for a null value
    // (none for a key, or when null values are not written).
    void Append(std::string& out, std::string_view text, const std::optional<std::string>& nullText = {}) const;

    static std::string Unescape(std::string_view text);

private:
    // The length of the reserved sequence that starts at `position`, or 0.
    size_t ReservedLengthAt(std::string_view text, size_t position) const;

    std::array<std::string, MAX_SEPARATORS> _separators;
    size_t _count = 0;
    // The bytes that may begin a reserved sequence.
    std::array<bool, 256> _mayBegin{};
};

}  // namespace BraskEngine
