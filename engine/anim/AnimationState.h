#pragma once

#include "engine/anim/AnimationClip.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// The play state of one clip on a clip player: playing or not, and its time in seconds (counting on
// over the loops of a looping clip).
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
        : _name(std::move(name)), _clip(std::move(clip)) {}

    const std::string& Name() const { return _name; }
    const AnimationClip& Clip() const { return *_clip; }
    float GetLength() const { return _clip->Length(); }
    bool IsPlaying() const { return _playing; }

    float GetTime() const { return _time; }
    void SetTime(float time);
    // The time as a fraction of the length (1 = the last frame).
    float GetNormalizedTime() const;
    void SetNormalizedTime(float normalized);

private:
    friend class Animation;

    std::string _name;
    std::shared_ptr<AnimationClip> _clip;
    bool _playing = false;
    float _time = 0.0f;
    // The frame in which it started playing (it advances from the next one) and a count of outside
    // changes, by which an advance sees that an event played, stopped or moved the clip.
    int64_t _startFrame = -1;
    uint64_t _changes = 0;
};

}  // namespace engine
