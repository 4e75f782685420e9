#pragma once

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <string>

namespace BraskEngine {

// A plain register of one object per class T (an engine component, which declares FULL_TYPE_NAME).
// The register reads as empty once its object is destroyed.
//   Facades<T>::Register(this);  // in T's OnCreate
//   T* facade = Facades<T>::Instance();
template <class T>
class Facades {
public:
    Facades() = delete;

    // Replacing a live registered object logs a warning; null clears the register silently.
    static void Register(T* instance) {
        if (instance != nullptr && _instance) {
            engine::Log::Warning(std::string("Overwritten pre-existing singleton reference for ") + T::FULL_TYPE_NAME);
        }
        _instance = instance;
    }

    static T* Instance() { return _instance.Get(); }

private:
    inline static engine::Ref<T> _instance;
};

}  // namespace BraskEngine
