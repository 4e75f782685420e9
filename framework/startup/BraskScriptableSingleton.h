#pragma once

#include "framework/startup/BraskScriptableObjectReference.h"
#include "framework/startup/RunStatics.h"
#include "framework/startup/ScriptableObject.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <memory>
#include <string>

namespace BraskEngine {

// Base of a data asset with one instance per class T (T derives from BraskScriptableSingleton<T> and
// declares TYPE_NAME, its class name, and FULL_TYPE_NAME). _pInstance finds the instance: the data
// asset at the resource path TYPE_NAME, else the first T that BraskScriptableObjectReference lists, else
// a new empty T with a warning; each instance found this way is initialised (Initialise) as it is taken.
//   const MySettings& settings = *MySettings::_pInstance();
template <class T>
class BraskScriptableSingleton : public ScriptableObject {
public:
    static std::shared_ptr<T> _pInstance();
    // An instance is held; never loads anything.
    static bool _pExists() { return _instance != nullptr; }

    virtual void Initialise() {}

private:
    static std::shared_ptr<T> Find();
    static void ResetStatics() { _instance.reset(); }

    inline static std::shared_ptr<T> _instance;
};

template <class T>
std::shared_ptr<T> BraskScriptableSingleton<T>::_pInstance() {
    if (_instance) return _instance;
    RunStatics::Register(&ResetStatics);
    std::shared_ptr<T> found = Find();
    if (!found) {
        engine::Log::Warning(std::string("BraskScriptableSingleton instance of type [") + T::FULL_TYPE_NAME +
                             "] couldn't be found. Does it exist? Is it in a Resources folder, or has it been added "
                             "to the BraskScriptableObjectReference?");
        found = std::make_shared<T>();
    }
    found->Initialise();
    _instance = std::move(found);
    return _instance;
}

template <class T>
std::shared_ptr<T> BraskScriptableSingleton<T>::Find() {
    if (engine::Engine::TryCurrent() == nullptr) return nullptr;
    if (std::shared_ptr<T> loaded = ScriptableObject::Load<T>(T::TYPE_NAME)) return loaded;
    return BraskScriptableObjectReference::GetScriptableObject<T>();
}

}  // namespace BraskEngine
