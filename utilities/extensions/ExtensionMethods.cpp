/*
 * Acts directly on the UI and animation objects passed in and keeps nothing between calls except
 * one scratch array of corners. The clip functions first settle on a clip name, then drive the
 * player through a fixed sequence of calls that leaves a pose behind or starts playback. The
 * scrolling functions build on each other: content and target are boxed in the viewport's local
 * space, the sizes turn a distance into scroll units, and the new position is clamped before it is
 * written. A missing clip or viewport rectangle ends in an exception that names the component.
 */
#include "utilities/extensions/ExtensionMethods.h"

#include "engine/anim/Animation.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/text/Utf.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ExtensionMethods {

namespace {

// The four world corners of the rectangle TransformBoundsTo works on, reused by every call.
std::array<engine::Vector3, 4> corners;

// A given name is returned unchecked, even an empty one; the default clip is looked at only when
// no name was passed.
std::string ClipName(const engine::Animation& animation, std::optional<std::string_view> animName) {
    if (animName) return std::string(*animName);
    if (!animation.GetClip()) {
        throw engine::NullReferenceError("[ExtensionMethods] The clip player " + animation.ToString() +
                                         " has no default clip");
    }
    return animation.GetClip()->Name();
}

engine::AnimationState& StateOf(engine::Animation& animation, const std::string& name) {
    engine::AnimationState* state = animation.GetState(name);
    if (state == nullptr) {
        throw engine::NullReferenceError("[ExtensionMethods] The clip player " + animation.ToString() +
                                         " has no clip '" + name + "'");
    }
    return *state;
}

// Without a viewport the scroll view's own transform stands in, provided it is a RectTransform;
// otherwise the pointer cast gives null, which becomes the exception.
const engine::RectTransform& ViewportOf(const engine::ScrollRect& scrollView) {
    if (const engine::RectTransform* viewport = scrollView.GetViewport()) return *viewport;
    const auto* own = dynamic_cast<const engine::RectTransform*>(&scrollView.GetTransform());
    if (own == nullptr) {
        throw engine::InvalidOperationError("[ExtensionMethods] The scroll view " + scrollView.ToString() +
                                            " has no rectangle");
    }
    return *own;
}

float OnAxis(const engine::Vector3& v, int axis) {
    switch (axis) {
        case 0: return v.x;
        case 1: return v.y;
        case 2: return v.z;
        default: throw engine::ArgumentOutOfRangeError("[ExtensionMethods] Invalid axis index " + std::to_string(axis));
    }
}

// The input field, on the text's object or above it, that shows its text through this text component.
engine::InputField* LinkedInputField(const engine::Text& text) {
    // The search starts on the text's own object and climbs to the root, so the nearest matching
    // field wins. Fields that use another text component are passed over.
    for (const engine::GameObject* object = &text.GetGameObject(); object != nullptr; object = object->GetParent()) {
        for (engine::InputField* field : object->GetComponents<engine::InputField>()) {
            if (field->GetTextComponent() == &text) return field;
        }
    }
    return nullptr;
}

}  // namespace

void SetTextAndRebuildParentLayout(engine::Text& text, std::string value) {
    // The value may still be needed for the field, so it is moved only in that later call.
    text.SetText(value);
    // The field that shows its text here follows (within its character limit), without a value event.
    if (engine::InputField* field = LinkedInputField(text)) field->SetTextWithoutNotify(std::move(value));
    engine::Transform* parent = text.GetTransform().GetParent();
    // Runs last so that the layout is rebuilt with the new text in place. Casting a null parent
    // gives null, so a text without a parent skips the rebuild.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(parent))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void SetAlpha(engine::Image& image, float alpha) {
    const engine::Color current = image.GetColor();
    const engine::Color faded{current.r, current.g, current.b, alpha};
    if (!(faded == current)) image.SetColor(faded);
}

void SetToFirstFrameOfAnim(engine::Animation& animation, std::optional<std::string_view> animName) {
    // Resolved before the player is touched: a missing default clip throws and leaves the player
    // as it was.
    const std::string name = ClipName(animation, animName);
    animation.Rewind(name);
    animation.Play(name);
    animation.Sample();
    animation.Stop();
    animation.Rewind(name);
}

void SetToLastFrameOfAnim(engine::Animation& animation, std::optional<std::string_view> animName) {
    const std::string name = ClipName(animation, animName);
    // An unknown clip throws here, before playback starts.
    StateOf(animation, name).SetNormalizedTime(1.0f);
    animation.Play(name);
    animation.Sample();
    animation.Stop();
}

void RewindAndPlay(engine::Animation& animation, std::optional<std::string_view> animName) {
    const std::string name = ClipName(animation, animName);
    animation.Stop();
    animation.Rewind(name);
    animation.Play(name);
}

std::string ReverseString(std::string_view text) {
    return engine::text::Utf16ToUtf8(ReverseString(std::u16string_view(engine::text::Utf8ToUtf16(text))));
}

std::u16string ReverseString(std::u16string_view text) { return std::u16string(text.rbegin(), text.rend()); }

engine::Bounds TransformBoundsTo(const engine::RectTransform* source, const engine::Transform& target) {
    if (source == nullptr) return {};
    corners = source->GetWorldCorners();
    const engine::Matrix4x4 toTarget = target.WorldToLocalMatrix();
    constexpr float LARGEST = std::numeric_limits<float>::max();
    // The opposite extremes make the first corner replace both values. All four corners are needed
    // because a rotated rectangle can have its extremes at any of them.
    engine::Vector3 min{LARGEST, LARGEST, LARGEST};
    engine::Vector3 max{-LARGEST, -LARGEST, -LARGEST};
    for (const engine::Vector3& corner : corners) {
        const engine::Vector3 local = toTarget.MultiplyPoint3x4(corner);
        min = engine::Vector3::Min(min, local);
        max = engine::Vector3::Max(max, local);
    }
    // The box starts as a point at the minimum and grows to the maximum: corners from (0,0) to
    // (4,2) give centre (2,1) and size (4,2).
    engine::Bounds box{min, engine::Vector3::ZERO};
    box.Encapsulate(max);
    return box;
}

float NormalizeScrollDistance(const engine::ScrollRect& scrollView, int axis, float distance) {
    const engine::RectTransform& viewport = ViewportOf(scrollView);
    const engine::Rect viewRect = viewport.GetRect();
    const engine::Vector3 viewSize{viewRect.width, viewRect.height, 0.0f};
    const engine::Bounds content = TransformBoundsTo(scrollView.GetContent(), viewport);
    // Content 1000 high in a viewport 400 high turns a distance of 150 into 150 / 600 = 0.25. The
    // viewport size has no depth, so axis 2 divides by the content's depth alone.
    return distance / (OnAxis(content.Size(), axis) - OnAxis(viewSize, axis));
}

void ScrollToCenter(engine::ScrollRect& scrollView, const engine::RectTransform& target) {
    const engine::RectTransform& viewport = ViewportOf(scrollView);
    const float viewCentre = viewport.GetRect().Center().y;
    const float targetCentre = TransformBoundsTo(&target, viewport).center.y;
    const float step = NormalizeScrollDistance(scrollView, 1, viewCentre - targetCentre);
    if (!std::isfinite(step)) return;  // content as large as the viewport does not scroll
    // A target 150 below the viewport's centre gives a positive step, 0.25 with a scrollable
    // excess of 600, so position 1 becomes 0.75. Near either end the clamp wins and the target
    // stays off centre.
    scrollView.SetVerticalNormalizedPosition(
        engine::Mathf::Clamp(scrollView.GetVerticalNormalizedPosition() - step, 0.0f, 1.0f));
}

}  // namespace ExtensionMethods
