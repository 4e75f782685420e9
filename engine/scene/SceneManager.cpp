/*
 * Finds scenes by name or build index and builds them, either within the call or after a number of
 * frames. Both ways end in Build, which reads the content, unloads old scenes if asked, fills a
 * new scene and raises the loaded event. Frame-stepped requests wait in _pending until
 * AdvanceLoads, called once per frame, finds them due.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/ErrorBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/ObjectData.h"
#include "engine/files/FileSystem.h"
#include "engine/resources/Resources.h"

#include <algorithm>

namespace engine {

// At least one frame is kept, because AdvanceLoads divides by this number.
SceneManager::SceneManager(World& world, Resources& resources, std::filesystem::path scenesFolder,
                           std::vector<std::string> buildScenes, int asyncLoadFrames)
    : _world(world),
      _resources(resources),
      _scenesFolder(std::move(scenesFolder)),
      _buildScenes(std::move(buildScenes)),
      _asyncLoadFrames(std::max(1, asyncLoadFrames)) {}

// A scene outside the build list gets -1 and can still be loaded by name. Of duplicate names the
// first index wins.
int SceneManager::BuildIndexOf(std::string_view name) const {
    const auto found = std::find(_buildScenes.begin(), _buildScenes.end(), name);
    return found != _buildScenes.end() ? static_cast<int>(found - _buildScenes.begin()) : -1;
}

void SceneManager::RegisterBuilder(std::string name, Builder builder) {
    // A second builder under the same name replaces the first.
    _builders[std::move(name)] = std::move(builder);
}

bool SceneManager::CanLoad(std::string_view name) const {
    // The name becomes part of a file path, so separators and ".." are refused. The test comes
    // first and so holds for names of builders too.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
        return false;
    }
    return _builders.contains(name) || FileSystem::FileExists(_scenesFolder / (std::string(name) + ".json"));
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildScenes.size())) {
        Log::Error("[SceneManager] No scene with build index " + std::to_string(buildIndex));
        return false;
    }
    return LoadScene(_buildScenes[static_cast<size_t>(buildIndex)], mode);
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!CanLoad(name)) {
        Log::Error("[SceneManager] Scene '" + std::string(name) + "' couldn't be loaded: it does not exist");
        return false;
    }
    return Build(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!CanLoad(name)) {
        Log::Error("[SceneManager] Scene '" + std::string(name) + "' couldn't be loaded: it does not exist");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // Only existence has been checked by now; the content is read when the load falls due.
    _pending.push_back({std::string(name), mode, operation, _asyncLoadFrames, true});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadUnusedAssets() {
    auto operation = std::make_shared<AsyncOperation>();
    // An entry without a scene: one frame, then it completes, with no regard to scene activation.
    _pending.push_back({"", LoadSceneMode::Additive, operation, 1, false});
    return operation;
}

void SceneManager::AdvanceLoads() {
    const auto isDue = [](const PendingLoad& load) {
        return load.framesLeft == 0 && (!load.scene || load.operation->AllowSceneActivation());
    };
    std::vector<PendingLoad> due;
    for (PendingLoad& load : _pending) {
        // With three frames the progress goes 0.3, 0.6, 0.9. The count then stays at zero, so a
        // load whose activation is held back is tested again each frame.
        if (load.framesLeft > 0) --load.framesLeft;
        const float progress =
            0.9f * static_cast<float>(_asyncLoadFrames - load.framesLeft) / static_cast<float>(_asyncLoadFrames);
        load.operation->SetProgress(std::min(progress, 0.9f));
        if (isDue(load)) due.push_back(load);
    }
    // Due loads leave _pending before any is built, since a builder or a loaded listener may
    // request another load and so change the list.
    std::erase_if(_pending, isDue);
    for (PendingLoad& load : due) {
        if (load.scene) Build(load.name, load.mode);
        load.operation->Complete();
    }
}

bool SceneManager::Build(std::string_view name, LoadSceneMode mode) {
    std::vector<std::unique_ptr<GameObject>> roots;
    // A builder takes precedence over a file of the same name.
    const auto builder = _builders.find(name);
    if (builder == _builders.end()) {
        const std::filesystem::path file = _scenesFolder / (std::string(name) + ".json");
        const auto text = FileSystem::ReadAllText(file);
        // Parsing without exceptions gives a discarded value for bad text, and an unreadable file
        // gives null. Both end in the error below, before any loaded scene is touched.
        const nlohmann::json data = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (data.is_discarded() || !data.is_object()) {
            Log::Error("[SceneManager] Scene file '" + file.string() + "' is malformed");
            return false;
        }
        ObjectDataReader reader(_world, _resources);
        roots = reader.Read(data.value("objects", nlohmann::json::array()), file.filename().string());
    }
    if (mode == LoadSceneMode::Single) {
        for (Scene* loaded : _world.GetLoadedScenes()) {
            if (loaded != &_world.GetPersistentScene()) _world.UnloadScene(*loaded);
        }
    }
    // Remembered for additive loads only; after a single load the new scene stays active.
    Scene* previous = mode == LoadSceneMode::Additive ? &_world.GetActiveScene() : nullptr;
    Scene& scene = _world.CreateScene(std::string(name), BuildIndexOf(name));
    _world.SetActiveScene(scene);  // objects a builder creates land in the new scene
    _world.BeginSceneBuild();
    for (auto& root : roots) _world.AddRoot(scene, std::move(root));
    if (builder != _builders.end())
        CallGuarded([&] { builder->second(scene); }, [name] { return "scene builder " + std::string(name); });
    // File roots and builder objects are both added before this call, so creation steps find the
    // scene complete.
    _world.EndSceneBuild(scene);
    // Restored before the event, so listeners to an additive load already see the former active
    // scene.
    if (previous != nullptr) _world.SetActiveScene(*previous);
    _sceneLoaded.Raise(scene, mode);
    return true;
}

}  // namespace engine
