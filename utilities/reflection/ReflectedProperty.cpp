/*
 * Resolves the handle to its owner through ReflectionOwner, whose errors therefore come before the
 * getter or setter gets to run.
 */
#include "utilities/reflection/ReflectedProperty.h"

#include "utilities/reflection/ReflectedField.h"

namespace BraskEngine {

engine::ValueRef ReflectedProperty::GetValue(const engine::ValueRef& obj) const {
    return _property->Get(ReflectionOwner(obj, *_declaring));
}

void ReflectedProperty::SetValue(const engine::ValueRef& obj, const engine::ValueRef& value) const {
    _property->Set(ReflectionOwner(obj, *_declaring), value);
}

}  // namespace BraskEngine
