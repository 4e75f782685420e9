#include "engine/ui/layout/LayoutController.h"

#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"

namespace engine {

ENGINE_REGISTER_TYPE(LayoutController)

void LayoutController::OnCreate() { Engine::Current().GetUi().LayoutControllers().Add(*this); }

void LayoutController::OnRemove() { Engine::Current().GetUi().LayoutControllers().Remove(*this); }

}  // namespace engine
