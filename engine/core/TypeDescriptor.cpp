/*
 * Supplies what a type descriptor does when its class overrides nothing. List operations and
 * Assign throw, MakeDefault gives a null value, and Text falls back to the type's name. Write is
 * the shared path for storing: it settles null through MakeDefault, requires an exact type match,
 * and then hands both addresses to the virtual Assign. CollectionMembers builds the small TypeInfo
 * through which a list or array exposes its count as a property.
 */
#include "engine/core/TypeDescriptor.h"

#include "engine/core/Errors.h"
#include "engine/core/TypeDescriptors.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/ValueRef.h"
#include "engine/text/InvariantText.h"

namespace engine {

namespace {

// The count of a list, as the collection members' read-only "Count" (an array's "Length").
class CountProperty final : public PropertyInfo {
public:
    // Runs while the collection's own descriptor is still being constructed, so it asks only
    // IsArray(), which reads the kind the base constructor has already stored.
    explicit CountProperty(const TypeDescriptor& collection)
        : PropertyInfo(collection.IsArray() ? "Length" : "Count", FieldAccess::Public), _collection(collection) {}

    const TypeDescriptor& Type() const override { return DescriptorOf<int>(); }
    bool CanWrite() const override { return false; }
    // The count is boxed as a copy, so a value read earlier does not follow the list as it grows
    // or shrinks.
    ValueRef Get(void* owner) const override { return ValueRef::Copy(_collection.Count(owner)); }
    void Set(void* /*owner*/, const ValueRef& /*value*/) const override {
        throw InvalidOperationError("Property '" + Name() + "' has no setter");
    }

private:
    const TypeDescriptor& _collection;
};

}  // namespace

const TypeDescriptor* TypeDescriptor::Base() const {
    // A reference's Class() is its target's class, so without this test a reference would report
    // the target's base as its own.
    if (_kind != Kind::Record && _kind != Kind::Object) return nullptr;
    const TypeInfo* type = Class();
    const TypeInfo* base = type != nullptr ? type->Base() : nullptr;
    return base != nullptr ? &base->Descriptor() : nullptr;
}

ValueRef TypeDescriptor::Read(void* place) const { return ValueRef::At(place, *this); }

void TypeDescriptor::Write(void* place, const ValueRef& value) const {
    if (value.IsNull()) {
        // The default lives in this handle, which must last until Assign has copied from it.
        const ValueRef empty = MakeDefault();
        if (empty.IsNull()) ThrowNotConvertible(value);
        Assign(place, empty.Address());
        return;
    }
    // There is no numeric conversion: an int offered to a float place throws, because the two
    // descriptors have different addresses.
    if (value.Type() != this) ThrowNotConvertible(value);
    Assign(place, value.Address());
}

ValueRef TypeDescriptor::MakeDefault() const { return {}; }

std::string TypeDescriptor::Text(const void* /*place*/) const { return Name(); }

int TypeDescriptor::Count(const void* /*list*/) const {
    throw InvalidOperationError("Type '" + Name() + "' is not a list");
}

ValueRef TypeDescriptor::ElementAt(void* /*list*/, int /*index*/) const {
    throw InvalidOperationError("Type '" + Name() + "' is not a list");
}

void TypeDescriptor::SetElementAt(void* /*list*/, int /*index*/, const ValueRef& /*value*/) const {
    throw InvalidOperationError("Type '" + Name() + "' is not a list");
}

void TypeDescriptor::Clear(void* /*list*/) const {
    throw InvalidOperationError("Type '" + Name() + "' cannot be cleared");
}

void TypeDescriptor::Append(void* /*list*/, const ValueRef& /*value*/) const {
    throw InvalidOperationError("Type '" + Name() + "' cannot be appended to");
}

void TypeDescriptor::Assign(void* /*place*/, const void* /*from*/) const {
    throw ArgumentError("Values of type '" + Name() + "' cannot be copied");
}

std::unique_ptr<TypeInfo> TypeDescriptor::CollectionMembers(const TypeDescriptor& collection) {
    auto members = std::make_unique<TypeInfo>();
    members->_name = collection.IsArray() ? "array" : "list";
    members->_cppName = members->_name;
    // Only the address is kept, so the descriptor must outlive these members; the list descriptors
    // ensure that by owning them.
    members->_descriptor = &collection;
    members->_properties.push_back(std::make_unique<CountProperty>(collection));
    return members;
}

void TypeDescriptor::ThrowNotConvertible(const ValueRef& value) const {
    const TypeDescriptor* type = value.Type();
    throw ArgumentError("Object of type '" + (type != nullptr ? type->Name() : std::string("null")) +
                        "' cannot be converted to type '" + Name() + "'");
}

void TypeDescriptor::CheckIndex(int index, int count) {
    // With a count of 3, indexes 0 to 2 pass while -1 and 3 throw; with a count of 0 every index
    // throws.
    if (index < 0 || index >= count) {
        throw ArgumentOutOfRangeError(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection. (index " +
            text::FormatInt(index) + ", count " + text::FormatInt(count) + ")");
    }
}

}  // namespace engine
