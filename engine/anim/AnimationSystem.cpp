/*
 * Sets up the clip and controller tables and steps the players before the animators, so what a
 * player's step sets on an animator is already there when that animator advances in the same
 * phase.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace engine {

AnimationSystem::AnimationSystem(Resources& resources)
    : _clips(resources, "Assets/AnimationClips"), _controllers(resources, "Assets/AnimatorControllers") {}

AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Advance(float deltaTime) {
    _players.ForEach([deltaTime](Animation& player) {
        if (player.IsActiveAndEnabled()) player.Advance(deltaTime);
    });
    _animators.ForEach([deltaTime](Animator& animator) {
        if (animator.IsActiveAndEnabled()) animator.Advance(deltaTime);
    });
}

}  // namespace engine
