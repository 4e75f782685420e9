#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeDescriptor.h"

#include <memory>
#include <string>

namespace engine {

// A typed handle to a value, as reflection by registered fields hands values around: an engine object,
// a place inside something held elsewhere (a field, a list element), a copy the handle keeps (what a
// property read gives), or a shared object it keeps alive; or null.
//   engine::ValueRef object = engine::ValueRef::Of(component);          // its registered type
//   engine::ValueRef two = engine::ValueRef::Copy(2);
//   int* held = two.As<int>();
// A place inside an engine object reads as null once the object is destroyed; any other place is valid
// as long as what holds it is unchanged (for the current call, like the pointers the engine hands out).
// The typed factories and As<T> are defined with the descriptors, in engine/core/TypeDescriptors.h.
class ValueRef {
public:
    ValueRef() = default;

    // An engine object; its type is the registered type of its most derived class. Null gives null.
    static ValueRef Of(Object* object);
    static ValueRef Of(Object& object) { return Of(&object); }
    // A place of the given type held elsewhere.
    static ValueRef At(void* place, const TypeDescriptor& type);
    template <class T>
    static ValueRef Place(T& place);
    // A value held by the handle and its copies: `keep` owns the value at `place`.
    static ValueRef Held(std::shared_ptr<void> keep, void* place, const TypeDescriptor& type);
    // A copy of `value`, held by the handle; a reference gives the object it refers to.
    template <class T>
    static ValueRef Copy(T value);
    // A shared object, kept alive by the handle; an empty pointer gives null.
    template <class T>
    static ValueRef Shared(std::shared_ptr<T> object);

    // No value, or an engine object (or a place inside one) that has been destroyed.
    bool IsNull() const;
    explicit operator bool() const { return !IsNull(); }

    // The value's type, or null for null.
    const TypeDescriptor* Type() const;
    // The engine object, or null for anything else.
    Object* GetObject() const;
    // Where the value lives; NullReferenceError for null.
    void* Address() const;
    // A copy held by the handle, or a place inside one: writing into it changes nothing else.
    bool IsCopy() const;
    // What keeps a held or shared value alive (null for objects and places held elsewhere).
    const std::shared_ptr<void>& Keeper() const { return _keep; }

    // The value as a T when it is one (an engine object: when its class is, or derives from, T); else null.
    template <class T>
    T* As() const;

    // The text form, for messages: an object's own, a value's text, "null" for null.
    std::string ToString() const;

    // `inner` (read from a place inside this value) as a place that lives as long as this value does, and
    // is a copy when this value is; an object or shared value stays as it is.
    ValueRef Inner(ValueRef inner) const;

    // The same object, or the same place as the same type; null equals null.
    friend bool operator==(const ValueRef& a, const ValueRef& b);

private:
    enum class Origin { None, Object, Place, Held, Shared };

    Origin _origin = Origin::None;
    void* _address = nullptr;
    const TypeDescriptor* _type = nullptr;
    Object* _object = nullptr;
    std::shared_ptr<void> _keep;
    std::weak_ptr<const void> _life;
    bool _bound = false;
    bool _copy = false;
};

}  // namespace engine

// The typed factories need the descriptors.
#include "engine/core/TypeDescriptors.h"
