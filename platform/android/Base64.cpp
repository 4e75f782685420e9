/*
 * Converts between bytes and padded Base64 text, three bytes to four characters at a time, both
 * directions sharing one alphabet. Encode takes any bytes. Decode is strict and gives none for the
 * whole text at the first mismatch, dropping the bytes it had gathered. Empty input gives an empty
 * result both ways, so none from Decode means a malformed text and not missing data.
 */
#include "platform/android/Base64.h"

#include <array>

namespace Kavenor::Base64 {

namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The index in the alphabet is the 6-bit value, so 'A' is 0 and '/' is 63. '=' gives -1 too, so
// Decode must deal with padding before it asks here.
int ValueOf(char c) {
    const size_t at = ALPHABET.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string Encode(std::span<const uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        // Missing bytes count as zero bits: the single byte 0x4D makes 0x4D0000, whose top two
        // groups are 19 and 16, and the text is "TQ==".
        const uint32_t chunk = (uint32_t{bytes[i]} << 16) | (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0u) |
                               (left > 2 ? uint32_t{bytes[i + 2]} : 0u);
        text += ALPHABET[(chunk >> 18) & 63];
        text += ALPHABET[(chunk >> 12) & 63];
        text += left > 1 ? ALPHABET[(chunk >> 6) & 63] : '=';
        text += left > 2 ? ALPHABET[chunk & 63] : '=';
    }
    return text;
}

std::optional<std::vector<uint8_t>> Decode(std::string_view text) {
    // Whole groups of four keep text[i + k] below in range.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        std::array<int, 4> values{};
        int padding = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            const bool last = i + 4 == text.size();
            // Padding counts only in the last two places of the final group; any other '=' falls
            // through and is refused.
            if (c == '=' && last && k >= 2) {
                values[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return std::nullopt;  // data after padding
            values[k] = ValueOf(c);
            if (values[k] < 0) return std::nullopt;
        }
        const uint32_t chunk = (static_cast<uint32_t>(values[0]) << 18) | (static_cast<uint32_t>(values[1]) << 12) |
                               (static_cast<uint32_t>(values[2]) << 6) | static_cast<uint32_t>(values[3]);
        bytes.push_back(static_cast<uint8_t>(chunk >> 16));
        if (padding < 2) bytes.push_back(static_cast<uint8_t>((chunk >> 8) & 0xff));
        if (padding < 1) bytes.push_back(static_cast<uint8_t>(chunk & 0xff));
    }
    return bytes;
}

}  // namespace Kavenor::Base64
