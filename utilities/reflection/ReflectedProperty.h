#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/core/ValueRef.h"

#include <string>

namespace BraskEngine {

// A registered property found by name, with the registered class that declares it: its declared type, its
// value read through its getter (a copy) and written through its setter.
class ReflectedProperty {
public:
    ReflectedProperty() = default;
    ReflectedProperty(const engine::PropertyInfo& property, const engine::TypeInfo& declaring)
        : _property(&property), _declaring(&declaring) {}

    explicit operator bool() const { return _property != nullptr; }

    const engine::PropertyInfo& Info() const { return *_property; }
    const std::string& Name() const { return _property->Name(); }
    const engine::TypeDescriptor& PropertyType() const { return _property->Type(); }
    const engine::TypeInfo& DeclaringType() const { return *_declaring; }
    bool CanWrite() const { return _property->CanWrite(); }

    // The getter's value, as a copy held by the handle (a reference gives the object it refers to).
    engine::ValueRef GetValue(const engine::ValueRef& obj) const;
    // Writes through the setter: InvalidOperationError without one, ArgumentError for another type.
    void SetValue(const engine::ValueRef& obj, const engine::ValueRef& value) const;

private:
    const engine::PropertyInfo* _property = nullptr;
    const engine::TypeInfo* _declaring = nullptr;
};

}  // namespace BraskEngine
