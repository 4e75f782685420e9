#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

// The clip player of an object: named clips (a default one among them) that play one at a time on
// scaled frame time. A clip started in a frame advances from the next frame on; an advance fires the
// clip events it passes, and a clip that is not looping stops (and rewinds) on the frame its length
// has elapsed, after the events at its end. Playing a clip stops the others; playing the clip that is
// playing goes on with it. With "play automatically" the default clip plays whenever the player is
// enabled; disabling it stops every clip.
// Clips carry no animated values, so the object's look is its pose: the clip and the time in it that
// the player last applied. Every advance applies the playing clip at its new time (a clip that ends
// leaves its last frame, its length, shown); Sample applies the playing clips at their current times
// without firing events or moving time; stopping or rewinding leaves the pose as it was.
//   state->SetNormalizedTime(1.0f); animation.Play("Popup_Out"); animation.Sample(); animation.Stop();
//   animation.GetPose().time == state->GetLength()      // the last frame shows; nothing plays
// Data fields: "clip" (the default clip's name), "clips" (names), "playAutomatically".
class Animation : public Component {
    ENGINE_TYPE(Animation, Component)
public:
    // What the object shows: the name of the clip's state and the time in the clip (within the loop
    // for a looping clip); an empty name before anything was applied.
    struct Pose {
        std::string state;
        float time = 0.0f;
    };

    Animation() = default;
    static void Describe(TypeBuilder<Animation>& type);

    const std::shared_ptr<AnimationClip>& GetClip() const { return _clip; }
    void SetClip(std::shared_ptr<AnimationClip> clip) { _clip = std::move(clip); }
    bool GetPlayAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }
    // Adds a clip under a name (its own name by default), replacing a clip of that name.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});

    // The default clip / the named clip; false (logged) when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Applies every playing clip at its current time (see above); no event fires.
    void Sample();
    const Pose& GetPose() const { return _pose; }
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // The state of the named clip, or null when the player has no such clip.
    AnimationState* GetState(std::string_view name);

    // One step of scaled frame time (the animation phase of the frame).
    void Advance(float deltaTime);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemove() override;

private:
    AnimationState* FindState(std::string_view name) const;
    static void StopState(AnimationState& state);
    void Show(const AnimationState& state, double time);

    std::shared_ptr<AnimationClip> _clip;
    std::vector<std::shared_ptr<AnimationClip>> _clips;
    bool _playAutomatically = true;
    // Made on first use from the clips (under their names) and by AddClip.
    std::vector<std::unique_ptr<AnimationState>> _states;
    Pose _pose;
};

}  // namespace engine
