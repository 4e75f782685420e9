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
// Data fields: "clip" (the default clip's name), "clips" (names), "playAutomatically".
class Animation : public Component {
    ENGINE_TYPE(Animation, Component)
public:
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
    // Clips carry no animated values, so there is no pose to apply.
    void Sample() {}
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

    std::shared_ptr<AnimationClip> _clip;
    std::vector<std::shared_ptr<AnimationClip>> _clips;
    bool _playAutomatically = true;
    // Made on first use from the clips (under their names) and by AddClip.
    std::vector<std::unique_ptr<AnimationState>> _states;
};

}  // namespace engine
