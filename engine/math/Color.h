/*
 * Provides a plain four-channel colour value with arithmetic, interpolation and named constants.
 * The operators treat alpha like the other channels, and only the interpolation factor of Lerp is
 * clamped, so results may leave 0..1.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

// A colour as four float channels, nominally 0..1 (red, green, blue, alpha). Equality compares the
// channels as a Vector4 (approximately).
//   Color::Lerp(Color::BLACK, Color::WHITE, 0.5f) == Color{0.5f, 0.5f, 0.5f, 1.0f}
struct Color {
    // Brace lists fill the fields in this order, so reordering them would change the meaning of
    // each such colour. A default colour is fully transparent and has the values of CLEAR, not
    // BLACK.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Only declared here, since the type is still incomplete inside its own body; the values
    // follow the struct.
    static const Color WHITE;
    static const Color BLACK;
    static const Color CLEAR;
    static const Color RED;
    static const Color GREEN;
    static const Color BLUE;
    static const Color YELLOW;
    static const Color CYAN;
    static const Color MAGENTA;
    static const Color GRAY;

    static constexpr Color FromVector4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
    explicit constexpr operator Vector4() const { return {r, g, b, a}; }

    // Channel-wise interpolation with t clamped to [0, 1].
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }
    // With t = 1.5, BLACK to WHITE gives 0 + 1 * 1.5 = 1.5 in red, green and blue, while alpha
    // stays 1 + 0 * 1.5 = 1.
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) { return from + (to - from) * t; }

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Channel-wise product (tinting).
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Alpha is scaled too: WHITE * 0.5f has alpha 0.5, so it is not the opaque GRAY.
    friend constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    friend constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
    friend bool operator==(const Color& x, const Color& y) {
        return static_cast<Vector4>(x) == static_cast<Vector4>(y);
    }
};

inline constexpr Color Color::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::CLEAR{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::RED{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::GREEN{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::BLUE{0.0f, 0.0f, 1.0f, 1.0f};
// Not full red plus full green; code that needs those must spell out {1, 1, 0, 1}.
inline constexpr Color Color::YELLOW{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color Color::CYAN{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::MAGENTA{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::GRAY{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace engine
