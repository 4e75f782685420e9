/*
 * Converts object references and records between JSON and live data for the field codecs. Reading
 * a reference first finds the scene object through the ReadContext, then lets the caller's pick
 * choose what to return from it; writing stores the scene object's path. Records go field by field
 * through their TypeInfo, with each field doing its own conversion.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

// With source "a.json", owner "Door" and field "speed" the entry starts "[Data] a.json: Bad value
// for Door.speed: "; an empty source also drops its colon.
void ReadContext::LogBadValue(std::string_view owner, std::string_view field, std::string_view reason) const {
    const std::string source = Source();
    Log::Error("[Data] " + (source.empty() ? std::string() : source + ": ") + "Bad value for " + std::string(owner) +
               "." + std::string(field) + ": " + std::string(reason));
}

}  // namespace engine

namespace engine::detail {

Object* ResolveReference(const nlohmann::json& value, ReadContext& context,
                         const std::function<Object*(GameObject&, const TypeInfo* named)>& pick) {
    if (value.is_null()) return nullptr;
    const TypeInfo* named = nullptr;
    const bool namesComponent = value.is_object() && value.contains("component");
    if (namesComponent) {
        const std::string typeName = value.at("component").get<std::string>();
        named = TypeRegistry::Find(typeName);
        if (named == nullptr) {
            Log::Warning("[Data] Unknown component type '" + typeName + "' in a reference");
            return nullptr;
        }
    }
    // In the component form the nested "object" value is itself the reference to resolve; at()
    // throws if that key is absent, and the caller gets the exception.
    GameObject* object = context.ResolveObject(namesComponent ? value.at("object") : value);
    if (object == nullptr) return nullptr;
    Object* picked = pick(*object, named);
    if (picked == nullptr) Log::Warning("[Data] '" + object->GetPath() + "' has no component of the referenced type");
    return picked;
}

nlohmann::json WriteReference(const Object* object) {
    if (object == nullptr) return nullptr;
    if (const auto* gameObject = dynamic_cast<const GameObject*>(object)) return gameObject->GetPath();
    if (const auto* component = dynamic_cast<const Component*>(object)) return component->GetGameObject().GetPath();
    return nullptr;
}

nlohmann::json WriteNamedReference(const Object* object) {
    if (const auto* component = dynamic_cast<const Component*>(object)) {
        return {{"object", component->GetGameObject().GetPath()}, {"component", component->GetType().Name()}};
    }
    return WriteReference(object);
}

Object* FirstComponentAfterTransform(GameObject& object) {
    for (const auto& component : object.GetAllComponents()) {
        if (component.get() != &object.GetTransform()) return component.get();
    }
    // Reached when the transform is the only component, so the result is never null.
    return &object.GetTransform();
}

// A value that is not an object throws before any field is touched; fields the data leaves out
// keep their current values.
void ReadRecordFields(const TypeInfo& type, void* record, const nlohmann::json& value, ReadContext& context) {
    if (!value.is_object()) throw std::invalid_argument("a record is written as an object");
    for (const auto& [name, item] : value.items()) {
        const FieldInfo* field = type.FindField(name);
        if (field == nullptr) {
            Log::Warning("[Data] Record " + type.Name() + " has no field '" + name + "'");
            continue;
        }
        // Caught per field, so one refused value is logged and the remaining fields are still
        // read.
        try {
            field->Read(record, item, context);
        } catch (const std::exception& error) {
            context.LogBadValue(TypeRegistry::ShortName(type.CppName()), name, error.what());
        }
    }
}

nlohmann::json WriteRecordFields(const TypeInfo& type, const void* record) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& field : type.OwnFields()) out[field->Name()] = field->Write(record);
    return out;
}

// Both pointers must address records of this very type, because the fields receive them untyped.
void CopyRecordFields(const TypeInfo& type, const void* from, void* to, const CopyContext& context) {
    for (const auto& field : type.OwnFields()) field->Copy(from, to, context);
}

}  // namespace engine::detail
