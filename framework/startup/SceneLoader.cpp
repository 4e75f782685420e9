/*
 * Loads the scene called levelName, directly or out of an asset bundle, and keeps the list of
 * loaded scene names. Both the start-up entry OnStartInitialising and direct callers go through
 * AttemptLoadLevel, which picks the blocking load, the load spread over frames or the bundle
 * routine. These paths end in OnPostSceneLoad or OnLoadFailed, which clear _isLoadingScene and
 * hand the outcome to the one pending callback. The name list and _isLoadingScene are static, so
 * all loaders share them until RunStatics resets them.
 */
#include "framework/startup/SceneLoader.h"

#include "framework/services/LocalFileDownloads.h"
#include "framework/startup/RunStatics.h"
#include "utilities/files/FileHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/files/FileSystem.h"
#include "engine/resources/AssetBundle.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <utility>

namespace BraskEngine {

// The comma expression exists for its side effect: it registers the reset during static
// initialisation, before any loader is created.
const bool SceneLoader::_resetRegistered = (RunStatics::Register(&SceneLoader::ResetStatics), true);

void SceneLoader::Describe(engine::TypeBuilder<SceneLoader>& type) {
    ENGINE_FIELD(type, levelName);
    ENGINE_FIELD(type, assetbundle);
    ENGINE_FIELD(type, forceLoadIfAlreadyLoaded);
    ENGINE_FIELD(type, loadAdditively);
    ENGINE_FIELD(type, loadAsync);
    ENGINE_FIELD(type, _isClearResourcesOnLoadComplete);
    ENGINE_FIELD(type, _dontDestroyOnLoad);
    ENGINE_FIELD(type, _delayFrames);
}

void SceneLoader::ResetStatics() {
    _sLoadedSceneNames.reset();
    _isLoadingScene = false;
}

void SceneLoader::Log(std::string_view message, const engine::Object* context) {
    (void)message;
    (void)context;
}

void SceneLoader::OnCreate() {
    if (_dontDestroyOnLoad) engine::DontDestroyOnLoad(&GetGameObject());
}

void SceneLoader::OnStartInitialising() {
    _initialisationState = InitialisationState::INITIALISING;
    // The success flag is ignored, so a failed load also finishes the step and does not hold up
    // the steps that wait for it.
    const DOnLoadComplete finish(this, [this](bool) { _initialisationState = InitialisationState::FINISHED; });
    // A blocking load may already have run the callback by the time this returns. False means that
    // no load was begun, so the step is finished here.
    if (!AttemptLoadLevel(finish)) _initialisationState = InitialisationState::FINISHED;
}

bool SceneLoader::AttemptLoadLevel(DOnLoadComplete onLoadComplete) {
    // LoadLevelAsync counts this down to 0, so every attempt has to set it again.
    _delayFrames = DELAY_FRAMES;
    // A callback still pending from an earlier attempt is told false before the new one takes its
    // place.
    SafeCallOnLoadCompleteAction(false);
    _onLoadCompleteAction = std::move(onLoadComplete);
    if (IsSceneLoaded(levelName) && !forceLoadIfAlreadyLoaded) {
        SafeCallOnLoadCompleteAction(true);
        // The answer tells whether a load was begun, not whether the scene is there: for a scene
        // already loaded the callback gets true and the caller gets false.
        return false;
    }
    if (!assetbundle) {
        LoadLevel(nullptr);
        return true;
    }
    if (engine::FileSystem::FileExists(streamingFilePath()) || engine::FileSystem::FileExists(persistantFilePath())) {
        StartRoutine(LoadSceneBundleAsync());
        return true;
    }
    return false;
}

std::optional<std::string> SceneLoader::_pLastLoadedSceneName() {
    const std::vector<std::string>& names = CheckInitLoadedScenes();
    return names.empty() ? std::nullopt : std::optional<std::string>(names.back());
}

bool SceneLoader::IsSceneLoaded(std::string_view sceneName) {
    const std::vector<std::string>& names = CheckInitLoadedScenes();
    return std::find(names.begin(), names.end(), sceneName) != names.end();
}

bool SceneLoader::IsSceneLoadedLast(std::string_view sceneName) {
    const std::vector<std::string>& names = CheckInitLoadedScenes();
    return !names.empty() && names.back() == sceneName;
}

const std::vector<std::string>& SceneLoader::_pLoadedSceneNames() { return CheckInitLoadedScenes(); }

std::string SceneLoader::streamingFilePath() const {
    return engine::Application::StreamingAssetsPath().string() + "/" + GetPlatformFolder() + "/" + levelName +
           ".assetbundle";
}

std::string SceneLoader::persistantFilePath() const {
    return engine::Application::PersistentDataPath().string() + "/" + GetPlatformFolder() + "/" + levelName +
           ".assetbundle";
}

void SceneLoader::LoadLevel(const std::shared_ptr<engine::AssetBundle>& bundle) {
    if (loadAsync) {
        StartRoutine(LoadLevelAsync(nullptr));
    } else {
        LoadLevelBlocking(bundle);
    }
}

engine::Routine SceneLoader::LoadLevelAsync(std::shared_ptr<engine::AssetBundle> bundle) {
    _isLoadingScene = true;
    // Lets _delayFrames frames end before the load is requested; with 2 the request follows the
    // second end of frame.
    while (_delayFrames > 0) {
        --_delayFrames;
        co_await engine::EndOfFrame{};
    }
    const auto mode = loadAdditively ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single;
    levelLoader = engine::Engine::Current().GetScenes().LoadSceneAsync(levelName, mode);
    if (!levelLoader) {
        OnLoadFailed("The scene \"" + levelName + "\" could not be loaded");
        co_return;
    }
    co_await levelLoader;
    if (bundle) {
        // The routine holds the bundle in its own parameter until the scene has loaded, then lets
        // one more frame end before unloading it.
        co_await engine::EndOfFrame{};
        bundle->Unload(false);
    }
    if (_isClearResourcesOnLoadComplete) {
        // The load counts as complete only after the unused assets are gone and a further 0.1
        // seconds have passed, so the callback comes that much later.
        co_await engine::Engine::Current().GetScenes().UnloadUnusedAssets();
        co_await engine::WaitSeconds{0.1f};
    }
    OnPostSceneLoad();
    levelLoader.reset();
}

void SceneLoader::LoadLevelBlocking(const std::shared_ptr<engine::AssetBundle>& bundle) {
    _isLoadingScene = true;
    const auto mode = loadAdditively ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single;
    if (!engine::Engine::Current().GetScenes().LoadScene(levelName, mode)) {
        OnLoadFailed("The scene \"" + levelName + "\" could not be loaded");
        return;
    }
    if (bundle) bundle->Unload(false);
    if (_isClearResourcesOnLoadComplete) {
        // The unloading completes over the next frame: the load ends then, without stalling this one.
        StartRoutine(WaitForUnusedAssetsThenFinish(engine::Engine::Current().GetScenes().UnloadUnusedAssets()));
        // _isLoadingScene stays true and the callback stays pending until the routine reaches
        // OnPostSceneLoad, so even this path can end after the call has returned.
        return;
    }
    OnPostSceneLoad();
}

// The operation is taken by value, so the suspended routine keeps its own hold on it while it
// waits.
engine::Routine SceneLoader::WaitForUnusedAssetsThenFinish(std::shared_ptr<engine::AsyncOperation> unloading) {
    co_await unloading;
    OnPostSceneLoad();
}

engine::Routine SceneLoader::LoadSceneBundleAsync() {
    const std::string path =
        engine::FileSystem::FileExists(streamingFilePath()) ? streamingFilePath() : persistantFilePath();
    const std::shared_ptr<LocalFileDownloads::IRequest> request =
        LocalFileDownloads::Download(FileHelper::AddLocalFileUrlScheme(path), EDownloadAssetType::ASSET_BUNDLE);
    if (!request) {
        OnLoadFailed("The scene bundle of \"" + levelName + "\" could not be queued for download");
        co_return;
    }
    // The condition is made before the wait and captures no owning handle: the request stays held here.
    const LocalFileDownloads::IRequest* pending = request.get();
    engine::WaitUntil finished{[pending] { return IsDownloadFinished(pending->_pCurrentStatus()); }};
    co_await std::move(finished);
    std::shared_ptr<engine::AssetBundle> bundle = request->_pAssetBundle();
    // Both are needed: a download can only be passed on if it succeeded and also yielded a bundle.
    if (request->_pCurrentStatus() == DownloadStatus::SUCCEEDED && bundle) {
        StartRoutine(LoadLevelAsync(std::move(bundle)));
    } else {
        OnLoadFailed("The scene bundle of \"" + levelName + "\" could not be loaded");
    }
}

void SceneLoader::OnPostSceneLoad() {
    // The names and the flag are brought up to date before the callback runs, so the callback
    // already finds the scene listed and may begin another load.
    if (loadAdditively) {
        AddLoadedScene(levelName);
    } else {
        SetLoadedScene(levelName);
    }
    _isLoadingScene = false;
    SafeCallOnLoadCompleteAction(true);
}

void SceneLoader::OnLoadFailed(const std::string& error) {
    engine::Log::Error(LOG_TAG + error);
    _isLoadingScene = false;
    levelLoader.reset();
    SafeCallOnLoadCompleteAction(false);
}

void SceneLoader::SafeCallOnLoadCompleteAction(bool success) {
    if (!_onLoadCompleteAction) return;
    // The member is emptied before the call. The callback can therefore start a new attempt, whose
    // own callback is then neither overwritten nor called by this one, and no callback runs twice.
    const DOnLoadComplete callback = std::exchange(_onLoadCompleteAction, {});
    callback(success);
}

void SceneLoader::AddLoadedScene(const std::string& sceneName) {
    std::vector<std::string>& names = CheckInitLoadedScenes();
    if (!names.empty() && names.back() == sceneName) return;
    // Keeps each name once, with the latest load at the end: adding A to A, B, C gives B, C, A,
    // while adding C changes nothing.
    std::erase(names, sceneName);
    names.push_back(sceneName);
}

void SceneLoader::SetLoadedScene(const std::string& sceneName) {
    std::vector<std::string>& names = CheckInitLoadedScenes();
    // A load that is not additive replaces the whole list, leaving this scene as its only entry.
    names.clear();
    names.push_back(sceneName);
}

std::vector<std::string>& SceneLoader::CheckInitLoadedScenes() {
    // Empty before the first use and again after ResetStatics, which destroys the vector; a
    // reference to the list must not be kept across a reset.
    if (!_sLoadedSceneNames) {
        _sLoadedSceneNames.emplace();
        _sLoadedSceneNames->reserve(1);
    }
    return *_sLoadedSceneNames;
}

ENGINE_REGISTER_TYPE(SceneLoader)

}  // namespace BraskEngine
