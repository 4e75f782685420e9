/*
 * Carries out a policy's log and removal for a duplicate that ClaimSingleInstance turned away.
 */
#include "framework/startup/SingleInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

#include <string>

namespace BraskEngine {

void RemoveDuplicate(engine::Component& duplicate, const SingleInstancePolicy& policy) {
    if (policy.logType) {
        // Tag, text and object name are joined without separators, so a text followed by a name
        // needs its own trailing space.
        std::string line = std::string(policy.tag) + std::string(policy.text);
        if (policy.withObjectName) line += duplicate.GetGameObject().GetName();
        engine::Log::Write(*policy.logType, line);
    }
    if (policy.remove == SingleInstancePolicy::eRemove::OBJECT) {
        engine::Destroy(&duplicate.GetGameObject());
    } else {
        engine::Destroy(&duplicate);
    }
}

}  // namespace BraskEngine
