/*
 * Moves one particle system, or a whole hierarchy of them, between playback states. Each public
 * operation hands a small lambda to ForEach, which chooses the systems it runs on. State and
 * particle flag change independently: Stop leaves the flag set and Clear leaves the state as it
 * is, so a stopped effect counts as alive until it is cleared.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) { ENGINE_FIELD_UNPREFIXED(type, _playOnAwake); }

ENGINE_REGISTER_TYPE(ParticleSystem)

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& apply) {
    if (!withChildren) {
        apply(*this);
        return;
    }
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) apply(*system);
}

void ParticleSystem::OnEnable() {
    // Passes false so that enabling a parent does not override the play-on-awake choice of its
    // children.
    if (_playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        system._state = State::Playing;
        system._hasParticles = true;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        // A stopped system must stay stopped here, or it would report itself as paused.
        if (system._state == State::Playing) system._state = State::Paused;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system._state = State::Stopped; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system._hasParticles = false; });
}

}  // namespace engine
