#pragma once

#include "engine/core/TypeRegistry.h"
#include "engine/ui/events/InputModule.h"

namespace BraskEngine {

// The standard input module, reading every touch through an OverridableInput that it adds to its own
// object at its creation.
class OverridableInputModule final : public engine::InputModule {
    ENGINE_TYPE(OverridableInputModule, engine::InputModule)

protected:
    void OnCreate() override;
};

}  // namespace BraskEngine
