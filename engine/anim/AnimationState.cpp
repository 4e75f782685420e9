/*
 * Sets and converts a clip's play time; both setters count as a change, and zero length reads 0.
 */
#include "engine/anim/AnimationState.h"

namespace engine {

void AnimationState::SetTime(float time) {
    _time = time;
    ++_changes;
}

float AnimationState::GetNormalizedTime() const { return GetLength() > 0.0f ? _time / GetLength() : 0.0f; }

void AnimationState::SetNormalizedTime(float normalized) { SetTime(normalized * GetLength()); }

}  // namespace engine
