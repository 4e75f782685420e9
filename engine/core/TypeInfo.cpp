/*
 * Looks up and applies a registered type's fields and methods by walking from the type through its
 * _base links. Lookups by name start at the most derived type, so a member there hides one of the
 * same name on a base. Before a field or method touches an object, the pointer is converted by
 * OwnerOf of the type that declares it, not of the type the walk began with.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->_base) {
        for (const auto& field : type->_fields) {
            if (field->Name() == name) return field.get();
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->_base) {
        const auto found = type->_methods.find(name);
        if (found != type->_methods.end()) return &found->second;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const MethodKey& key) const {
    // A method whose key was never set holds this same default, so without the test an empty key
    // would match it.
    if (key == MethodKey{}) return nullptr;
    for (const TypeInfo* type = this; type != nullptr; type = type->_base) {
        // Methods are visited in name order, so if one function is registered under two names the
        // alphabetically first is found.
        for (const auto& [name, method] : type->_methods) {
            if (method.key == key) return &method;
        }
    }
    return nullptr;
}

void TypeInfo::ForEachField(Object& object, const std::function<void(const FieldInfo&, void*)>& visit) const {
    // Recursing before visiting its own fields is what puts the bases first.
    if (_base != nullptr) _base->ForEachField(object, visit);
    if (_fields.empty()) return;
    void* owner = OwnerOf(object);
    for (const auto& field : _fields) visit(*field, owner);
}

void TypeInfo::ReadFields(Object& object, const nlohmann::json& data, ReadContext& context) const {
    for (const auto& [name, value] : data.items()) {
        const TypeInfo* declaring = nullptr;
        const FieldInfo* field = nullptr;
        // The break below leaves only the inner loop; the test on field stops the walk before a
        // base can replace the match.
        for (const TypeInfo* type = this; type != nullptr && field == nullptr; type = type->_base) {
            for (const auto& candidate : type->_fields) {
                if (candidate->Name() == name) {
                    field = candidate.get();
                    declaring = type;
                    break;
                }
            }
        }
        if (field == nullptr) {
            Log::Warning("[Data] " + object.ToString() + " has no field '" + name + "'");
            continue;
        }
        // Each field is guarded on its own, so one bad value is logged and the remaining fields
        // are still read.
        try {
            field->Read(declaring->OwnerOf(object), value, context);
        } catch (const std::exception& error) {
            context.LogBadValue(object.ToString(), name, error.what());
        }
    }
}

// Both objects must be of this type or derived from it, since OwnerOf converts them without
// reporting a mismatch.
void TypeInfo::CopyFields(const Object& from, Object& to, const CopyContext& context) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->_base) {
        if (type->_fields.empty()) continue;
        const void* source = type->OwnerOf(from);
        void* target = type->OwnerOf(to);
        for (const auto& field : type->_fields) field->Copy(source, target, context);
    }
}

bool TypeInfo::CallMethod(Object& object, std::string_view name, const MethodArgument& argument) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->_base) {
        const auto found = type->_methods.find(name);
        // The first method of that name settles the answer: if it refuses the argument, a base's
        // method of the same name is not tried.
        if (found != type->_methods.end()) return found->second.call(type->OwnerOf(object), argument);
    }
    return false;
}

}  // namespace engine

namespace engine {

// Defined here because destroying a unique_ptr<Component> needs the complete class, which the
// header only declares.
std::unique_ptr<Component> TypeInfo::Create() const { return _create ? _create() : nullptr; }

}  // namespace engine
