#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class TypeInfo;
class ValueRef;

// The run-time description of a C++ type that registered fields, properties and list elements hold,
// and of the registered classes themselves: what kind of type it is, its element and generic types,
// the registered class whose fields and properties its values have, and how a place of the type is
// read, written and, for lists, walked. There is one per type, made on first use by DescriptorOf<T>()
// (engine/core/TypeDescriptors.h), so types compare by address.
//   const engine::TypeDescriptor& type = engine::DescriptorOf<std::vector<int>>();
//   type.IsList() && type.Element() == &engine::DescriptorOf<int>()
class TypeDescriptor {
public:
    enum class Kind {
        Plain,      // bool, numbers, string
        Enum,       // an enumeration
        Value,      // the math types and other copyable values without registered fields
        Record,     // a registered record, held by value
        Object,     // an engine object (scene object or component), never held by value
        List,       // a growable list (std::vector), or the list of values of any type (ValueList)
        Array,      // a fixed-length array (std::array); every array is also a list
        Reference,  // a handle to an engine object (Ref<T>) or to a shared object (std::shared_ptr<T>)
        Opaque,     // anything else a field holds (events, asset handles): read and copied whole
    };

    TypeDescriptor(const TypeDescriptor&) = delete;
    TypeDescriptor& operator=(const TypeDescriptor&) = delete;
    virtual ~TypeDescriptor() = default;

    Kind GetKind() const { return _kind; }
    // "int", "string", "list<int>", "array<float,3>", "ref<Canvas>", a registered class's name, or the
    // C++ name without its namespace.
    virtual std::string Name() const = 0;

    bool IsArray() const { return _kind == Kind::Array; }
    bool IsList() const { return _kind == Kind::List || _kind == Kind::Array; }
    bool IsReference() const { return _kind == Kind::Reference; }

    // The registered class whose fields and properties values of this type have: a record's or engine
    // object's own, the referred type's for a reference, the collection members ("Count", or "Length"
    // for an array) for a list; null for other types.
    virtual const TypeInfo* Class() const { return nullptr; }
    // The descriptor of the registered base class, or null.
    const TypeDescriptor* Base() const;
    // Arrays and typed lists: the element type; null for other types and for the list of any values.
    virtual const TypeDescriptor* Element() const { return nullptr; }
    // The type arguments of a generic type in declaration order (a list's element type).
    virtual std::vector<const TypeDescriptor*> GenericArguments() const { return {}; }
    // References: the type referred to.
    virtual const TypeDescriptor* Target() const { return nullptr; }

    // How a place of this type reads as a value: a reference gives the object it refers to (null when
    // it refers to none), any other type the place itself.
    virtual ValueRef Read(void* place) const;
    // Stores `value` at the place: a value of this very type is copied in; null stores the type's
    // default (an empty reference); a reference also takes an object of its referred type. Any other
    // value throws ArgumentError.
    virtual void Write(void* place, const ValueRef& value) const;
    // A new default value of the type, held by the handle; null for a type that cannot be made.
    virtual ValueRef MakeDefault() const;
    // The value's text form, for messages.
    virtual std::string Text(const void* place) const;

    // Lists. An index outside the list throws ArgumentOutOfRangeError; a fixed-length array cannot
    // append (InvalidOperationError) and clears by resetting every element to its default.
    virtual int Count(const void* list) const;
    virtual ValueRef ElementAt(void* list, int index) const;
    virtual void SetElementAt(void* list, int index, const ValueRef& value) const;
    virtual void Clear(void* list) const;
    virtual void Append(void* list, const ValueRef& value) const;

protected:
    explicit TypeDescriptor(Kind kind) : _kind(kind) {}

    // Copies a value of this very type from one place to another; throws ArgumentError for a type that
    // cannot be copied.
    virtual void Assign(void* place, const void* from) const;
    // The members every list has: its count, as "Count" or as "Length" for an array.
    static std::unique_ptr<TypeInfo> CollectionMembers(const TypeDescriptor& collection);
    // Throws ArgumentError: "Object of type 'X' cannot be converted to type 'Y'".
    [[noreturn]] void ThrowNotConvertible(const ValueRef& value) const;
    // Throws ArgumentOutOfRangeError unless 0 <= index < count.
    static void CheckIndex(int index, int count);

private:
    Kind _kind;
};

// The descriptor of T, made on first use (engine/core/TypeDescriptors.h).
template <class T>
const TypeDescriptor& DescriptorOf();

}  // namespace engine
