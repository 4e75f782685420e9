#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>

namespace engine {
class Component;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

// The scene-object, transform and colour members of Extensions.
namespace BraskEngine::Extensions {

// The text with every "<" written "&lt;" and every ">" "&gt;", so that it shows as text in rich text. (The
// game never runs inside the engine's editor, where the text would stay as it is.)
std::string PrintFormatXML(std::string_view text);

// Destroys the object (at the end of the frame while the application plays, at once otherwise) and clears
// the caller's variable.
void hardDestroySceneObject(engine::GameObject*& obj);
void hardDestroySceneObject(engine::Ref<engine::GameObject>& obj);

// The object's path from its root, every name after the separator: "/Root/Mid/Leaf", "/Root" for a root.
std::string GetFullName(const engine::GameObject& obj, char separator = '/');
std::string GetFullName(const engine::Component& component, char separator = '/');

// The point mapped from the transform's local space into its parent's: local position + local rotation ×
// (the point scaled by the local scale).
engine::Vector3 LocalTransformPoint(const engine::Transform& transform, const engine::Vector3& point);
// Local rotation × (the vector scaled by the local scale).
engine::Vector3 LocalTransformVector(const engine::Transform& transform, const engine::Vector3& vector);
// Local rotation × the direction.
engine::Vector3 LocalTransformDirection(const engine::Transform& transform, const engine::Vector3& direction);

// Component by component, plain float arithmetic.
engine::Vector2 Divide(const engine::Vector2& a, const engine::Vector2& b);
engine::Vector2 Multiply(const engine::Vector2& a, const engine::Vector2& b);

// The screen rectangle the UI rectangle covers, origin bottom-left: the box around its world corners, whose
// minimum and maximum corners go through the camera of a canvas drawn by a camera (the nearest canvas at or
// above it); a canvas drawn over the screen is already in pixels, a world-space one gives world units.
// `isZeroBottom` changes nothing: the rectangle always has its origin at the bottom.
engine::Rect GetScreenSpaceRect(const engine::RectTransform& rectTransform, bool isZeroBottom = false);

// "#" and red, green and blue as upper-case hexadecimal of at least two digits each: every channel times 255,
// truncated toward zero, not clamped (1.5 gives "17E"; a negative channel the eight digits of its two's
// complement). Alpha is not used. A product beyond the 32-bit range (or not a number) gives 80000000.
std::string ToRGBHash(const engine::Color& color);

}  // namespace BraskEngine::Extensions
