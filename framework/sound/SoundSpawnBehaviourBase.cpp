/*
 * Holds the table of spawn behaviours that registration fills and Find searches; the reset handed
 * to RunStatics empties it.
 */
#include "framework/sound/SoundSpawnBehaviourBase.h"

#include "framework/startup/RunStatics.h"

#include "engine/core/Errors.h"

namespace BraskEngine {

const bool SoundSpawnBehaviourBase::_resetRegistered =
    (RunStatics::Register(&SoundSpawnBehaviourBase::ResetStatics), true);

// A local static is built on first use, so the table does not depend on the order in which the
// program's statics are initialised.
SoundSpawnBehaviourBase::Table& SoundSpawnBehaviourBase::Behaviours() {
    static Table behaviours;
    return behaviours;
}

void SoundSpawnBehaviourBase::ResetStatics() { Behaviours().clear(); }

std::shared_ptr<SoundSpawnBehaviourBase> SoundSpawnBehaviourBase::Find(std::string_view name) {
    const Table& behaviours = Behaviours();
    const auto found = behaviours.find(name);
    if (found == behaviours.end()) {
        throw engine::ArgumentError("[SoundSpawnBehaviourBase] No spawn behaviour named '" + std::string(name) + "'");
    }
    return found->second;
}

}  // namespace BraskEngine
