#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;
template <class T>
class RecordBuilder;

// The table of registered types, by name. Types are built once, on first use, from their Describe.
class TypeRegistry {
public:
    // The type info of component type T, built on first use.
    template <class T>
    static const TypeInfo& Describe(std::string_view name);

    // The type info of record type T (a plain struct held in fields), built on first use.
    template <class T>
    static const TypeInfo& DescribeRecord(std::string_view name);

    // Makes the type findable by its name (data files name component types). Two types registering one
    // name is a programming error: InvalidOperationError naming both C++ types (registrations run as the
    // program starts, so such a program stops before its first engine); the first keeps the name.
    static void Register(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();

    // "BraskEngine::Foo" -> "Foo"; "Foo<Bar>" stays.
    static std::string ShortName(std::string_view qualified);
    // The C++ name of a type, as the compiler spells it ("BraskEngine::Foo").
    static std::string CppName(const std::type_info& type);

private:
    template <class T>
    static void Build(TypeInfo& info, std::string_view name);
};

// True when T declares its own type (ENGINE_TYPE or ENGINE_TYPE_INLINE naming T), not only inheriting
// its base's declaration.
template <class T>
concept DeclaresOwnType = requires {
    typename T::EngineSelfType;
}
&&std::is_same_v<typename T::EngineSelfType, T>;

}  // namespace engine

#define ENGINE_TYPE_CONCAT_INNER(a, b) a##b
#define ENGINE_TYPE_CONCAT(a, b) ENGINE_TYPE_CONCAT_INNER(a, b)

// In a component class body: declares the type's registration. Base is the direct base class. Every
// component class declares it: the engine calls only the per-frame steps the registered type overrides,
// and a class without its own declaration does not compile where it is added, looked up or registered.
//   class Button : public engine::Component { ENGINE_TYPE(Button, engine::Component) ... };
#define ENGINE_TYPE(Type, Base)                         \
public:                                                 \
    friend class ::engine::TypeRegistry;                \
    using EngineBaseType = Base;                        \
    using EngineSelfType = Type;                        \
    static const ::engine::TypeInfo& StaticType();      \
    const ::engine::TypeInfo& GetType() const override; \
                                                        \
private:

// In the component's source file: defines the registration and makes the type findable by name.
//   ENGINE_REGISTER_TYPE(Button)
#define ENGINE_REGISTER_TYPE(Type)                                                                                    \
    static_assert(::engine::DeclaresOwnType<Type>, #Type " needs its own ENGINE_TYPE(" #Type ", Base)");              \
    const ::engine::TypeInfo& Type::StaticType() { return ::engine::TypeRegistry::Describe<Type>(#Type); }            \
    const ::engine::TypeInfo& Type::GetType() const { return StaticType(); }                                          \
    namespace {                                                                                                       \
    [[maybe_unused]] const bool ENGINE_TYPE_CONCAT(engineTypeRegistered,                                              \
                                                   __LINE__) = (::engine::TypeRegistry::Register(Type::StaticType()), \
                                                                true);                                                \
    }

// For class templates and header-only abstract bases: the registration defined in the class body.
// The header must include "engine/core/TypeBuilder.h".
#define ENGINE_TYPE_INLINE(Type, Base, Name)                                                               \
public:                                                                                                    \
    friend class ::engine::TypeRegistry;                                                                   \
    using EngineBaseType = Base;                                                                           \
    using EngineSelfType = Type;                                                                           \
    static const ::engine::TypeInfo& StaticType() { return ::engine::TypeRegistry::Describe<Type>(Name); } \
    const ::engine::TypeInfo& GetType() const override {                                                   \
        static_assert(std::is_same_v<std::remove_cvref_t<decltype(*this)>, Type>,                          \
                      "ENGINE_TYPE_INLINE names another class than its own");                              \
        return StaticType();                                                                               \
    }                                                                                                      \
                                                                                                           \
private:
