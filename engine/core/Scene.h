#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

// A loaded scene: a name, its index in the build's scene list (-1 for scenes made at run time and
// for the scene of objects that survive scene loads), and the root objects it owns.
class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& GetName() const { return _name; }
    int GetBuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }
    std::vector<GameObject*> GetRootObjects() const;
    size_t GetRootCount() const { return _roots.size(); }

private:
    friend class World;
    friend class GameObject;

    std::string _name;
    int _buildIndex;
    bool _loaded = true;
    bool _unloading = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
