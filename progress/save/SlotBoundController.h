#pragma once

#include "progress/save/CurrentSaveSlot.h"

#include "framework/startup/SingleInstance.h"

#include "engine/core/Delegate.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"

#include <string_view>

// The life of a progress controller: one instance, kept across scene loads, that reads its progress from
// the current save slot when it is made and again each time the slot has loaded. A second one logs the
// warning tag + "controller already exists, deleting this duplicate: " + its object's name and its object
// is destroyed.
//   void ControllerPermissions::OnCreate() {
//       if (!SlotBoundController::Claim(_instance, *this, DEBUG_LOG_PREFIX, &ControllerPermissions::SessionStart)) return;
namespace SlotBoundController {

inline constexpr std::string_view DUPLICATE_TEXT = "controller already exists, deleting this duplicate: ";

template <class T>
bool Claim(engine::Ref<T>& instance, T& controller, std::string_view tag,
           const engine::Delegate<void()>& sessionStart) {
    using BraskEngine::SingleInstancePolicy;
    if (!BraskEngine::ClaimSingleInstance(instance, controller, SingleInstancePolicy::Controller(tag, DUPLICATE_TEXT)))
        return false;
    engine::DontDestroyOnLoad(&controller.GetGameObject());
    sessionStart();
    CurrentSaveSlot::OnCurrentSlotLoaded().Subscribe(sessionStart);
    return true;
}

// Answers whether `controller` was the instance (and so has left the slot's loaded event).
template <class T>
bool Release(engine::Ref<T>& instance, const T& controller, const engine::Delegate<void()>& sessionStart) {
    if (instance.Get() != &controller) return false;
    CurrentSaveSlot::OnCurrentSlotLoaded().Unsubscribe(sessionStart);
    return BraskEngine::ReleaseSingleInstance(instance, controller);
}

}  // namespace SlotBoundController
