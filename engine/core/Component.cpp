/*
 * Gives components their memory and passes their requests on to the current world. Plain
 * allocations come from shared slabs or the global heap, as chosen when compiling, and a release
 * must take the same route as its allocation. Changes of the enabled flag, routines and delayed
 * calls go to the world with this component as the one concerned, while the name and transform
 * come from its game object.
 */
#include "engine/core/Component.h"

#include "engine/core/SlabAllocator.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

namespace {

// Under AddressSanitizer components come from the global heap, whose quarantine catches a use after release
// that a reused slot would hide.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool FROM_SLABS = false;
#else
constexpr bool FROM_SLABS = true;
#endif

// Holds the slabs without ever destroying them: a component that a static object holds may be released after
// every other static has ended.
union NeverDestroyedSlabs {
    // A union does not destroy its member by itself. In a plain struct the slabs would end with
    // the holder, even with an empty destructor body.
    SlabAllocator slabs;
    NeverDestroyedSlabs() : slabs() {}
    NeverDestroyedSlabs(const NeverDestroyedSlabs&) = delete;
    NeverDestroyedSlabs& operator=(const NeverDestroyedSlabs&) = delete;
    ~NeverDestroyedSlabs() {}  // leaves the slabs alone
};

SlabAllocator& ComponentSlabs() {
    // Made at the first call, so a component created while other statics are still being set up
    // finds the slabs ready.
    static NeverDestroyedSlabs holder;
    return holder.slabs;
}

}  // namespace

void* Component::operator new(std::size_t size) {
    if constexpr (FROM_SLABS) return ComponentSlabs().Allocate(size);
    return ::operator new(size);
}

// Types with extended alignment bypass the slabs, and the matching delete below returns them to
// the global heap.
void* Component::operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }

void Component::operator delete(void* memory, std::size_t size) noexcept {
    // The slabs get the size back, so it must be the size allocated. Deleting through a base
    // pointer gives that size only with a virtual destructor.
    if constexpr (FROM_SLABS) {
        ComponentSlabs().Release(memory, size);
    } else {
        ::operator delete(memory);
    }
}

void Component::operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept {
    (void)size;
    ::operator delete(memory, alignment);
}

const TypeInfo& Component::StaticType() { return TypeRegistry::Describe<Component>("Component"); }

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
const std::string& Component::GetName() const { return _gameObject->GetName(); }

std::string Component::ToString() const { return _gameObject->GetName() + " (" + GetType().Name() + ")"; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // The flag changes before the world is told, so IsActiveAndEnabled already uses the new value
    // during that call.
    _enabled = enabled;
    World::Current().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    // The enabled flag alone is not enough: a component not yet created, awaiting destruction or
    // being removed counts as inactive.
    return _created && !_pendingDestroy && !_removing && _enabled && _gameObject->IsActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { World::Current().Routines().Stop(handle); }
void Component::StopAllRoutines() { World::Current().Routines().StopAll(*this); }

void Component::Invoke(std::string_view method, float delay) {
    // InvokeRepeating with a rate of 0 makes this same call.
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
