/*
 * Free helper functions for engine objects: destroying them, naming them by their path, applying a
 * transform's local values, measuring a rectangle on screen and turning text or colours into
 * markup. They keep no state of their own, and most are independent of each other; the overloads
 * for Ref and Component delegate to the GameObject versions, and ToRGBHash builds on the two
 * private number helpers.
 */
#include "utilities/extensions/EngineObjectExtensions.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace BraskEngine::Extensions {

namespace {

// The float to 32-bit integer conversion of the platform: toward zero, and the smallest integer for a value
// it cannot hold.
int32_t TruncateToInt32(float value) {
    // The range test must precede the cast, since converting a float that does not fit is
    // undefined in C++. The upper bound is exactly 2^31, the first value too large, while -2^31
    // itself still fits.
    if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// Two digits is a minimum, not a fixed width: 10 gives "0A" and 256 gives "100". Negative values
// show their 32-bit pattern, so -1 gives "FFFFFFFF".
std::string Hex2(int32_t value) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    auto bits = static_cast<uint32_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), HEX[bits & 0x0F]);
        bits >>= 4;
    } while (bits != 0);
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    return digits;
}

}  // namespace

std::string PrintFormatXML(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte does not harm UTF-8, whose multi-byte characters contain no ASCII bytes.
    for (const char c : text) {
        if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
    return out;
}

void hardDestroySceneObject(engine::GameObject*& obj) {
    if (engine::Application::IsPlaying()) {
        engine::Destroy(obj);
    } else {
        engine::DestroyImmediate(obj);
    }
    obj = nullptr;
}

void hardDestroySceneObject(engine::Ref<engine::GameObject>& obj) {
    engine::GameObject* object = obj.Get();
    hardDestroySceneObject(object);
    // The call above clears only the local pointer, so the reference has to be reset separately.
    obj.Reset();
}

// Recurses up to the root and puts the separator before each name, the first included: Child under
// Root with '/' gives "/Root/Child".
std::string GetFullName(const engine::GameObject& obj, char separator) {
    const engine::GameObject* parent = obj.GetParent();
    const std::string own = separator + obj.GetName();
    return parent != nullptr ? GetFullName(*parent, separator) + own : own;
}

std::string GetFullName(const engine::Component& component, char separator) {
    return GetFullName(component.GetGameObject(), separator);
}

// Scales, rotates, then moves, giving the point in the parent's space. With position (1,0,0),
// scale 2 and no rotation, (1,0,0) becomes (3,0,0).
engine::Vector3 LocalTransformPoint(const engine::Transform& transform, const engine::Vector3& point) {
    return transform.GetLocalPosition() + LocalTransformVector(transform, point);
}

engine::Vector3 LocalTransformVector(const engine::Transform& transform, const engine::Vector3& vector) {
    return transform.GetLocalRotation() * engine::Vector3::Scale(vector, transform.GetLocalScale());
}

// Leaves out scale as well as position, so a pure rotation keeps the direction's length.
engine::Vector3 LocalTransformDirection(const engine::Transform& transform, const engine::Vector3& direction) {
    return transform.GetLocalRotation() * direction;
}

engine::Vector2 Divide(const engine::Vector2& a, const engine::Vector2& b) { return {a.x / b.x, a.y / b.y}; }

engine::Vector2 Multiply(const engine::Vector2& a, const engine::Vector2& b) { return {a.x * b.x, a.y * b.y}; }

engine::Rect GetScreenSpaceRect(const engine::RectTransform& rectTransform, bool /*isZeroBottom*/) {
    const std::array<engine::Vector3, 4> corners = rectTransform.GetWorldCorners();
    // Starting from a real corner rather than zero keeps the origin out of the bounds. A rotated
    // rectangle yields its axis-aligned box.
    engine::Vector3 min = corners[0];
    engine::Vector3 max = corners[0];
    for (const engine::Vector3& corner : corners) {
        min = engine::Vector3::Min(min, corner);
        max = engine::Vector3::Max(max, corner);
    }
    const auto* canvas = rectTransform.GetGameObject().GetComponentInParent<engine::Canvas>();
    // Only a camera canvas with a camera set is projected; in other cases the world corners are
    // returned unchanged as the result.
    if (canvas != nullptr && canvas->GetRenderMode() == engine::RenderMode::ScreenSpaceCamera) {
        if (const engine::Camera* camera = canvas->GetWorldCamera()) {
            min = camera->WorldToScreenPoint(min);
            max = camera->WorldToScreenPoint(max);
        }
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

std::string ToRGBHash(const engine::Color& color) {
    // Channels are truncated, not rounded, and alpha is left out: (1, 0.5, 0) gives 255, 127, 0
    // and so "#FF7F00".
    return "#" + Hex2(TruncateToInt32(color.r * 255.0f)) + Hex2(TruncateToInt32(color.g * 255.0f)) +
           Hex2(TruncateToInt32(color.b * 255.0f));
}

}  // namespace BraskEngine::Extensions
