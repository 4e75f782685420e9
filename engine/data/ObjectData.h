#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Resources;
class World;

// Builds object trees from data files. An object entry:
//   { "name": "Button", "active": true, "tag": "Untagged", "layer": 5, "rect": true,
//     "transform": { <transform fields> },
//     "components": [ { "type": "Button", "enabled": true, <fields by name> }, ... ],
//     "children": [ <object entries> ] }
// or an instance of a template, with optional "name", "active", "tag", "layer", "transform",
// extra "components" and "children", and "set": { "<ComponentType>": { <fields> } } applied to the
// template root's first component of that type:
//   { "template": "Config/RemoteConfigFacade", "name": "RemoteConfigFacade" }
// Field values that reference objects are "Root/Child" paths from a root of the same file, or
// { "template": "path" } for a template. A template may not refer to itself, directly or through other
// templates: the reference that closes the loop stays empty (logged with the chain). Problems are logged
// with the file's name and skipped.
class ObjectDataReader {
public:
    ObjectDataReader(World& world, Resources& resources) : _world(world), _resources(resources) {}

    // The detached, not yet live roots of `entries` (an array of object entries).
    std::vector<std::unique_ptr<GameObject>> Read(const nlohmann::json& entries, std::string_view source);

private:
    World& _world;
    Resources& _resources;
};

}  // namespace engine
