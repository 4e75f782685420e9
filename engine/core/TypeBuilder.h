#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeDescriptor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathJson.h"

#include <concepts>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {

template <class Owner, class F>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, F Owner::*member, FieldAccess access)
        : FieldInfo(std::move(name), FieldCodec<F>::TypeName(), access), _member(member) {}

    void Read(void* owner, const nlohmann::json& value, ReadContext& context) const override {
        FieldCodec<F>::Read(static_cast<Owner*>(owner)->*_member, value, context);
    }
    nlohmann::json Write(const void* owner) const override {
        return FieldCodec<F>::Write(static_cast<const Owner*>(owner)->*_member);
    }
    void Copy(const void* from, void* to, const CopyContext& context) const override {
        FieldCodec<F>::Copy(static_cast<const Owner*>(from)->*_member, static_cast<Owner*>(to)->*_member, context);
    }
    const TypeDescriptor& Type() const override { return DescriptorOf<F>(); }
    void* Place(void* owner) const override { return &(static_cast<Owner*>(owner)->*_member); }

private:
    F Owner::*_member;
};

// A property read through a const getter and, when given, written through a setter.
template <class Owner, class V>
class MemberProperty final : public PropertyInfo {
public:
    using Getter = std::function<V(const Owner&)>;
    using Setter = std::function<void(Owner&, V&&)>;

    MemberProperty(std::string name, FieldAccess access, Getter get, Setter set)
        : PropertyInfo(std::move(name), access), _get(std::move(get)), _set(std::move(set)) {}

    const TypeDescriptor& Type() const override { return DescriptorOf<V>(); }
    bool CanWrite() const override { return static_cast<bool>(_set); }
    ValueRef Get(void* owner) const override;
    void Set(void* owner, const ValueRef& value) const override;

private:
    Getter _get;
    Setter _set;
};

template <class P>
MethodKey KeyOf(const P& pointer) {
    static_assert(sizeof(P) <= sizeof(MethodKey), "member function pointer too wide for a method key");
    MethodKey key{};
    std::memcpy(key.data(), &pointer, sizeof(P));
    return key;
}

template <class A>
bool ArgumentAs(const MethodArgument& argument, std::remove_cvref_t<A>& out) {
    using V = std::remove_cvref_t<A>;
    if (const auto* value = std::get_if<V>(&argument)) {
        out = *value;
        return true;
    }
    return false;
}

// Fields and methods shared by component types and records.
template <class Owner, class Self>
class MemberTableBuilder {
public:
    using OwnerType = Owner;

    explicit MemberTableBuilder(TypeInfo& info) : _info(info) {}

    template <class F>
    Self& Field(std::string name, F Owner::*member, FieldAccess access = FieldAccess::Public) {
        static_assert(HasFieldCodec<F>, "no FieldCodec for this field type");
        _info._fields.push_back(std::make_unique<MemberField<Owner, F>>(std::move(name), member, access));
        return static_cast<Self&>(*this);
    }

    Self& Method(std::string name, void (Owner::*method)()) {
        _info._methods[name] = MethodInfo{name,
                                          [method](void* owner, const MethodArgument& argument) {
                                              if (!std::holds_alternative<std::monostate>(argument)) return false;
                                              (static_cast<Owner*>(owner)->*method)();
                                              return true;
                                          },
                                          KeyOf(method)};
        return static_cast<Self&>(*this);
    }

    template <class A>
    Self& Method(std::string name, void (Owner::*method)(A)) {
        _info._methods[name] = MethodInfo{name,
                                          [method](void* owner, const MethodArgument& argument) {
                                              std::remove_cvref_t<A> value{};
                                              if (!ArgumentAs<A>(argument, value)) return false;
                                              (static_cast<Owner*>(owner)->*method)(value);
                                              return true;
                                          },
                                          KeyOf(method)};
        return static_cast<Self&>(*this);
    }

    // A read-only property: the getter's value, under `name`. Properties are for reflection by name only.
    //   r.Property("_pCount", &Holder::_pCount);
    template <class G>
    Self& Property(std::string name, G (Owner::*getter)() const, FieldAccess access = FieldAccess::Public) {
        using V = std::remove_cvref_t<G>;
        _info._properties.push_back(std::make_unique<MemberProperty<Owner, V>>(
            std::move(name), access, [getter](const Owner& owner) -> V { return (owner.*getter)(); },
            typename MemberProperty<Owner, V>::Setter{}));
        return static_cast<Self&>(*this);
    }

    // A property with a getter and a setter (the two overloads of a `_pX` property).
    //   r.Property("_pValue", &Card::_pValue, &Card::_pValue);
    template <class G, class S>
    Self& Property(std::string name, G (Owner::*getter)() const, void (Owner::*setter)(S),
                   FieldAccess access = FieldAccess::Public) {
        using V = std::remove_cvref_t<G>;
        static_assert(std::is_same_v<V, std::remove_cvref_t<S>>, "the getter and the setter take different types");
        static_assert(std::is_default_constructible_v<V>, "a writable property needs a default-constructible type");
        _info._properties.push_back(std::make_unique<MemberProperty<Owner, V>>(
            std::move(name), access, [getter](const Owner& owner) -> V { return (owner.*getter)(); },
            [setter](Owner& owner, V&& value) { (owner.*setter)(std::move(value)); }));
        return static_cast<Self&>(*this);
    }

protected:
    TypeInfo& _info;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& builder) {
    T::Describe(builder);
};

template <class Builder>
using BuilderOwner = typename std::remove_reference_t<Builder>::OwnerType;

// "_speed" -> "speed"; a member without the leading underscore does not compile.
consteval const char* WithoutUnderscore(const char* member) {
    if (member[0] != '_') throw "ENGINE_FIELD_UNPREFIXED needs a member whose name starts with an underscore";
    return member + 1;
}

}  // namespace detail

// Registers the editor fields and named methods of component type C, inside C::Describe. A field whose
// data name is its member's name is named once with ENGINE_FIELD, one whose data name drops the member's
// leading underscore (the engine's components) with ENGINE_FIELD_UNPREFIXED; Field takes any other name.
//   ENGINE_FIELD(t, _speed);
//   ENGINE_FIELD(t, _target, engine::FieldAccess::Private).Method("OnBtnGo", &Mover::OnBtnGo);
//   ENGINE_FIELD_UNPREFIXED(t, _playOnAwake);                      // "playOnAwake"
//   r.Field("_Upgrades", &UpgradeData::Upgrades);                 // a name C++ reserves
template <class C>
class TypeBuilder : public detail::MemberTableBuilder<C, TypeBuilder<C>> {
    using detail::MemberTableBuilder<C, TypeBuilder<C>>::MemberTableBuilder;
};

// Registers the fields of a record type S (a plain struct held by value in fields), inside S::Describe.
template <class S>
class RecordBuilder : public detail::MemberTableBuilder<S, RecordBuilder<S>> {
    using detail::MemberTableBuilder<S, RecordBuilder<S>>::MemberTableBuilder;
};

// Registers `member` of the builder's type under the member's own name: ENGINE_FIELD(t, _anim).
#define ENGINE_FIELD(builder, member, ...) \
    (builder).Field(#member, &::engine::detail::BuilderOwner<decltype(builder)>::member __VA_OPT__(, ) __VA_ARGS__)

// Registers `member` under its name without the leading underscore: ENGINE_FIELD_UNPREFIXED(t, _rect) is "rect".
#define ENGINE_FIELD_UNPREFIXED(builder, member, ...)             \
    (builder).Field(::engine::detail::WithoutUnderscore(#member), \
                    &::engine::detail::BuilderOwner<decltype(builder)>::member __VA_OPT__(, ) __VA_ARGS__)

template <class T>
void TypeRegistry::Build(TypeInfo& info, std::string_view name) {
    info._name = ShortName(name);
    info._cppName = CppName(typeid(T));
    info._descriptor = &DescriptorOf<T>();
    if constexpr (requires { typename T::EngineBaseType; }) {
        static_assert(DeclaresOwnType<T>, "a component class needs its own ENGINE_TYPE declaration");
        static_assert(
            std::is_base_of_v<typename T::EngineBaseType, T> && !std::is_same_v<typename T::EngineBaseType, T>,
            "the base an ENGINE_TYPE names must be a base class of the type");
        info._base = &T::EngineBaseType::StaticType();
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info._create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    info._ownerOf = [](Object& object) -> void* { return static_cast<T*>(&dynamic_cast<T&>(object)); };
    if constexpr (std::is_base_of_v<Component, T>) {
        using Step = void (Component::*)();
        if constexpr (!std::is_same_v<decltype(&T::OnFrame), Step>) info._frameSteps |= TypeInfo::FRAME;
        if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), Step>) info._frameSteps |= TypeInfo::LATE_FRAME;
        if constexpr (!std::is_same_v<decltype(&T::OnFixedFrame), Step>) info._frameSteps |= TypeInfo::FIXED_FRAME;
        if constexpr (!std::is_same_v<decltype(&T::OnGui), Step>) info._frameSteps |= TypeInfo::GUI;
    }
    if constexpr (detail::Describable<T>) {
        TypeBuilder<T> builder(info);
        T::Describe(builder);
    }
}

template <class T>
const TypeInfo& TypeRegistry::Describe(std::string_view name) {
    static const TypeInfo info = [name] {
        TypeInfo built;
        Build<T>(built, name);
        return built;
    }();
    return info;
}

template <class T>
const TypeInfo& TypeRegistry::DescribeRecord(std::string_view name) {
    static const TypeInfo info = [name] {
        TypeInfo built;
        built._name = ShortName(name);
        built._cppName = CppName(typeid(T));
        built._descriptor = &DescriptorOf<T>();
        RecordBuilder<T> builder(built);
        T::Describe(builder);
        return built;
    }();
    return info;
}

namespace detail {
void ReadRecordFields(const TypeInfo& type, void* record, const nlohmann::json& value, ReadContext& context);
nlohmann::json WriteRecordFields(const TypeInfo& type, const void* record);
void CopyRecordFields(const TypeInfo& type, const void* from, void* to, const CopyContext& context);

template <class T>
std::string RecordName() {
    if constexpr (requires { T::TYPE_NAME; }) {
        return T::TYPE_NAME;
    } else {
        return "record";
    }
}
}  // namespace detail

// Records are written as objects of their fields; fields missing from the data keep their values.
template <Record S>
struct FieldCodec<S> {
    static const TypeInfo& Type() { return TypeRegistry::DescribeRecord<S>(detail::RecordName<S>()); }
    static std::string TypeName() { return Type().Name(); }
    static void Read(S& field, const nlohmann::json& value, ReadContext& context) {
        detail::ReadRecordFields(Type(), &field, value, context);
    }
    static nlohmann::json Write(const S& field) { return detail::WriteRecordFields(Type(), &field); }
    static void Copy(const S& from, S& to, const CopyContext& context) {
        detail::CopyRecordFields(Type(), &from, &to, context);
    }
};

}  // namespace engine

// The descriptors of field types (reflection by registered fields) and the typed ValueRef factories.
#include "engine/core/TypeDescriptors.h"
