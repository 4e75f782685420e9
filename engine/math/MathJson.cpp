/*
 * Converts the math types to and from JSON, mostly as flat number arrays in component order. The
 * array readers share ReadNumbers, which checks the shape and the element types before the target
 * is assigned, so a failed read leaves the target as it was. Bounds and AnimationCurve build on
 * the Vector3 and Keyframe converters, whose exceptions pass through to the caller.
 */
#include "engine/math/MathJson.h"

#include "engine/core/CheckedNumber.h"
#include "engine/math/ColorHex.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// An array of exactly N numbers, as finite floats.
template <size_t N>
std::array<float, N> ReadNumbers(const json& j, const char* typeName) {
    // The size must match exactly: a longer array is refused rather than cut short, and a shorter
    // one is not padded with zeros.
    if (!j.is_array() || j.size() != N) {
        throw json::type_error::create(
            302, std::string(typeName) + " must be an array of " + std::to_string(N) + " numbers", &j);
    }
    std::array<float, N> numbers{};
    for (size_t i = 0; i < N; ++i) {
        // is_number accepts integers as well as floats, so 1 passes this test just as 1.0 does.
        if (!j[i].is_number()) {
            throw json::type_error::create(
                302, std::string(typeName) + " component " + std::to_string(i) + " must be a number", &j[i]);
        }
        numbers[i] = ReadCheckedNumber<float>(j[i]);
    }
    return numbers;
}

}  // namespace

void to_json(json& j, const Vector2& v) { j = json::array({v.x, v.y}); }
void from_json(const json& j, Vector2& v) {
    const auto n = ReadNumbers<2>(j, "Vector2");
    v = {n[0], n[1]};
}

void to_json(json& j, const Vector3& v) { j = json::array({v.x, v.y, v.z}); }
void from_json(const json& j, Vector3& v) {
    const auto n = ReadNumbers<3>(j, "Vector3");
    v = {n[0], n[1], n[2]};
}

void to_json(json& j, const Vector4& v) { j = json::array({v.x, v.y, v.z, v.w}); }
void from_json(const json& j, Vector4& v) {
    const auto n = ReadNumbers<4>(j, "Vector4");
    v = {n[0], n[1], n[2], n[3]};
}

void to_json(json& j, const Quaternion& q) { j = json::array({q.x, q.y, q.z, q.w}); }
void from_json(const json& j, Quaternion& q) {
    if (j.is_object()) {
        // This form is for reading: to_json writes components, so a rotation given in degrees is
        // saved as [x, y, z, w]. A missing "euler" key makes at() throw out_of_range.
        q = Quaternion::Euler(j.at("euler").get<Vector3>());
        return;
    }
    const auto n = ReadNumbers<4>(j, "Quaternion");
    // The components are stored as read, without normalising.
    q = {n[0], n[1], n[2], n[3]};
}

void to_json(json& j, const Rect& r) { j = json::array({r.x, r.y, r.width, r.height}); }
void from_json(const json& j, Rect& r) {
    const auto n = ReadNumbers<4>(j, "Rect");
    r = {n[0], n[1], n[2], n[3]};
}

void to_json(json& j, const Color& c) { j = json::array({c.r, c.g, c.b, c.a}); }
void from_json(const json& j, Color& c) {
    if (j.is_string()) {
        const std::optional<Color> parsed = ParseHexColor(j.get_ref<const std::string&>());
        if (!parsed) throw json::type_error::create(302, "Color text must be \"#RRGGBB\" or \"#RRGGBBAA\"", &j);
        c = *parsed;
        return;
    }
    // No clamping to [0, 1] happens here, unlike hex text, whose bytes cannot leave that range.
    const auto n = ReadNumbers<4>(j, "Color");
    c = {n[0], n[1], n[2], n[3]};
}

// The JSON holds the full size while the struct exposes extents, hence Size() here and
// FromCenterAndSize when reading.
void to_json(json& j, const Bounds& b) { j = json{{"center", b.center}, {"size", b.Size()}}; }
void from_json(const json& j, Bounds& b) {
    b = Bounds::FromCenterAndSize(j.at("center").get<Vector3>(), j.at("size").get<Vector3>());
}

void to_json(json& j, const Keyframe& k) { j = json::array({k.time, k.value, k.inTangent, k.outTangent}); }
void from_json(const json& j, Keyframe& k) {
    const auto n = ReadNumbers<4>(j, "Keyframe");
    k = {n[0], n[1], n[2], n[3]};
}

void to_json(json& j, const AnimationCurve& curve) { j = json{{"keys", curve.Keys()}}; }
void from_json(const json& j, AnimationCurve& curve) {
    curve = AnimationCurve(j.at("keys").get<std::vector<Keyframe>>());
}

}  // namespace engine
