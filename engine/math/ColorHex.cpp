/*
 * Converts colours to and from hexadecimal digits, with Color32 as the middle step both ways, so
 * the text carries 8 bits per channel. Writing quantises the channels and appends two digits for
 * each; parsing gathers bytes and divides them back into floats.
 */
#include "engine/math/ColorHex.h"

#include "engine/math/Color32.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

void AppendByte(std::string& text, uint8_t value) {
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    text += DIGITS[value >> 4];
    text += DIGITS[value & 0x0F];
}

std::optional<uint8_t> DigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
    return std::nullopt;
}

}  // namespace

std::string ToHexRGB(const Color& color) {
    const Color32 bytes = Color32::FromColor(color);
    std::string text;
    for (const uint8_t channel : {bytes.r, bytes.g, bytes.b}) AppendByte(text, channel);
    return text;
}

std::string ToHexRGBA(const Color& color) {
    std::string text = ToHexRGB(color);
    AppendByte(text, Color32::FromColor(color).a);
    return text;
}

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 255: six-digit text fills just the first three entries and so comes out
    // opaque.
    std::array<uint8_t, 4> channels{0, 0, 0, 255};
    // The length is 6 or 8 by now, so text[i + 1] stays in range.
    for (size_t i = 0; i < text.size(); i += 2) {
        const std::optional<uint8_t> high = DigitValue(text[i]);
        const std::optional<uint8_t> low = DigitValue(text[i + 1]);
        if (!high || !low) return std::nullopt;
        // "80" gives 8 << 4 | 0 = 128.
        channels[i / 2] = static_cast<uint8_t>(*high << 4 | *low);
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]}.ToColor();
}

}  // namespace engine
