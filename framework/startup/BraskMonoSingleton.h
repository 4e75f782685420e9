#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "framework/startup/RunStatics.h"
#include "framework/startup/SingleInstance.h"

#include <string>

namespace BraskEngine {

// Base of a manager component with one instance per class T (T derives from BraskMonoSingleton<T> and
// declares TYPE_NAME, its class name, and FULL_TYPE_NAME, with the namespace).
//
// _pInstance finds the instance or makes it: an active T in the loaded scenes, else a copy of the
// resource template named TYPE_NAME, else a new scene object named FULL_TYPE_NAME with a T; it is
// initialised once (OnInitialise). A second T destroys its whole scene object at its creation, without a
// message, unless the instance's OnResolveSingletonConflict keeps both. Once the instance is destroyed
// the class is gone for the rest of the run (_pInstance answers null), unless _allowBeingDestroyed.
//   InitialisationFacade* facade = InitialisationFacade::_pInstance();
template <class T>
class BraskMonoSingleton : public engine::Component {
    ENGINE_TYPE_INLINE(BraskMonoSingleton, engine::Component, "BraskMonoSingleton")
public:
    static T* _pInstance();
    // The instance is set and alive; never creates anything.
    static bool _pExists() { return static_cast<bool>(_instance); }
    static bool _pIsInitialised() { return _pExists() && _hasBeenInitialised; }

    // Editor values.
    bool _dontDestroyOnLoad = true;
    bool _isAutoInitialise = true;
    bool _allowBeingDestroyed = false;

    static void Describe(engine::TypeBuilder<BraskMonoSingleton>& type) {
        ENGINE_FIELD(type, _dontDestroyOnLoad);
        ENGINE_FIELD(type, _isAutoInitialise);
        ENGINE_FIELD(type, _allowBeingDestroyed);
    }

protected:
    BraskMonoSingleton() { RunStatics::Register(&ResetStatics); }

    void Initialise() {
        OnInitialise();
        _hasBeenInitialised = true;
    }
    virtual void OnInitialise() {}
    // True keeps `newInstance` beside the held instance.
    virtual bool OnResolveSingletonConflict(T& newInstance) {
        (void)newInstance;
        return false;
    }

    void OnCreate() override;
    void OnRemove() override;

private:
    static T* FindOrMake();
    static void ResetStatics() {
        _instance.Reset();
        _hasBeenInitialised = false;
        _hasBeenFinalDestroyed = false;
    }
    T& Self() { return static_cast<T&>(*this); }

    inline static engine::Ref<T> _instance;
    inline static bool _hasBeenInitialised = false;
    inline static bool _hasBeenFinalDestroyed = false;
};

template <class T>
T* BraskMonoSingleton<T>::_pInstance() {
    if (_hasBeenFinalDestroyed) return nullptr;
    if (_instance) return _instance.Get();
    if (engine::World::TryCurrent() == nullptr) return nullptr;
    _instance = FindOrMake();
    if (_instance && !_hasBeenInitialised) {
        if (_instance->_isAutoInitialise) {
            _instance->Initialise();
        } else {
            engine::Log::Error(std::string(T::FULL_TYPE_NAME) +
                               " was not initialised before it's instance was accessed!");
        }
    }
    return _instance.Get();
}

template <class T>
T* BraskMonoSingleton<T>::FindOrMake() {
    if (T* found = engine::FindObjectOfType<T>()) return found;
    if (const engine::GameObject* original = engine::Resources::Current().LoadTemplate(T::TYPE_NAME)) {
        // The copy's creation normally takes the instance role already.
        if (T* copy = engine::Instantiate(*original).template GetComponent<T>()) return copy;
    }
    return engine::GameObject::Create(T::FULL_TYPE_NAME).template AddComponent<T>();
}

template <class T>
void BraskMonoSingleton<T>::OnCreate() {
    if (_dontDestroyOnLoad) engine::DontDestroyOnLoad(&GetGameObject());
    if (!_instance && !_hasBeenFinalDestroyed) {
        _instance = &Self();
        if (_isAutoInitialise && !_hasBeenInitialised) Initialise();
        return;
    }
    if (_instance.Get() == &Self()) return;
    BraskMonoSingleton* held = _instance.Get();  // the base's step, whatever the override's access
    if (held != nullptr && !held->OnResolveSingletonConflict(Self())) {
        RemoveDuplicate(*this, SingleInstancePolicy::Silent());
    }
}

template <class T>
void BraskMonoSingleton<T>::OnRemove() {
    if (!ReleaseSingleInstance(_instance, Self())) return;
    _hasBeenFinalDestroyed = !_allowBeingDestroyed;
    _hasBeenInitialised = false;
}

}  // namespace BraskEngine
