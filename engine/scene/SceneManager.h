#pragma once

#include "engine/core/Event.h"
#include "engine/routines/AsyncOperation.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;
class Scene;
class World;

enum class LoadSceneMode { Single, Additive };

// Loads scenes by name: scenes built in code (registered builders) or data files
// "<scenes folder>/<name>.json" holding { "objects": [ <object entries> ] }.
// A single load first destroys every object of the loaded scenes (not those that survive scene
// loads, with their destruction steps), then builds the new scene; the creation steps of its
// active objects run after the whole scene is built, in file order.
class SceneManager {
public:
    using Builder = std::function<void(Scene& scene)>;

    SceneManager(World& world, Resources& resources, std::filesystem::path scenesFolder,
                 std::vector<std::string> buildScenes, int asyncLoadFrames);

    // The names of the build's scenes, by build index.
    const std::vector<std::string>& BuildSceneNames() const { return _buildScenes; }
    int BuildIndexOf(std::string_view name) const;

    void RegisterBuilder(std::string name, Builder builder);
    bool CanLoad(std::string_view name) const;

    // Loads within the call; false (logged) when the scene does not exist.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Frame-stepped: progress rises over a few frames (holding at 0.9 while activation is not
    // allowed), then the scene loads at the end of a frame and the operation completes.
    // Null (logged) when the scene does not exist.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Nothing to unload in this engine; completes at the end of the next frame.
    std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    // End-of-frame phase: advances frame-stepped loads.
    void AdvanceLoads();

    Event<Scene&, LoadSceneMode>& SceneLoaded() { return _sceneLoaded; }

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
        int framesLeft;
        bool scene;
    };

    bool Build(std::string_view name, LoadSceneMode mode);

    World& _world;
    Resources& _resources;
    std::filesystem::path _scenesFolder;
    std::vector<std::string> _buildScenes;
    int _asyncLoadFrames;
    std::map<std::string, Builder, std::less<>> _builders;
    std::vector<PendingLoad> _pending;
    Event<Scene&, LoadSceneMode> _sceneLoaded;
};

}  // namespace engine
