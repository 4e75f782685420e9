#include "engine/core/Component.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

const TypeInfo& Component::StaticType() { return TypeRegistry::Describe<Component>("Component"); }

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
const std::string& Component::GetName() const { return _gameObject->GetName(); }

std::string Component::ToString() const { return _gameObject->GetName() + " (" + GetType().Name() + ")"; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    World::Current().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _created && !_pendingDestroy && !_removing && _enabled && _gameObject->IsActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { World::Current().Routines().Stop(handle); }
void Component::StopAllRoutines() { World::Current().Routines().StopAll(*this); }

void Component::Invoke(std::string_view method, float delay) {
    World::Current().Routines().Invoke(*this, method, delay, 0);
}

void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    World::Current().Routines().Invoke(*this, method, delay, repeatRate);
}

void Component::CancelInvoke() { World::Current().Routines().CancelInvoke(*this); }
void Component::CancelInvoke(std::string_view method) { World::Current().Routines().CancelInvoke(*this, method); }

bool Component::IsInvoking(std::string_view method) const {
    return World::Current().Routines().IsInvoking(*this, method);
}

}  // namespace engine
