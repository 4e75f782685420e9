#pragma once

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace BraskEngine {

// Base of the framework's data assets: a record read from a data file of the resources into the fields
// its class registers (static void Describe(engine::RecordBuilder<T>&)), shared by reference and handed
// out by type. A data asset class declares TYPE_NAME (its class name, which is also its default resource
// path) and FULL_TYPE_NAME (with the namespace), and registers its name in its source with
// BRASK_REGISTER_SCRIPTABLE_OBJECT(Class) so that data can name it:
//   {"type": "NotificationSettingsAsset", "path": "Settings/Notifications"}
// Data assets cannot refer to scene objects.
class ScriptableObject {
public:
    using Factory = std::function<std::shared_ptr<ScriptableObject>(std::string_view path)>;

    ScriptableObject() = default;
    ScriptableObject(const ScriptableObject&) = default;
    ScriptableObject& operator=(const ScriptableObject&) = default;
    virtual ~ScriptableObject() = default;

    // The registered type name and the resource path the asset was read from; empty for an asset made
    // in code.
    const std::string& _pAssetTypeName() const { return _assetTypeName; }
    const std::string& _pAssetPath() const { return _assetPath; }

    // The T read from the data file at `path`, read once per run and then shared; null when there is
    // no such file (not logged: callers decide) or when its data does not read (logged).
    template <std::derived_from<ScriptableObject> T>
    static std::shared_ptr<T> Load(std::string_view path);

    // The data asset of the registered type at `path`, as Load<T>; null, with an error, for a type
    // nobody registered or a missing file.
    static std::shared_ptr<ScriptableObject> Load(std::string_view typeName, std::string_view path);

    // Load<T> as a factory of the registry.
    template <std::derived_from<ScriptableObject> T>
    static std::shared_ptr<ScriptableObject> LoadAsBase(std::string_view path) {
        return Load<T>(path);
    }

    // Makes the type nameable in data; two types under one name throw engine::InvalidOperationError
    // (registrations run as the program starts).
    static void RegisterType(std::string typeName, Factory factory);
    static bool IsRegistered(std::string_view typeName);

private:
    static std::shared_ptr<ScriptableObject> Cached(std::string_view typeName, std::string_view path);
    static void Cache(const std::shared_ptr<ScriptableObject>& asset);
    static void ResetStatics();
    static bool ReadFields(const nlohmann::json& data, std::string_view path,
                           const std::function<void(const nlohmann::json&, engine::ReadContext&)>& read);

    std::string _assetTypeName;
    std::string _assetPath;
};

template <std::derived_from<ScriptableObject> T>
std::shared_ptr<T> ScriptableObject::Load(std::string_view path) {
    if (std::shared_ptr<T> cached = std::dynamic_pointer_cast<T>(Cached(T::TYPE_NAME, path))) return cached;
    const nlohmann::json* data = engine::Resources::Current().LoadData(path);
    if (data == nullptr) return nullptr;
    auto asset = std::make_shared<T>();
    const auto read = [&asset](const nlohmann::json& fields, engine::ReadContext& context) {
        engine::FieldCodec<T>::Read(*asset, fields, context);
    };
    if (!ReadFields(*data, path, read)) return nullptr;
    asset->_assetTypeName = T::TYPE_NAME;
    asset->_assetPath = std::string(path);
    Cache(asset);
    return asset;
}

}  // namespace BraskEngine

// In the data asset's source file: makes its TYPE_NAME nameable in data.
//   BRASK_REGISTER_SCRIPTABLE_OBJECT(NotificationSettingsAsset)
#define BRASK_REGISTER_SCRIPTABLE_OBJECT(Type)                                                              \
    namespace {                                                                                             \
    [[maybe_unused]] const bool ENGINE_TYPE_CONCAT(scriptableObjectRegistered, __LINE__) =                  \
        (::BraskEngine::ScriptableObject::RegisterType(Type::TYPE_NAME,                                     \
                                                       &::BraskEngine::ScriptableObject::LoadAsBase<Type>), \
         true);                                                                                             \
    }

// Data asset handles in data files: {"type": registered type name, "path": resource path}, or null. An
// asset that does not load, or is not of the field's type, is logged and leaves the handle empty.
template <std::derived_from<BraskEngine::ScriptableObject> T>
struct engine::FieldCodec<std::shared_ptr<T>> {
    static std::string TypeName() { return "scriptable object"; }
    static void Read(std::shared_ptr<T>& field, const nlohmann::json& value, ReadContext&) {
        field.reset();
        if (value.is_null()) return;
        if (!value.is_object())
            throw std::invalid_argument("a data asset is written as {\"type\": ..., \"path\": ...}");
        const std::string type = value.at("type").get<std::string>();
        const std::string path = value.at("path").get<std::string>();
        const std::shared_ptr<BraskEngine::ScriptableObject> asset = BraskEngine::ScriptableObject::Load(type, path);
        field = std::dynamic_pointer_cast<T>(asset);
        if (asset && !field)
            Log::Error("[Data] The data asset '" + path + "' of type " + type + " does not fit the field");
    }
    static nlohmann::json Write(const std::shared_ptr<T>& field) {
        if (!field) return nullptr;
        return {{"type", field->_pAssetTypeName()}, {"path", field->_pAssetPath()}};
    }
    static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const CopyContext&) { to = from; }
};
