/*
 * Keeps the UI's list of layout controllers in step with the enabled state: OnEnable adds the
 * controller, OnDisable removes it.
 */
#include "engine/ui/layout/LayoutController.h"

#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"

namespace engine {

ENGINE_REGISTER_TYPE(LayoutController)

void LayoutController::OnEnable() { Engine::Current().GetUi().LayoutControllers().Add(*this); }

void LayoutController::OnDisable() { Engine::Current().GetUi().LayoutControllers().Remove(*this); }

}  // namespace engine
