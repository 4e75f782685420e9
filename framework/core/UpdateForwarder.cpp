/*
 * Passes the engine's frame call on to a delegate, which may be empty.
 */
#include "framework/core/UpdateForwarder.h"

#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Application.h"

namespace BraskEngine {

void UpdateForwarder::OnCreate() {
    // Outside play mode the object is left to its scene.
    if (engine::Application::IsPlaying()) engine::DontDestroyOnLoad(&GetGameObject());
}

void UpdateForwarder::OnFrame() {
    if (OnUpdateFunction) OnUpdateFunction();
}

ENGINE_REGISTER_TYPE(UpdateForwarder)

}  // namespace BraskEngine
