#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>
#include <type_traits>

namespace BraskEngine {

// A plain register of one object per class T, which declares FULL_TYPE_NAME. For an engine component
// the register reads as empty once its object is destroyed; a plain object is held as given and its
// owner clears the register before it goes.
//   Facades<T>::Register(this);  // in T's OnCreate
//   T* facade = Facades<T>::Instance();
template <class T>
class Facades {
public:
    Facades() = delete;

    // Replacing a live registered object logs a warning; null clears the register silently.
    static void Register(T* instance) {
        if (instance != nullptr && Instance() != nullptr) {
            engine::Log::Warning(std::string("Overwritten pre-existing singleton reference for ") + T::FULL_TYPE_NAME);
        }
        _instance = instance;
    }

    static T* Instance() {
        if constexpr (IS_ENGINE_OBJECT) {
            return _instance.Get();
        } else {
            return _instance;
        }
    }

private:
    static constexpr bool IS_ENGINE_OBJECT = std::is_base_of_v<engine::Object, T>;
    inline static std::conditional_t<IS_ENGINE_OBJECT, engine::Ref<T>, T*> _instance = nullptr;
};

}  // namespace BraskEngine
