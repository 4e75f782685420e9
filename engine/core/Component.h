#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class Routine;
class RoutineHandle;
class World;

// A behaviour attached to a scene object. The engine calls its steps:
//   OnCreate    once, when the component is added to an active object, when its object is first
//               activated, or after the whole scene or copy it belongs to has been built
//   OnEnable    after OnCreate when enabled, and on every re-activation or re-enabling
//   OnStart     once, before its first OnFrame (at the start of the next frame's update phase)
//   OnFrame / OnLateFrame / OnFixedFrame   every frame while its object is active and it is enabled
//   OnGui       in every frame's immediate-mode GUI pass (engine/gui/Gui.h), on the same terms
//   OnDisable   on deactivation, on disabling and before destruction
//   OnRemove    at destruction, when OnCreate has run
// and the application notifications while its object is active and it is enabled. Every call is
// made inside the engine's error boundary: an exception is logged and ends only that call.
class Component : public Object {
public:
    static const TypeInfo& StaticType();

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const std::string& GetName() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, created, and neither waiting for destruction nor being removed.
    bool IsActiveAndEnabled() const;

    std::string ToString() const override;

    // Components come from slabs of their size (SlabAllocator): those of one type, made one after another,
    // lie side by side in the order the frame phases walk them.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* memory, std::size_t size) noexcept;
    static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept;

    template <class T>
    T* GetComponent() const;

    // Frame-stepped routines owned by this component; the first step runs inside the call.
    // A routine cannot start on an inactive object (logged; the handle is empty).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Named timed calls on game time, of a method registered with this component's type.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnFixedFrame() {}
    virtual void OnGui() {}
    virtual void OnDisable() {}
    virtual void OnRemove() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class TypeRegistry;
    friend class World;

    // First, beside the base's last member: the base state fits in 48 bytes, and a small component's
    // own fields share the cache line of its vtable pointer.
    uint32_t _liveIndex = 0;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _enableApplied = false;
    bool _started = false;
    bool _pendingDestroy = false;
    // Taken into destruction: it is never created from now on, and its removal step runs at most once.
    bool _removing = false;
};

}  // namespace engine

// Component templates reach into the owning object.
#include "engine/core/GameObject.h"
