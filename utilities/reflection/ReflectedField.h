#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/core/ValueRef.h"

#include <string>

namespace BraskEngine {

// A registered field found by name, with the registered class that declares it: its declared type, and
// its value read from and written into an object of that class (or of a class derived from it).
class ReflectedField {
public:
    ReflectedField() = default;
    ReflectedField(const engine::FieldInfo& field, const engine::TypeInfo& declaring)
        : _field(&field), _declaring(&declaring) {}

    explicit operator bool() const { return _field != nullptr; }

    const engine::FieldInfo& Info() const { return *_field; }
    const std::string& Name() const { return _field->Name(); }
    const engine::TypeDescriptor& FieldType() const { return _field->Type(); }
    const engine::TypeInfo& DeclaringType() const { return *_declaring; }

    // The field's value in the object: the field itself (a place inside the object), or for a
    // reference the object it refers to.
    engine::ValueRef GetValue(const engine::ValueRef& obj) const;
    // Stores `value` in the object's field; ArgumentError for a value of another type.
    void SetValue(const engine::ValueRef& obj, const engine::ValueRef& value) const;

private:
    const engine::FieldInfo* _field = nullptr;
    const engine::TypeInfo* _declaring = nullptr;
};

// What the members of `declaring` expect as their owner, in `obj`: an engine object viewed as that class,
// or the place of a record or list. InvalidOperationError when `obj` is not of that class.
void* ReflectionOwner(const engine::ValueRef& obj, const engine::TypeInfo& declaring);

}  // namespace BraskEngine
