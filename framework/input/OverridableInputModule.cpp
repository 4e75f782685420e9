/*
 * At creation, once the base class is set up, the module takes an OverridableInput on its own
 * object as its input.
 */
#include "framework/input/OverridableInputModule.h"

#include "framework/input/OverridableInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

ENGINE_REGISTER_TYPE(OverridableInputModule)

void OverridableInputModule::OnCreate() {
    InputModule::OnCreate();
    SetInputOverride(GetGameObject().AddComponent<OverridableInput>());
}

}  // namespace BraskEngine
