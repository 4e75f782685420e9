/*
 * Turns C++ types into run-time descriptors and connects them to ValueRef handles.
 * DescriptorOf<T>() picks a descriptor class at compile time through DescriptorFor and keeps one
 * static instance, whose address serves as the type's identity. Callers then pass untyped places,
 * which the descriptor casts back to T without a check, so a place must hold a live value of
 * exactly that type. Lists and arrays check the index and leave reading and writing an element to
 * the element's own descriptor. The ValueRef and MemberProperty templates at the end are built on
 * the same Read and Write calls.
 */
#pragma once

// The descriptors of the types registered fields and properties hold, chosen by DescriptorFor<T>:
//   bool, numbers, string           Plain
//   enumerations                    Enum
//   records (RecordBuilder)         Record: the record's registered fields and properties
//   engine objects, interfaces      Object: the class's registered fields and properties
//   std::vector<T>                  List of T ("Count"); a std::vector<bool> hands out copies of its flags
//   std::array<T, N>                Array of T ("Length"): fixed length, clears to defaults
//   engine::Ref<T>                  Reference: reads as the object, takes an object of class T
//   std::shared_ptr<T>              Reference: reads as the shared object, takes one of type T
//   the math types                  Value
//   anything else                   Opaque
// A list type of one's own specialises DescriptorFor with a TypeDescriptor of kind List.
// Included at the end of engine/core/TypeBuilder.h and engine/core/ValueRef.h.

#include "engine/core/TypeBuilder.h"
#include "engine/core/ValueRef.h"

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeDescriptor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/InvariantText.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

namespace detail {

template <class T>
std::string ShortTypeName() {
    return TypeRegistry::ShortName(TypeRegistry::CppName(typeid(T)));
}

// The bool test has to come before the signedness test: bool is not a signed type, so it would
// otherwise reach the last branch and print as 1 or 0.
template <class T>
std::string PlainValueText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        return text::FormatDouble(static_cast<double>(value));
    } else if constexpr (std::is_signed_v<T>) {
        return text::FormatInt(static_cast<int64_t>(value));
    } else {
        return text::FormatUInt(static_cast<uint64_t>(value));
    }
}

// Values held by value: made, copied and written whole.
template <class T>
class HeldValueDescriptor : public TypeDescriptor {
public:
    // The value is value-initialised, so a number starts at 0. For a type without a default
    // constructor the result is null, and the inherited Write then refuses null for that type.
    ValueRef MakeDefault() const override {
        if constexpr (std::is_default_constructible_v<T>) {
            auto value = std::make_shared<T>();
            // The raw pointer is taken before the move because the order in which call arguments
            // are evaluated is not fixed; value.get() inside the call could see an already emptied
            // pointer.
            T* place = value.get();
            return ValueRef::Held(std::move(value), place, *this);
        } else {
            return {};
        }
    }

protected:
    explicit HeldValueDescriptor(Kind kind) : TypeDescriptor(kind) {}

    // Both casts are unchecked. The inherited Write compares descriptors before it calls this, and
    // any other caller must guarantee the types in the same way.
    void Assign(void* place, const void* from) const override {
        if constexpr (std::is_copy_assignable_v<T>) {
            *static_cast<T*>(place) = *static_cast<const T*>(from);
        } else {
            TypeDescriptor::Assign(place, from);
        }
    }
};

template <class T>
class PlainDescriptor final : public HeldValueDescriptor<T> {
public:
    PlainDescriptor() : HeldValueDescriptor<T>(TypeDescriptor::Kind::Plain) {}
    std::string Name() const override { return FieldCodec<T>::TypeName(); }
    std::string Text(const void* place) const override { return PlainValueText(*static_cast<const T*>(place)); }
};

template <class T>
class EnumDescriptor final : public HeldValueDescriptor<T> {
public:
    EnumDescriptor() : HeldValueDescriptor<T>(TypeDescriptor::Kind::Enum) {}
    std::string Name() const override { return ShortTypeName<T>(); }
    std::string Text(const void* place) const override {
        const T value = *static_cast<const T*>(place);
        if constexpr (NamedEnum<T>) {
            const std::string_view name = EnumName(value);
            // A value with no name falls through to its number, so an unnamed value of 7 reads as
            // "7".
            if (!name.empty()) return std::string(name);
        }
        return text::FormatInt(static_cast<int64_t>(ToUnderlying(value)));
    }
};

// Values without registered members: the math types (Value) and anything else (Opaque).
template <class T, TypeDescriptor::Kind K>
class WholeDescriptor final : public HeldValueDescriptor<T> {
public:
    WholeDescriptor() : HeldValueDescriptor<T>(K) {}
    std::string Name() const override { return ShortTypeName<T>(); }
};

template <class S>
class RecordDescriptor final : public HeldValueDescriptor<S> {
public:
    RecordDescriptor() : HeldValueDescriptor<S>(TypeDescriptor::Kind::Record) {}
    // The record's TYPE_NAME when it declares one, else its C++ name without the namespace.
    std::string Name() const override {
        if constexpr (requires { S::TYPE_NAME; }) {
            return Class()->Name();
        } else {
            return ShortTypeName<S>();
        }
    }
    const TypeInfo* Class() const override { return &FieldCodec<S>::Type(); }
};

// Null comes back when an interface is implemented by something that is not an Object, because the
// cross cast finds no Object part in it.
template <class T>
Object* AsObject(T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return target;
    } else {
        return dynamic_cast<Object*>(target);  // an interface implemented by an engine object
    }
}

// Engine objects and the interfaces they implement: never held by value.
template <class T>
class ObjectDescriptor final : public TypeDescriptor {
public:
    // Derives directly from TypeDescriptor rather than HeldValueDescriptor, so MakeDefault stays
    // null and Assign throws. As a result the inherited Write throws ArgumentError for null and
    // for a value of this type alike.
    ObjectDescriptor() : TypeDescriptor(Kind::Object) {}
    std::string Name() const override {
        const TypeInfo* type = Class();
        return type != nullptr ? type->Name() : ShortTypeName<T>();
    }
    // An interface without StaticType() has no registered class, which is why Name() needs its
    // fallback and callers must expect null.
    const TypeInfo* Class() const override {
        if constexpr (requires { T::StaticType(); }) {
            return &T::StaticType();
        } else {
            return nullptr;
        }
    }
    ValueRef Read(void* place) const override { return ValueRef::Of(AsObject(static_cast<T*>(place))); }
};

template <class E>
class VectorDescriptor final : public HeldValueDescriptor<std::vector<E>> {
    using List = std::vector<E>;

public:
    // The base is built first, so the kind is known when CollectionMembers receives *this. Nothing
    // called from here may ask DescriptorOf for this same list type: its static is still being
    // initialised, and entering it again is undefined behaviour.
    VectorDescriptor()
        : HeldValueDescriptor<List>(TypeDescriptor::Kind::List), _members(TypeDescriptor::CollectionMembers(*this)) {}

    std::string Name() const override { return "list<" + DescriptorOf<E>().Name() + ">"; }
    const TypeInfo* Class() const override { return _members.get(); }
    // The element's descriptor is looked up on each call instead of being stored at construction,
    // so making a list's descriptor does not require the element's to exist yet.
    const TypeDescriptor* Element() const override { return &DescriptorOf<E>(); }
    std::vector<const TypeDescriptor*> GenericArguments() const override { return {Element()}; }

    int Count(const void* list) const override { return static_cast<int>(static_cast<const List*>(list)->size()); }
    // Reading goes through the element's descriptor, so a list of references gives the objects
    // themselves. For plain elements the handle points into the vector's storage and is valid only
    // until the vector reallocates or is cleared.
    ValueRef ElementAt(void* list, int index) const override {
        TypeDescriptor::CheckIndex(index, Count(list));
        List& items = *static_cast<List*>(list);
        // Writing through the copy returned here does not change the list; a flag is changed with
        // SetElementAt.
        if constexpr (std::is_same_v<E, bool>) {
            return ValueRef::Copy<bool>(items[static_cast<size_t>(index)]);  // packed flags have no place
        } else {
            return DescriptorOf<E>().Read(&items[static_cast<size_t>(index)]);
        }
    }
    void SetElementAt(void* list, int index, const ValueRef& value) const override {
        TypeDescriptor::CheckIndex(index, Count(list));
        List& items = *static_cast<List*>(list);
        if constexpr (std::is_same_v<E, bool>) {
            // The value is converted into a real bool first, since a packed flag has no address to
            // pass to Write. If Write throws, the list is untouched.
            bool flag = false;
            DescriptorOf<bool>().Write(&flag, value);
            items[static_cast<size_t>(index)] = flag;
        } else {
            DescriptorOf<E>().Write(&items[static_cast<size_t>(index)], value);
        }
    }
    void Clear(void* list) const override { static_cast<List*>(list)->clear(); }
    void Append(void* list, const ValueRef& value) const override {
        if constexpr (std::is_default_constructible_v<E>) {
            // The item is completed before the list grows, so a refused value leaves the list as
            // it was, and a value that refers to an element of this same list is copied before any
            // reallocation. Null appends the element's default: a list of ints holding 1, 2
            // becomes 1, 2, 0.
            E item{};
            DescriptorOf<E>().Write(&item, value);
            static_cast<List*>(list)->push_back(std::move(item));
        } else {
            TypeDescriptor::Append(list, value);
        }
    }

private:
    std::unique_ptr<TypeInfo> _members;
};

template <class E, size_t N>
class ArrayDescriptor final : public HeldValueDescriptor<std::array<E, N>> {
    using Array = std::array<E, N>;

public:
    ArrayDescriptor()
        : HeldValueDescriptor<Array>(TypeDescriptor::Kind::Array), _members(TypeDescriptor::CollectionMembers(*this)) {}

    std::string Name() const override { return DescriptorOf<E>().Name() + "[" + std::to_string(N) + "]"; }
    const TypeInfo* Class() const override { return _members.get(); }
    // GenericArguments() is not overridden for arrays and stays empty, so Element() is the way to
    // reach the element type.
    const TypeDescriptor* Element() const override { return &DescriptorOf<E>(); }

    int Count(const void*) const override { return static_cast<int>(N); }
    ValueRef ElementAt(void* list, int index) const override {
        TypeDescriptor::CheckIndex(index, static_cast<int>(N));
        return DescriptorOf<E>().Read(&(*static_cast<Array*>(list))[static_cast<size_t>(index)]);
    }
    void SetElementAt(void* list, int index, const ValueRef& value) const override {
        TypeDescriptor::CheckIndex(index, static_cast<int>(N));
        DescriptorOf<E>().Write(&(*static_cast<Array*>(list))[static_cast<size_t>(index)], value);
    }
    // The length never changes: an array of three ints holding 4, 5, 6 becomes 0, 0, 0 and still
    // counts 3.
    void Clear(void* list) const override {
        if constexpr (std::is_default_constructible_v<E> && std::is_copy_assignable_v<E>) {
            static_cast<Array*>(list)->fill(E{});
        } else {
            TypeDescriptor::Clear(list);
        }
    }
    void Append(void*, const ValueRef&) const override {
        throw InvalidOperationError("Collection was of a fixed size");
    }

private:
    std::unique_ptr<TypeInfo> _members;
};

template <class T>
class RefDescriptor final : public HeldValueDescriptor<Ref<T>> {
public:
    RefDescriptor() : HeldValueDescriptor<Ref<T>>(TypeDescriptor::Kind::Reference) {}

    std::string Name() const override { return "ref<" + Target()->Name() + ">"; }
    const TypeDescriptor* Target() const override { return &DescriptorOf<T>(); }
    const TypeInfo* Class() const override { return Target()->Class(); }

    ValueRef Read(void* place) const override {
        T* target = static_cast<Ref<T>*>(place)->Get();
        return target != nullptr ? ValueRef::Of(AsObject(target)) : ValueRef{};
    }
    // Accepts three forms in turn: null empties the handle, another Ref<T> is copied, and an
    // engine object is taken if it is a T. Anything else throws with the handle unchanged.
    void Write(void* place, const ValueRef& value) const override {
        Ref<T>& handle = *static_cast<Ref<T>*>(place);
        if (value.IsNull()) {
            handle.Reset();
            return;
        }
        if (value.Type() == this) {
            handle = *static_cast<const Ref<T>*>(value.Address());
            return;
        }
        if (Object* object = value.GetObject()) {
            // The run-time cast also accepts classes derived from T and objects that implement T
            // as an interface, which comparing descriptors would refuse.
            if (T* target = dynamic_cast<T*>(object)) {
                handle.Reset(target);
                return;
            }
        }
        TypeDescriptor::ThrowNotConvertible(value);
    }
    std::string Text(const void* place) const override {
        return Read(const_cast<void*>(place)).ToString();  // reading changes nothing
    }
};

template <class T>
class SharedDescriptor final : public HeldValueDescriptor<std::shared_ptr<T>> {
    using Pointer = std::shared_ptr<T>;

public:
    SharedDescriptor() : HeldValueDescriptor<Pointer>(TypeDescriptor::Kind::Reference) {}

    std::string Name() const override { return "shared<" + Target()->Name() + ">"; }
    const TypeDescriptor* Target() const override { return &DescriptorOf<T>(); }
    const TypeInfo* Class() const override { return Target()->Class(); }

    // The pointer is passed by value, so the returned handle shares ownership and keeps the object
    // alive even if this place is reset afterwards.
    ValueRef Read(void* place) const override { return ValueRef::Shared(*static_cast<Pointer*>(place)); }
    void Write(void* place, const ValueRef& value) const override {
        Pointer& pointer = *static_cast<Pointer*>(place);
        if (value.IsNull()) {
            pointer.reset();
            return;
        }
        if (value.Type() == this) {
            pointer = *static_cast<const Pointer*>(value.Address());
            return;
        }
        // A shared object (or a copy held by a handle) of type T: the pointer shares it.
        if (value.Type() == Target() && value.Keeper() && value.Keeper().get() == value.Address()) {
            // The cast back to T relies on both tests above: the type must be exactly T, and the
            // kept address must be the value's own. A value lying inside a larger kept object
            // would have a different address and is refused, as is a type derived from T.
            pointer = std::static_pointer_cast<T>(value.Keeper());
            return;
        }
        TypeDescriptor::ThrowNotConvertible(value);
    }
    std::string Text(const void* place) const override { return Read(const_cast<void*>(place)).ToString(); }
};

// Both directions must compile; a type with only to_json does not qualify. The outcome decides
// just the kind, Value or Opaque, since WholeDescriptor treats the two alike.
template <class T>
concept JsonValue = requires(nlohmann::json& j, const T& v, T& out) {
    to_json(j, v);
    from_json(j, out);
};

}  // namespace detail

// The descriptor class of T; specialise it for a list type of one's own.
template <class T>
struct DescriptorFor {
    using type = std::conditional_t<
        PlainValue<T>, detail::PlainDescriptor<T>,
        std::conditional_t<
            std::is_enum_v<T>, detail::EnumDescriptor<T>,
            std::conditional_t<
                Record<T>, detail::RecordDescriptor<T>,
                std::conditional_t<std::is_base_of_v<Object, T> || std::is_abstract_v<T>, detail::ObjectDescriptor<T>,
                                   detail::WholeDescriptor<T, detail::JsonValue<T> ? TypeDescriptor::Kind::Value
                                                                                   : TypeDescriptor::Kind::Opaque>>>>>;
};

// A partial specialisation is preferred to the primary template, so vectors never reach its chain
// of tests. The same holds for the specialisations below.
template <class E>
struct DescriptorFor<std::vector<E>> {
    using type = detail::VectorDescriptor<E>;
};

template <class E, size_t N>
struct DescriptorFor<std::array<E, N>> {
    using type = detail::ArrayDescriptor<E, N>;
};

template <class T>
struct DescriptorFor<Ref<T>> {
    using type = detail::RefDescriptor<T>;
};

// A pointer to const falls back to the primary template, because SharedDescriptor reads through
// ValueRef::Shared, which does not compile for const types.
template <class T>
    requires(!std::is_const_v<T>)
struct DescriptorFor<std::shared_ptr<T>> {
    using type = detail::SharedDescriptor<T>;
};

template <class T>
const TypeDescriptor& DescriptorOf() {
    using Bare = std::remove_cv_t<T>;
    // Const and volatile are stripped so that int and const int share one descriptor; separate
    // instances would break every comparison by address.
    if constexpr (!std::is_same_v<T, Bare>) {
        return DescriptorOf<Bare>();
    } else {
        // Initialisation of a local static happens once, even when several threads ask at the same
        // time. The instance never moves, so its address can be stored freely.
        static const typename DescriptorFor<T>::type descriptor{};
        return descriptor;
    }
}

// The handle does not remember that the place was const, so the caller must not write through it
// to an object that was defined const.
template <class T>
ValueRef ValueRef::Place(T& place) {
    return At(const_cast<std::remove_const_t<T>*>(&place), DescriptorOf<T>());
}

// Boxes the value and then reads the box through its descriptor, so that a copied Ref<T> comes out
// as the object it refers to and not as a handle.
template <class T>
ValueRef ValueRef::Copy(T value) {
    auto box = std::make_shared<T>(std::move(value));
    T* place = box.get();
    const TypeDescriptor& type = DescriptorOf<T>();
    ValueRef held = Held(std::move(box), place, type);
    ValueRef read = type.Read(place);
    // Reading a plain value such as 5 gives a bare place inside the box. Returning that would
    // leave it dangling once the box is freed, so the owning handle is returned instead.
    return read._origin == Origin::Place ? held : read;  // a reference gives the object it refers to
}

template <class T>
ValueRef ValueRef::Shared(std::shared_ptr<T> object) {
    static_assert(!std::is_const_v<T>, "a shared value is written through its handle, so it cannot be const");
    if (!object) return {};
    T* place = object.get();
    ValueRef value = Held(std::move(object), place, DescriptorOf<T>());
    // Copy builds its boxes with Held as well, so the origin and the copy mark are corrected here
    // to show that this is the shared object itself.
    value._origin = Origin::Shared;
    value._copy = false;
    return value;
}

// For an engine object a polymorphic T is matched by run-time cast, so base classes and interfaces
// work too. Every other value needs the exact type: asking an int for a float gives null.
template <class T>
T* ValueRef::As() const {
    if (IsNull()) return nullptr;
    if constexpr (std::is_polymorphic_v<T>) {
        if (_origin == Origin::Object) return dynamic_cast<T*>(_object);
    }
    if (_type == &DescriptorOf<T>()) return static_cast<T*>(_address);
    return nullptr;
}

namespace detail {

// The result is detached from the owner, so changing a returned record has no effect on the
// property until it is passed to Set.
template <class Owner, class V>
ValueRef MemberProperty<Owner, V>::Get(void* owner) const {
    return ValueRef::Copy<V>(_get(*static_cast<const Owner*>(owner)));
}

template <class Owner, class V>
void MemberProperty<Owner, V>::Set(void* owner, const ValueRef& value) const {
    if (!_set) throw InvalidOperationError("Property '" + Name() + "' has no setter");
    if constexpr (std::is_default_constructible_v<V>) {
        // Converting into a temporary first means the setter does not run when the value is
        // refused. Null reaches the setter as the type's default, for example 0 for an int.
        V converted{};
        DescriptorOf<V>().Write(&converted, value);
        _set(*static_cast<Owner*>(owner), std::move(converted));
    }
}

}  // namespace detail

}  // namespace engine
