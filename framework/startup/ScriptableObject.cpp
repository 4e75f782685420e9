/*
 * Keeps two tables: factories by type name, filled as the program starts, and loaded assets by
 * type name and path, emptied by ResetStatics. Loading by name finds the factory, checks that the
 * data file exists and calls the factory. The factory that the registration macro supplies goes
 * through Load<T>, which looks in the asset table, reads the fields through ReadFields and stores
 * the result with Cache.
 */
#include "framework/startup/ScriptableObject.h"

#include "engine/core/Errors.h"
#include "framework/startup/RunStatics.h"

#include <map>
#include <mutex>

namespace BraskEngine {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, ScriptableObject::Factory, std::less<>> factories;
};

Registry& GetRegistry() {
    // Built on first use, because registrations run from static initialisers of other source
    // files, whose order C++ leaves open.
    static Registry registry;
    return registry;
}

class NoObjectReferences final : public engine::ReadContext {
public:
    explicit NoObjectReferences(std::string_view path) : _path(path) {}
    engine::GameObject* ResolveObject(const nlohmann::json&) override {
        engine::Log::Error("[ScriptableObject] Data assets cannot refer to scene objects");
        return nullptr;
    }
    std::string Source() const override { return _path; }

private:
    std::string _path;
};

// The assets read in this run, by type name and path.
std::map<std::pair<std::string, std::string>, std::shared_ptr<ScriptableObject>, std::less<>>& Assets() {
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<ScriptableObject>, std::less<>> assets;
    return assets;
}

}  // namespace

std::shared_ptr<ScriptableObject> ScriptableObject::Cached(std::string_view typeName, std::string_view path) {
    const auto found = Assets().find(std::pair<std::string, std::string>(typeName, path));
    return found != Assets().end() ? found->second : nullptr;
}

void ScriptableObject::Cache(const std::shared_ptr<ScriptableObject>& asset) {
    RunStatics::Register(&ScriptableObject::ResetStatics);
    // The key is taken from the asset itself, so its type name and path must be set before this
    // call.
    Assets()[{asset->_assetTypeName, asset->_assetPath}] = asset;
}

void ScriptableObject::ResetStatics() { Assets().clear(); }

void ScriptableObject::RegisterType(std::string typeName, Factory factory) {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    if (registry.factories.contains(typeName)) {
        throw engine::InvalidOperationError("[ScriptableObject] Two data asset types register the name '" + typeName +
                                            "'");
    }
    registry.factories.emplace(std::move(typeName), std::move(factory));
}

bool ScriptableObject::IsRegistered(std::string_view typeName) {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    return registry.factories.contains(typeName);
}

std::shared_ptr<ScriptableObject> ScriptableObject::Load(std::string_view typeName, std::string_view path) {
    // The factory is copied out and called after the lock is released: an asset's fields may name
    // further assets, whose loading comes back here and would lock the same non-recursive mutex
    // again.
    Factory factory;
    {
        Registry& registry = GetRegistry();
        const std::lock_guard lock(registry.mutex);
        const auto found = registry.factories.find(typeName);
        if (found != registry.factories.end()) factory = found->second;
    }
    if (!factory) {
        engine::Log::Error("[ScriptableObject] No data asset type named '" + std::string(typeName) + "'");
        return nullptr;
    }
    // Load<T> returns null without a message for a missing file, so the error is logged here.
    if (engine::Resources::Current().LoadData(path) == nullptr) {
        engine::Log::Error("[ScriptableObject] No data file for the data asset '" + std::string(path) + "'");
        return nullptr;
    }
    return factory(path);
}

bool ScriptableObject::ReadFields(const nlohmann::json& data, std::string_view path,
                                  const std::function<void(const nlohmann::json&, engine::ReadContext&)>& read) {
    NoObjectReferences context(path);
    // An exception becomes a logged false, on which Load<T> drops the half-read asset and caches
    // nothing, so a later call reads the data again.
    try {
        read(data, context);
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error("[ScriptableObject] Bad data in '" + std::string(path) + "': " + error.what());
        return false;
    }
}

}  // namespace BraskEngine
