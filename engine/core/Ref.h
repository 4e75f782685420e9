#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace engine {

// A handle to an engine object that reads as absent once the object is destroyed.
//   engine::Ref<Canvas> _canvas = GetComponent<Canvas>();
//   if (_canvas) _canvas->sortingOrder(3);
// Dereferencing an absent handle throws NullReferenceError (a programming error).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}             // NOLINT: implicit by design
    Ref(T* object) { Reset(object); }  // NOLINT: implicit by design

    template <class U>
        requires(std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) {  // NOLINT: implicit by design
        Reset(other.Get());
    }

    // The object, or null when none was set or it has been destroyed.
    T* Get() const { return (_object != nullptr && !_life.expired()) ? _object : nullptr; }

    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset(T* object = nullptr) {
        _object = object;
        const Object* owner = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            owner = object;
        } else {
            owner = dynamic_cast<const Object*>(object);  // an interface implemented by an engine object
        }
        if (owner != nullptr) {
            _life = owner->LifeToken();
        } else {
            _object = nullptr;
            _life.reset();
        }
    }

    // Handles compare equal when they refer to the same live object, or when both are absent.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* object) const { return Get() == object; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T& Checked() const {
        T* object = Get();
        if (object == nullptr) throw NullReferenceError("Access to an absent or destroyed engine object");
        return *object;
    }

    T* _object = nullptr;
    std::weak_ptr<const void> _life;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
