/*
 * Reads and writes a registered field by turning the handle into its owner's address, then asking
 * the field for its place there and its descriptor for the transfer; ReflectedProperty resolves
 * owners through the same function.
 */
#include "utilities/reflection/ReflectedField.h"

#include "engine/core/Errors.h"

namespace BraskEngine {

void* ReflectionOwner(const engine::ValueRef& obj, const engine::TypeInfo& declaring) {
    if (engine::Object* object = obj.GetObject()) return declaring.OwnerOf(*object);
    const engine::TypeDescriptor* type = obj.Type();
    if (type == nullptr) throw engine::NullReferenceError("A member of " + declaring.Name() + " read from null");
    // Outside engine objects the class must match exactly, bases included, and a reference must be
    // dereferenced by the caller beforehand.
    if (type->Class() != &declaring || type->IsReference()) {
        throw engine::InvalidOperationError("A value of type " + type->Name() + " has no members of " +
                                            declaring.Name());
    }
    return obj.Address();
}

engine::ValueRef ReflectedField::GetValue(const engine::ValueRef& obj) const {
    void* place = _field->Place(ReflectionOwner(obj, *_declaring));
    return obj.Inner(_field->Type().Read(place));
}

void ReflectedField::SetValue(const engine::ValueRef& obj, const engine::ValueRef& value) const {
    _field->Type().Write(_field->Place(ReflectionOwner(obj, *_declaring)), value);
}

}  // namespace BraskEngine
