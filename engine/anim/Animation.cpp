/*
 * Plays named clips on one object and records the result as a pose. Play marks a state as playing,
 * Advance moves it on, sends the clip's events and updates _pose, and Stop rewinds the state
 * without touching the pose. States are created lazily from the clips and found by name. Events
 * run foreign code in the middle of Advance, so that method checks its state again after sending
 * them.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationEventSender.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"

#include <cmath>

namespace engine {

void Animation::Describe(TypeBuilder<Animation>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _clip);
    ENGINE_FIELD_UNPREFIXED(type, _clips);
    ENGINE_FIELD_UNPREFIXED(type, _playAutomatically);
}

ENGINE_REGISTER_TYPE(Animation)

void Animation::OnCreate() { Engine::Current().GetAnimation().Players().Add(*this); }

void Animation::OnEnable() {
    if (_playAutomatically && _clip) Play();
}

void Animation::OnDisable() { Stop(); }

void Animation::OnRemove() { Engine::Current().GetAnimation().Players().Remove(*this); }

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->Name();
    for (auto& state : _states) {
        if (state->Name() == name) {
            // The replacement is a new state object, not playing; pointers from earlier GetState
            // calls to this name are no longer valid.
            state = std::make_unique<AnimationState>(name, std::move(clip));
            return;
        }
    }
    _states.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
}

AnimationState* Animation::FindState(std::string_view name) const {
    for (const auto& state : _states) {
        if (state->Name() == name) return state.get();
    }
    return nullptr;
}

AnimationState* Animation::GetState(std::string_view name) {
    if (AnimationState* state = FindState(name)) return state;
    std::shared_ptr<AnimationClip> clip = _clip && _clip->Name() == name ? _clip : nullptr;
    for (const auto& candidate : _clips) {
        // The default clip has priority, then the first match in the list, because a clip once
        // found is not replaced.
        if (!clip && candidate && candidate->Name() == name) clip = candidate;
    }
    if (!clip) return nullptr;
    _states.push_back(std::make_unique<AnimationState>(std::string(name), clip));
    return _states.back().get();
}

bool Animation::Play() {
    if (!_clip) {
        Log::Warning("[Animation:" + GetName() + "] There is no default clip to play");
        return false;
    }
    return Play(_clip->Name());
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = GetState(name);
    if (state == nullptr) {
        Log::Warning("[Animation:" + GetName() + "] There is no clip '" + std::string(name) + "' to play");
        return false;
    }
    for (const auto& other : _states) {
        if (other.get() != state && other->_playing) StopState(*other);
    }
    // A clip already playing is left alone. The time is not reset either, so a position set before
    // Play is where the clip starts.
    if (!state->_playing) {
        state->_playing = true;
        state->_startFrame = Time::FrameCount();
        ++state->_changes;
    }
    return true;
}

void Animation::StopState(AnimationState& state) {
    state._playing = false;
    state.SetTime(0.0f);
}

void Animation::Stop() {
    for (const auto& state : _states) StopState(*state);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = FindState(name)) StopState(*state);
}

void Animation::Rewind() {
    for (const auto& state : _states) state->SetTime(0.0f);
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* state = FindState(name)) state->SetTime(0.0f);
}

void Animation::Show(const AnimationState& state, double time) {
    const double length = state.GetLength();
    // A looping clip of length 2 at time 5 shows 1. The length check matters because fmod by zero
    // gives NaN.
    if (state.Clip().IsLooping() && length > 0.0 && time >= length) time = std::fmod(time, length);
    _pose = {state.Name(), static_cast<float>(time)};
}

void Animation::Sample() {
    for (const auto& state : _states) {
        if (state->_playing) Show(*state, state->_time);
    }
}

bool Animation::IsPlaying() const {
    for (const auto& state : _states) {
        if (state->_playing) return true;
    }
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = FindState(name);
    return state != nullptr && state->_playing;
}

void Animation::Advance(float deltaTime) {
    const int64_t frame = Time::FrameCount();
    // By index: an event may add clips.
    for (size_t i = 0; i < _states.size(); ++i) {
        AnimationState* state = _states[i].get();
        // A clip started in this frame waits for the next one, since deltaTime covers time before
        // it was started.
        if (!state->_playing || state->_startFrame == frame) continue;
        const std::shared_ptr<AnimationClip> clip = state->_clip;  // kept while its events run
        const double from = state->_time;
        const double to = from + deltaTime;
        // With length 1.0, a step of 0.1 from 0.95 reaches 1.05 and ends the clip; its events are
        // then taken only up to 1.0.
        const bool ends = !clip->IsLooping() && to >= clip->Length();
        const uint64_t changes = state->_changes;
        for (const AnimationClip::Event* event : clip->EventsBetween(from, ends ? clip->Length() : to, ends)) {
            AnimationEventSender::Send(GetGameObject(), *event, "Animation");
        }
        // The pointers are compared first, so a state that an event replaced through AddClip is
        // never read. The change count catches a state that was kept but restarted.
        if (_states[i].get() != state || state->_changes != changes) continue;  // an event changed the clip
        if (ends) {
            // The pose gets the full length, while StopState rewinds only the state's own time.
            Show(*state, clip->Length());
            StopState(*state);
        } else {
            // The time of a looping clip keeps growing past its length; only the pose is wrapped,
            // in Show.
            state->_time = static_cast<float>(to);
            Show(*state, to);
        }
    }
}

}  // namespace engine
