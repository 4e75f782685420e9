/*
 * Exercises playing, pausing, stopping and clearing on a particle system with a second one on a
 * child object. The fixture builds both anew for each test, with the parent shown, the child
 * hidden and neither playing. Calls on the parent reach the child by default, and passing false
 * limits them to the parent.
 */
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

namespace {

using engine::ParticleSystem;

class ParticleSystemTests : public ::testing::Test {
protected:
    ParticleSystemTests() {
        engine::GameObject& burst = engine::GameObject::Create("Burst");
        burst.SetActive(false);  // set up before it is shown
        _parent = burst.AddComponent<ParticleSystem>();
        // Has to happen while the object is still inactive, since showing it is what triggers play
        // on awake.
        _parent->SetPlayOnAwake(false);
        engine::GameObject& sparks = engine::World::Current().CreateChild(burst, "Sparks", false);
        // The child is switched off itself, so showing the parent further down does not show it.
        sparks.SetActive(false);
        _child = sparks.AddComponent<ParticleSystem>();
        _child->SetPlayOnAwake(false);
        burst.SetActive(true);
    }

    // Members are built before the constructor body runs, so the engine already exists when the
    // objects are created.
    engine::Engine _engine;
    ParticleSystem* _parent = nullptr;
    ParticleSystem* _child = nullptr;
};

TEST_F(ParticleSystemTests, OperationsReachTheSystemsBelowUnlessToldOtherwise) {
    _parent->Play();
    EXPECT_TRUE(_parent->IsPlaying());
    EXPECT_TRUE(_child->IsPlaying());  // inactive children too, so that they play when shown
    _parent->Stop(false);
    EXPECT_TRUE(_parent->IsStopped());
    EXPECT_TRUE(_child->IsPlaying());
    // The pause passes through the stopped parent and still reaches the playing child.
    _parent->Pause();
    EXPECT_TRUE(_child->IsPaused());
    EXPECT_TRUE(_parent->IsStopped());  // only a playing system pauses
    _parent->Play(false);
    EXPECT_TRUE(_parent->IsPlaying());
    EXPECT_TRUE(_child->IsPaused());
}

TEST_F(ParticleSystemTests, StoppingLeavesTheParticlesUntilCleared) {
    _parent->Play();
    _parent->Stop();
    EXPECT_FALSE(_parent->IsPlaying());
    EXPECT_TRUE(_parent->HasParticles());
    // Alive means that particles remain, even though nothing is playing any more.
    EXPECT_TRUE(_parent->IsAlive());
    _parent->Clear();
    EXPECT_FALSE(_child->HasParticles());
    EXPECT_FALSE(_parent->IsAlive());
}

TEST_F(ParticleSystemTests, PlayOnAwakePlaysWhenShown) {
    _child->SetPlayOnAwake(true);
    // The parent is already active, so this alone makes the child visible and starts it.
    _child->GetGameObject().SetActive(true);
    EXPECT_TRUE(_child->IsPlaying());
    EXPECT_FALSE(_parent->IsPlaying());
}

}  // namespace
