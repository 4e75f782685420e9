/*
 * Calls Register on each behaviour class in turn, which stores an instance in the shared table
 * under the behaviour's name; running it again replaces those entries instead of adding more.
 */
#include "framework/sound/SoundSpawnBehaviourRegistrar.h"

#include "framework/sound/SoundSpawnBehaviourBase.h"
#include "framework/sound/SoundSpawnBehaviourIncreaseExistingVolume.h"
#include "framework/sound/SoundSpawnBehaviourIncreasePitch.h"
#include "framework/sound/SoundSpawnBehaviourRetrigger.h"

namespace BraskEngine {

void SoundSpawnBehaviourRegistrar::Register() {
    SoundSpawnBehaviourBase::Register();
    SoundSpawnBehaviourRetrigger::Register();
    SoundSpawnBehaviourIncreaseExistingVolume::Register();
    SoundSpawnBehaviourIncreasePitch::Register();
}

}  // namespace BraskEngine
