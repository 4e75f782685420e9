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
    size_t GetRootCount() const { return _roots.size() - _holes; }

private:
    friend class World;
    friend class GameObject;

    // The root objects in order, every one there.
    std::vector<std::unique_ptr<GameObject>>& Roots();
    // Takes a root out and leaves a hole in its place, which closes at the next read of the roots: taking the
    // roots one by one from the front, as a teardown does, costs one step each instead of the whole list.
    std::unique_ptr<GameObject> TakeRoot(const GameObject& root);

    std::string _name;
    int _buildIndex;
    bool _loaded = true;
    bool _unloading = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
    size_t _holes = 0;
    size_t _leadingHoles = 0;  // the holes before the first root
};

}  // namespace engine
