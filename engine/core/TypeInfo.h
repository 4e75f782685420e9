#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Object;
class Component;
class GameObject;
class TypeDescriptor;
class TypeRegistry;
class ValueRef;

namespace detail {
template <class Owner, class Self>
class MemberTableBuilder;
}  // namespace detail

enum class FieldAccess { Public, Protected, Private };

// Resolves object references while a data file is read: "Root/Child" paths inside the file, and
// {"template": "path"} references to loaded templates.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // The scene object a reference names, or null (the reader has logged why).
    virtual GameObject* ResolveObject(const nlohmann::json& reference) = 0;
    // The data file being read, as its logs name it; empty when there is none.
    virtual std::string Source() const { return {}; }
    // The "Bad value" line of a field that refused its value: the field keeps what it held.
    void LogBadValue(std::string_view owner, std::string_view field, std::string_view reason) const;
};

// A context for a data file read inside another (a data asset named by a field): references resolve as the
// outer file's do, and logs name the inner file.
class NestedFileContext final : public ReadContext {
public:
    NestedFileContext(ReadContext& outer, std::string source) : _outer(outer), _source(std::move(source)) {}
    GameObject* ResolveObject(const nlohmann::json& reference) override { return _outer.ResolveObject(reference); }
    std::string Source() const override { return _source; }

private:
    ReadContext& _outer;
    std::string _source;
};

// Maps objects of a copied tree to their copies; references outside the tree are kept.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    virtual Object* Map(Object* source) const = 0;
};

// One editor field of a type or record: its name, type text and access, and how it is read from
// data, written to data and copied.
class FieldInfo {
public:
    FieldInfo(std::string name, std::string typeName, FieldAccess access)
        : _name(std::move(name)), _typeName(std::move(typeName)), _access(access) {}
    virtual ~FieldInfo() = default;

    const std::string& Name() const { return _name; }
    const std::string& TypeName() const { return _typeName; }
    FieldAccess Access() const { return _access; }

    virtual void Read(void* owner, const nlohmann::json& value, ReadContext& context) const = 0;
    virtual nlohmann::json Write(const void* owner) const = 0;
    virtual void Copy(const void* from, void* to, const CopyContext& context) const = 0;

    // The field's declared type, and where the field lives in an owner, for reflection by name.
    virtual const TypeDescriptor& Type() const = 0;
    virtual void* Place(void* owner) const = 0;

private:
    std::string _name;
    std::string _typeName;
    FieldAccess _access;
};

// One property of a type or record: a value read through the type's getter and, when it has one,
// written through its setter. Properties are not data: data files, copies and the inspector's fields
// ignore them; reflection by name reads and writes them.
class PropertyInfo {
public:
    PropertyInfo(std::string name, FieldAccess access) : _name(std::move(name)), _access(access) {}
    virtual ~PropertyInfo() = default;

    const std::string& Name() const { return _name; }
    FieldAccess Access() const { return _access; }

    virtual const TypeDescriptor& Type() const = 0;
    virtual bool CanWrite() const = 0;
    // The getter's value, held by the handle as a copy (a reference gives the object it refers to).
    virtual ValueRef Get(void* owner) const = 0;
    // Writes through the setter: InvalidOperationError for a read-only property, ArgumentError for a
    // value of another type.
    virtual void Set(void* owner, const ValueRef& value) const = 0;

private:
    std::string _name;
    FieldAccess _access;
};

// The argument of a method called by name (animation events, button bindings, timed calls).
using MethodArgument = std::variant<std::monostate, bool, int, float, std::string>;

// The bytes of a member-function pointer: what engine::Delegate compares to tell "the same function".
using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

struct MethodInfo {
    std::string name;
    // Answers false when the argument does not fit the method.
    std::function<bool(void* owner, const MethodArgument& argument)> call;
    // The registered member function's key, so that a delegate of it finds its name.
    MethodKey key{};
};

// A registered type: a component type, or a record (plain struct) held in fields.
class TypeInfo {
public:
    // The per-frame steps a component type overrides; the engine calls only those.
    enum FrameStep : uint8_t { FRAME = 1, LATE_FRAME = 2, FIXED_FRAME = 4, GUI = 8 };

    const std::string& Name() const { return _name; }
    // The C++ name of the type ("BraskEngine::Foo"), for messages.
    const std::string& CppName() const { return _cppName; }
    const TypeInfo* Base() const { return _base; }
    // This type or one of its registered bases is `other`. Inline: component lookups ask it of every
    // component they pass.
    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* type = this; type != nullptr; type = type->_base) {
            if (type == &other) return true;
        }
        return false;
    }

    // Makes a new component of this type; null for abstract types and records.
    std::unique_ptr<Component> Create() const;
    bool CanCreate() const { return static_cast<bool>(_create); }
    uint8_t FrameSteps() const { return _frameSteps; }

    // This type's own fields (not the base's), in registration order.
    const std::vector<std::unique_ptr<FieldInfo>>& OwnFields() const { return _fields; }
    // This type's own properties (not the base's), in registration order.
    const std::vector<std::unique_ptr<PropertyInfo>>& OwnProperties() const { return _properties; }
    // The descriptor of the registered class, for reflection (engine/core/TypeDescriptor.h).
    const TypeDescriptor& Descriptor() const { return *_descriptor; }
    // The field of that name on this type or a base, or null.
    const FieldInfo* FindField(std::string_view name) const;
    // The method of that name on this type or a base, or null.
    const MethodInfo* FindMethod(std::string_view name) const;
    // The method registered with that member function (a delegate's FunctionKey) on this type or a base,
    // or null; an empty key finds none.
    const MethodInfo* FindMethod(const MethodKey& key) const;

    // Views a component of this type (or a derived type) as the owner its own fields expect.
    void* OwnerOf(Object& object) const { return _ownerOf(object); }
    const void* OwnerOf(const Object& object) const { return _ownerOf(const_cast<Object&>(object)); }

    // Every field of the type and its bases, bases first, with the owner pointer each expects.
    void ForEachField(Object& object, const std::function<void(const FieldInfo&, void* owner)>& visit) const;

    // Reads the named fields of `data` into the object; unknown names are logged and skipped.
    void ReadFields(Object& object, const nlohmann::json& data, ReadContext& context) const;
    // Copies every field from `from` to `to` (same type).
    void CopyFields(const Object& from, Object& to, const CopyContext& context) const;
    // Calls a method by name; answers false (and logs nothing) when there is none or the argument does not fit.
    bool CallMethod(Object& object, std::string_view name, const MethodArgument& argument = {}) const;

private:
    template <class Owner, class Self>
    friend class detail::MemberTableBuilder;
    friend class TypeDescriptor;
    friend class TypeRegistry;

    std::string _name;
    std::string _cppName;
    const TypeInfo* _base = nullptr;
    std::function<std::unique_ptr<Component>()> _create;
    std::function<void*(Object&)> _ownerOf;
    uint8_t _frameSteps = 0;
    std::vector<std::unique_ptr<FieldInfo>> _fields;
    std::vector<std::unique_ptr<PropertyInfo>> _properties;
    std::map<std::string, MethodInfo, std::less<>> _methods;
    const TypeDescriptor* _descriptor = nullptr;
};

}  // namespace engine
