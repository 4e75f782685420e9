#pragma once

namespace BraskEngine {

// Fills the spawn-behaviour table with the four behaviours (base, retrigger, increase existing volume,
// increase pitch), in that order; the sound facade calls it at the start of its initialisation.
class SoundSpawnBehaviourRegistrar {
public:
    SoundSpawnBehaviourRegistrar() = delete;

    static void Register();
};

}  // namespace BraskEngine
