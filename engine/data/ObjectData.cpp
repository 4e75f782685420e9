/*
 * Builds detached object trees from JSON entries in two passes. The first creates objects,
 * components and children depth first, and queues each block of field values instead of applying
 * it. The second, run once all roots exist, applies the queue in order, so a field may refer by
 * path to an object declared later. The queue points into the caller's JSON, which must stay
 * unchanged until the read ends. Nothing is placed in a scene or awakened here.
 */
#include "engine/data/ObjectData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// A member of an entry by reference (never a temporary: pending fields point into the entry), or an
// empty value.
const nlohmann::json& Member(const nlohmann::json& entry, const char* key) {
    // Static, so the returned reference outlives the call. A null value iterates zero times and is
    // not an object, so callers can loop over or test a missing member without a check of their
    // own.
    static const nlohmann::json none;
    const auto found = entry.find(key);
    return found != entry.end() ? *found : none;
}

// The template at `path`, or null with the file's error logged (a template refused as a loop of
// templates has been logged by the resources).
GameObject* LoadTemplate(Resources& resources, const std::string& path, const std::string& source) {
    GameObject* found = resources.LoadTemplate(path);
    if (found == nullptr && !resources.IsLoadingTemplate(path)) {
        Log::Error("[Data] " + source + ": template '" + path + "' not found");
    }
    return found;
}

// Both pointers are borrowed: the component belongs to the tree being built, the fields to the
// JSON being read.
struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
};

class FileContext final : public ReadContext {
public:
    FileContext(const std::vector<std::unique_ptr<GameObject>>& roots, Resources& resources, std::string source)
        : _roots(roots), _resources(resources), _source(std::move(source)) {}

    // Looks up a template, or a path whose first segment names a root: "A/B/C" finds root "A",
    // then asks it for child "B/C". When several roots share the name, each is tried until one has
    // the child; a path without a slash takes the first.
    GameObject* ResolveObject(const nlohmann::json& reference) override {
        if (reference.is_object() && reference.contains("template")) {
            return LoadTemplate(_resources, reference.at("template").get<std::string>(), _source);
        }
        const std::string path = reference.get<std::string>();
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (const auto& root : _roots) {
            if (root->GetName() != rootName) continue;
            if (slash == std::string::npos) return root.get();
            if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
        }
        Log::Error("[Data] " + _source + ": no object at '" + path + "'");
        return nullptr;
    }
    std::string Source() const override { return _source; }

private:
    const std::vector<std::unique_ptr<GameObject>>& _roots;
    Resources& _resources;
    std::string _source;
};

class TreeBuilder {
public:
    TreeBuilder(World& world, Resources& resources, std::string_view source)
        : _world(world), _resources(resources), _source(source) {}

    // Returns null when the entry's template cannot be loaded; callers then leave out that entry
    // with its children and go on with its siblings.
    std::unique_ptr<GameObject> Build(const nlohmann::json& entry) {
        std::unique_ptr<GameObject> object;
        if (entry.contains("template")) {
            const GameObject* source = LoadTemplate(_resources, entry.at("template").get<std::string>(), _source);
            if (source == nullptr) return nullptr;
            object = _world.CopyDetached(*source);
            // Goes before ApplyCommon, so "set" finds only components copied from the template,
            // and its values are queued ahead of the entry's own transform and components.
            ApplyOverrides(*object, entry);
        } else {
            object = _world.CreateDetached(entry.value("name", std::string("GameObject")), entry.value("rect", false));
        }
        ApplyCommon(*object, entry);
        return object;
    }

    std::vector<PendingFields>& Pending() { return _pending; }

private:
    void ApplyCommon(GameObject& object, const nlohmann::json& entry) {
        if (entry.contains("name")) object.SetName(entry.at("name").get<std::string>());
        if (entry.contains("tag")) object.SetTag(entry.at("tag").get<std::string>());
        if (entry.contains("layer")) object.SetLayer(entry.at("layer").get<int>());
        if (entry.contains("active")) object.SetActive(entry.at("active").get<bool>());
        if (entry.contains("transform")) _pending.push_back({&object.GetTransform(), &entry.at("transform")});
        for (const auto& componentEntry : Member(entry, "components")) AddComponent(object, componentEntry);
        for (const auto& childEntry : Member(entry, "children")) {
            // The recursion shares one queue, so a parent's fields come before those of its
            // children.
            if (std::unique_ptr<GameObject> child = Build(childEntry)) _world.AddChild(object, std::move(child));
        }
    }

    void ApplyOverrides(GameObject& object, const nlohmann::json& entry) {
        const nlohmann::json& set = Member(entry, "set");
        if (!set.is_object()) return;
        for (const auto& [typeName, fields] : set.items()) {
            const TypeInfo* type = TypeRegistry::Find(typeName);
            Component* component = type != nullptr ? object.GetComponent(*type) : nullptr;
            if (component == nullptr) {
                Log::Error("[Data] " + _source + ": '" + object.GetName() + "' has no component " + typeName);
                continue;
            }
            // `fields` refers to the value inside the JSON, not to a copy, so its address stays
            // valid after the loop.
            _pending.push_back({component, &fields});
        }
    }

    void AddComponent(GameObject& object, const nlohmann::json& entry) {
        const std::string typeName = entry.at("type").get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (type == nullptr || !type->CanCreate()) {
            Log::Error("[Data] " + _source + ": unknown component type '" + typeName + "' on '" + object.GetName() +
                       "'");
            return;
        }
        Component& component = object.AddComponent(*type);
        if (entry.contains("enabled")) component.SetEnabled(entry.at("enabled").get<bool>());
        // Queues the whole entry, including "type" and "enabled", which Read strips before
        // applying the fields.
        _pending.push_back({&component, &entry});
    }

    World& _world;
    Resources& _resources;
    std::string _source;
    std::vector<PendingFields> _pending;
};

}  // namespace

std::vector<std::unique_ptr<GameObject>> ObjectDataReader::Read(const nlohmann::json& entries,
                                                                std::string_view source) {
    std::vector<std::unique_ptr<GameObject>> roots;
    TreeBuilder builder(_world, _resources, source);
    // A missing key or a value of the wrong type throws and discards the whole list, roots already
    // built included. An unknown component type or missing template is only logged and skipped.
    try {
        for (const auto& entry : entries) {
            if (std::unique_ptr<GameObject> root = builder.Build(entry)) roots.push_back(std::move(root));
        }
    } catch (const std::exception& error) {
        Log::Error("[Data] " + std::string(source) + ": " + error.what());
        return {};
    }
    FileContext context(roots, _resources, std::string(source));
    for (const PendingFields& pending : builder.Pending()) {
        // A copy, because the source is const and the two keys handled while building must not
        // reach the component as fields.
        nlohmann::json fields = *pending.fields;
        if (fields.is_object()) {
            fields.erase("type");
            fields.erase("enabled");
        }
        pending.component->GetType().ReadFields(*pending.component, fields, context);
    }
    return roots;
}

}  // namespace engine
