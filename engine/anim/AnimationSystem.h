#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/systems/AssetTable.h"
#include "engine/systems/ComponentList.h"

namespace engine {

class Animation;
class Animator;
class Resources;

// The animation of one engine: the clip and controller tables, and the clip players and animators,
// which the frame's animation phase advances on scaled frame time (players, then animators, each in
// creation order; only active and enabled ones).
class AnimationSystem {
public:
    explicit AnimationSystem(Resources& resources);
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;
    ~AnimationSystem();

    AssetTable<AnimationClip>& Clips() { return _clips; }
    AssetTable<AnimatorController>& Controllers() { return _controllers; }
    ComponentList<Animation>& Players() { return _players; }
    ComponentList<Animator>& Animators() { return _animators; }

    void Advance(float deltaTime);

private:
    AssetTable<AnimationClip> _clips;
    AssetTable<AnimatorController> _controllers;
    ComponentList<Animation> _players;
    ComponentList<Animator> _animators;
};

}  // namespace engine
