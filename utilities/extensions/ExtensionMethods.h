#pragma once

#include "engine/math/Bounds.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Animation;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

// The game's UI helpers: texts that resize their layout, legacy clips shown at their ends, fading images,
// boxes of rectangles in another transform's space and centring a scroll view on an element.
namespace ExtensionMethods {

// Sets the text, and the text of the input field that shows its text through it (without its value event),
// then rebuilds the layout of the parent's UI rectangle at once, so that sizes that follow the text are right
// in this frame.
void SetTextAndRebuildParentLayout(engine::Text& text, std::string value);

// Writes the image's colour with the new alpha, only when that differs from the colour it has.
void SetAlpha(engine::Image& image, float alpha);

// The clip is `animName`, or the player's default clip without a name; NullReferenceError when there is
// neither. For a name the player has no clip of the engine warns, and SetToLastFrameOfAnim throws
// NullReferenceError.
// Shows the clip's first frame and leaves it stopped: rewind, play, sample, stop, rewind.
void SetToFirstFrameOfAnim(engine::Animation& animation, std::optional<std::string_view> animName = std::nullopt);
// Shows the clip's last frame and leaves it stopped: normalised time 1, play, sample, stop.
void SetToLastFrameOfAnim(engine::Animation& animation, std::optional<std::string_view> animName = std::nullopt);
// Stops every clip, rewinds the clip and plays it from its start.
void RewindAndPlay(engine::Animation& animation, std::optional<std::string_view> animName = std::nullopt);

// The text with its UTF-16 code units in reverse order. A surrogate pair is reversed unit by unit, so in
// UTF-8 each of its halves becomes U+FFFD; the UTF-16 form keeps the units.
std::string ReverseString(std::string_view text);
std::u16string ReverseString(std::u16string_view text);

// The box, in `target`'s local space, around `source`'s four world corners; the empty box (zero centre and
// size) without a source.
engine::Bounds TransformBoundsTo(const engine::RectTransform* source, const engine::Transform& target);

// The distance in the scroll view's normalised position units on the axis (0 x, 1 y, 2 z): the distance over
// how much the content outsizes the viewport (its own rectangle when it has none; the empty box without
// content). Content as large as the viewport gives a division by zero (infinite or not a number).
float NormalizeScrollDistance(const engine::ScrollRect& scrollView, int axis, float distance);

// Scrolls vertically so that the target's centre sits at the viewport's centre, as far as the content
// allows (the vertical normalised position stays within 0..1). Content that cannot scroll keeps its
// position.
void ScrollToCenter(engine::ScrollRect& scrollView, const engine::RectTransform& target);

}  // namespace ExtensionMethods
