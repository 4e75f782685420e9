/*
 * Builds typed handles to values and answers questions about them. Each factory records origin,
 * address and type, or gives null for a null input. The accessors ask IsNull first, so a handle to
 * a destroyed engine object acts like an empty one.
 */
#include "engine/core/ValueRef.h"

#include "engine/core/Errors.h"
#include "engine/core/TypeInfo.h"

namespace engine {

ValueRef ValueRef::Of(Object* object) {
    ValueRef value;
    if (object == nullptr) return value;
    value._origin = Origin::Object;
    value._object = object;
    value._address = object;
    value._type = &object->GetType().Descriptor();
    value._life = object->LifeToken();
    value._bound = true;
    return value;
}

ValueRef ValueRef::At(void* place, const TypeDescriptor& type) {
    ValueRef value;
    if (place == nullptr) return value;
    value._origin = Origin::Place;
    value._address = place;
    value._type = &type;
    return value;
}

ValueRef ValueRef::Held(std::shared_ptr<void> keep, void* place, const TypeDescriptor& type) {
    ValueRef value;
    if (!keep || place == nullptr) return value;
    value._origin = Origin::Held;
    value._address = place;
    value._type = &type;
    value._keep = std::move(keep);
    value._copy = true;
    return value;
}

// A weak pointer that was never set also reports expired; without _bound, a place held elsewhere
// would read as null.
bool ValueRef::IsNull() const { return _origin == Origin::None || (_bound && _life.expired()); }

const TypeDescriptor* ValueRef::Type() const { return IsNull() ? nullptr : _type; }

Object* ValueRef::GetObject() const { return _origin == Origin::Object && !IsNull() ? _object : nullptr; }

void* ValueRef::Address() const {
    if (IsNull()) throw NullReferenceError("Access to a null or destroyed value");
    return _address;
}

bool ValueRef::IsCopy() const { return !IsNull() && _copy; }

std::string ValueRef::ToString() const {
    if (IsNull()) return "null";
    if (_origin == Origin::Object) return _object->ToString();
    return _type->Text(_address);
}

ValueRef ValueRef::Inner(ValueRef inner) const {
    // Only a place takes over the lifetime of its container: a field read from a held copy keeps
    // that copy alive.
    if (inner._origin != Origin::Place) return inner;
    inner._keep = _keep;
    inner._life = _life;
    inner._bound = _bound;
    inner._copy = _copy;
    return inner;
}

bool operator==(const ValueRef& a, const ValueRef& b) {
    const bool aNull = a.IsNull();
    const bool bNull = b.IsNull();
    if (aNull || bNull) return aNull && bNull;
    // The type counts too, since a struct and its first field can share an address.
    return a._address == b._address && a._type == b._type;
}

}  // namespace engine
