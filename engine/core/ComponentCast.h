#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"

#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Component;

namespace detail {

// Where the T part of a component lies from its Component part. That distance is the same for every
// object of one most derived class, so one `dynamic_cast` per class (and thread) finds it for good; a
// class that is not a T is remembered as such.
template <class T>
class InterfaceOffsets {
public:
    template <class C>
    static T* Cast(C* component) {
        if (component == nullptr) return nullptr;
        thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
        const std::type_info* type = &typeid(*component);
        auto found = offsets.find(type);
        if (found == offsets.end()) found = offsets.emplace(type, OffsetOf(component)).first;
        if (found->second == NOT_A_T) return nullptr;
        using Byte = std::conditional_t<std::is_const_v<C>, const std::byte, std::byte>;
        return reinterpret_cast<T*>(reinterpret_cast<Byte*>(component) + found->second);
    }

private:
    static constexpr std::ptrdiff_t NOT_A_T = std::numeric_limits<std::ptrdiff_t>::min();

    template <class C>
    static std::ptrdiff_t OffsetOf(C* component) {
        T* cast = dynamic_cast<T*>(component);
        if (cast == nullptr) return NOT_A_T;
        return reinterpret_cast<const std::byte*>(cast) - reinterpret_cast<const std::byte*>(component);
    }
};

}  // namespace detail

// The component as a T, or null. A component class that declares its own type is told by the engine's
// type info (a walk up the registered bases, each of which is a C++ base of the type), which costs a few
// pointer compares; an interface, which the registry does not know, by the distance one `dynamic_cast`
// found for the component's class.
template <class T, class C>
requires std::is_base_of_v<Component, std::remove_const_t<C>> T* ComponentCast(C* component) {
    using Target = std::remove_const_t<T>;
    if constexpr (std::is_base_of_v<Target, std::remove_const_t<C>>) {
        return component;
    } else if constexpr (std::is_base_of_v<Component, Target> && DeclaresOwnType<Target>) {
        using Base = std::conditional_t<std::is_const_v<C>, const Component, Component>;
        static const TypeInfo& target = Target::StaticType();
        if (component == nullptr || !component->GetType().IsA(target)) return nullptr;
        return static_cast<T*>(static_cast<Base*>(component));
    } else {
        return detail::InterfaceOffsets<T>::Cast(component);
    }
}

}  // namespace engine
