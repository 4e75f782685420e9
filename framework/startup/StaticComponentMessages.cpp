/*
 * Drives the two static events from one persistent component, which the start-up hook at the end
 * creates; the subscriber lists are cleared through RunStatics.
 */
#include "framework/startup/StaticComponentMessages.h"

#include "framework/startup/RunStatics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/StartupHooks.h"

namespace BraskEngine::StaticComponentMessages {

namespace {

void ResetStatics() {
    OnUpdate.Clear();
    OnNextUpdate.Clear();
}

[[maybe_unused]] const bool resetRegistered = (RunStatics::Register(&ResetStatics), true);

}  // namespace

void Init() {
    engine::GameObject& object = engine::GameObject::Create(OBJECT_NAME);
    object.AddComponent<ComponentImpl>();
    engine::DontDestroyOnLoad(&object);
}

void ComponentImpl::OnFrame() {
    // Raised before OnUpdate, so a callback that subscribes to OnUpdate here is already called in
    // the same frame.
    OnNextUpdate.RaiseOnce();
    OnUpdate.Raise();
}

ENGINE_REGISTER_TYPE(ComponentImpl)

}  // namespace BraskEngine::StaticComponentMessages

ENGINE_STARTUP_HOOK(BeforeSceneLoad, BraskEngine::StaticComponentMessages::Init)
