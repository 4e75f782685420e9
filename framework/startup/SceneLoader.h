#pragma once

#include "framework/startup/InitialisationProxy.h"
#include "framework/startup/InitialisationState.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routines/AsyncOperation.h"
#include "engine/routines/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetBundle;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

// Loads one scene, named in its settings: at once or frame-stepped after a delay of two frames, as the
// only scene or added to the loaded ones, optionally from a bundle file on the device, and reports the
// end through a callback with a success flag. As a start-up step it finishes when its scene has loaded
// (or when no load was needed or none could be started). A static list holds the scenes loaded through
// any loader, each once, the latest last; a static flag is set while a load runs.
//
// A bundle is looked for as "<streaming assets>/Android/<levelName>.assetbundle", then under the
// persistent data folder; with neither file no load starts. A bundle that cannot be downloaded or read,
// and a scene the engine cannot load, end the load with the callback's false and an error, so that a
// waiting start-up step finishes.
//   {"type": "SceneLoader", "levelName": "Main", "loadAsync": true}
class SceneLoader final : public engine::Component, public InitialisationProxy::ITarget {
    ENGINE_TYPE(SceneLoader, engine::Component)
public:
    static constexpr int DELAY_FRAMES = 2;
    static constexpr const char* LOG_TAG = "[SceneLoader] ";
    // The debug trace's switch; the trace shows nothing.
    inline static bool DO_DEBUG = true;

    using DOnLoadComplete = engine::Delegate<void(bool success)>;

    // Editor values.
    std::string levelName;
    bool assetbundle = false;
    bool forceLoadIfAlreadyLoaded = false;
    bool loadAdditively = false;
    bool loadAsync = true;
    bool _isClearResourcesOnLoadComplete = false;

    // The engine's operation of the running frame-stepped load; cleared when that load has completed.
    std::shared_ptr<engine::AsyncOperation> levelLoader;

    static void Describe(engine::TypeBuilder<SceneLoader>& type);

    InitialisationState _pInitialisationState() const override { return _initialisationState; }
    void _pInitialisationState(InitialisationState state) override { _initialisationState = state; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initialisationState; }

    // True when a load has started; false when none was needed (the callback has then had true) or none
    // could be started (the callback stays pending: the next attempt gives it false). A callback still
    // pending from an earlier attempt gets false first.
    bool AttemptLoadLevel(DOnLoadComplete onLoadComplete);
    // A frame-stepped load operation exists and is not done.
    bool isLoading() const { return levelLoader && !levelLoader->IsDone(); }
    float _pLoadingProgress() const { return levelLoader ? levelLoader->Progress() : 0.0f; }

    static bool _pIsLoadingScene() { return _isLoadingScene; }
    static std::optional<std::string> _pLastLoadedSceneName();
    static bool IsSceneLoaded(std::string_view sceneName);
    static bool IsSceneLoadedLast(std::string_view sceneName);
    // The scenes loaded through any loader, each once, the latest last.
    static const std::vector<std::string>& _pLoadedSceneNames();
    static void Log(std::string_view message, const engine::Object* context = nullptr);

    std::string streamingFilePath() const;
    std::string persistantFilePath() const;
    static std::string GetPlatformFolder() { return "Android"; }

protected:
    void OnCreate() override;

private:
    void LoadLevel(const std::shared_ptr<engine::AssetBundle>& bundle);
    engine::Routine LoadLevelAsync(std::shared_ptr<engine::AssetBundle> bundle);
    engine::Routine LoadSceneBundleAsync();
    void LoadLevelBlocking(const std::shared_ptr<engine::AssetBundle>& bundle);
    engine::Routine WaitForUnusedAssetsThenFinish(std::shared_ptr<engine::AsyncOperation> unloading);
    void OnPostSceneLoad();
    // A load that could not run: the flag back down, the callback with false.
    void OnLoadFailed(const std::string& error);
    void SafeCallOnLoadCompleteAction(bool success);
    static void AddLoadedScene(const std::string& sceneName);
    static void SetLoadedScene(const std::string& sceneName);
    static std::vector<std::string>& CheckInitLoadedScenes();
    void UpdateLoadingFeedback() {}
    static void ResetStatics();

    bool _dontDestroyOnLoad = true;
    int32_t _delayFrames = DELAY_FRAMES;
    InitialisationState _initialisationState = InitialisationState::WAITING_TO_START;
    DOnLoadComplete _onLoadCompleteAction;

    inline static std::optional<std::vector<std::string>> _sLoadedSceneNames;
    inline static bool _isLoadingScene = false;
    static const bool _resetRegistered;
};

}  // namespace BraskEngine
