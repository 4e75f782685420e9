#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

template <class T>
class TypeBuilder;

// A particle effect as state, with no particles simulated: it is playing (emitting), paused or
// stopped, and has particles alive or not. Play makes it emit (a stopped effect starts over, a paused
// one goes on); Stop ends the emission, leaving the particles it made until Clear removes them. Each operation applies to the particle systems below it as well unless told otherwise. With
// "play on awake" it plays whenever it is enabled. Shown means its object is active.
// Data fields: "playOnAwake".
class ParticleSystem : public Component {
    ENGINE_TYPE(ParticleSystem, Component)
public:
    ParticleSystem() = default;
    static void Describe(TypeBuilder<ParticleSystem>& type);

    bool GetPlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);

    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    bool IsStopped() const { return _state == State::Stopped; }
    bool HasParticles() const { return _hasParticles; }
    // Playing, or particles still alive.
    bool IsAlive() const { return IsPlaying() || _hasParticles; }

protected:
    void OnEnable() override;

private:
    enum class State { Stopped, Playing, Paused };

    template <class F>
    void ForEach(bool withChildren, F&& apply);

    bool _playOnAwake = true;
    State _state = State::Stopped;
    bool _hasParticles = false;
};

}  // namespace engine
