/*
 * Checks a scene name against the build's scene list, sets up one shared SceneLoader and starts
 * the load through it. LoadLevel holds the whole path; ClearScene and ReloadLevel call it with
 * some arguments fixed. The loader and the name list live in a static State that ResetStatics
 * empties. Completion passes through `finish`, called either straight from the loader's callback
 * or later by InitialisationFacade.
 */
#include "framework/startup/DefaultSceneLoader.h"

#include "framework/core/RequestSource.h"
#include "framework/screens/ScreenFlowInit.h"
#include "framework/startup/InitialisationFacade.h"
#include "framework/startup/RunStatics.h"
#include "framework/startup/SceneLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <optional>

namespace BraskEngine::DefaultSceneLoader {

namespace {

struct State {
    engine::Ref<SceneLoader> instance;
    std::optional<std::vector<std::string>> scenesInBuildSettings;
};

State& Statics() {
    static State state;
    return state;
}

void ResetStatics() { Statics() = State(); }

[[maybe_unused]] const bool resetRegistered = (RunStatics::Register(&ResetStatics), true);

SceneLoader& Loader() {
    engine::Ref<SceneLoader>& loader = Statics().instance;
    // The Ref reads as empty once its loader is destroyed, so the next call makes a new one.
    if (!loader) {
        engine::GameObject& object = engine::GameObject::Create("DefaultSceneLoader");
        engine::DontDestroyOnLoad(&object);
        loader = object.AddComponent<SceneLoader>();
    }
    return *loader;
}

}  // namespace

const std::vector<std::string>& _pScenesInBuildSettings() {
    std::optional<std::vector<std::string>>& names = Statics().scenesInBuildSettings;
    if (!names) {
        engine::Engine* running = engine::Engine::TryCurrent();
        names = running != nullptr ? running->GetScenes().BuildSceneNames() : std::vector<std::string>();
    }
    return *names;
}

bool LoadLevel(std::string_view sceneName, bool isAsync, bool isAdditive, bool isReload, const DOnComplete& onComplete,
               bool isWaitForSceneInit, bool isIgnoreScreenFlowInit) {
    if (sceneName.empty()) {
        engine::Log::Error(std::string(LOG_TAG) + " LoadLevel() - sceneName is null or empty");
        return false;
    }
    const std::vector<std::string>& scenes = _pScenesInBuildSettings();
    if (std::find(scenes.begin(), scenes.end(), sceneName) == scenes.end()) {
        engine::Log::Error(std::string(LOG_TAG) + " LoadLevel() - Scene \"" + std::string(sceneName) +
                           "\" is not in build settings");
        return false;
    }
    SceneLoader& loader = Loader();
    // The loader is shared between calls, so each of these options is written for every load; one
    // left out would keep the previous call's value.
    loader.levelName = std::string(sceneName);
    loader.assetbundle = false;
    loader.forceLoadIfAlreadyLoaded = isReload;
    loader.loadAdditively = isAdditive;
    loader.loadAsync = isAsync;
    // The same source withdraws the request, also once the loader is gone.
    const RequestSource requester(&loader);
    if (isIgnoreScreenFlowInit) ScreenFlowInit::DisableAll(requester);

    // Captures copies, since it can run after LoadLevel has returned and `onComplete` is only a
    // reference there. ReenableAll comes first, so the caller's handler runs with this request
    // already withdrawn.
    const auto finish = [requester, onComplete, isIgnoreScreenFlowInit] {
        if (isIgnoreScreenFlowInit) ScreenFlowInit::ReenableAll(requester);
        if (onComplete) onComplete();
    };
    return loader.AttemptLoadLevel([finish, isWaitForSceneInit](bool success) {
        // _pExists is asked first because _pInstance could otherwise create a facade. After a
        // failed load, without a facade or with the start-up graph already finished, completion
        // follows at once.
        InitialisationFacade* facade = InitialisationFacade::_pExists() ? InitialisationFacade::_pInstance() : nullptr;
        if (isWaitForSceneInit && success && facade != nullptr && !facade->_pHasFinished()) {
            facade->_pOnFinished().Subscribe(finish);
        } else {
            finish();
        }
    });
}

bool ClearScene(bool isAsync, const DOnComplete& onComplete) {
    return LoadLevel("Empty", isAsync, false, false, onComplete, false, false);
}

bool ReloadLevel(const DOnComplete& onComplete, bool isWaitForSceneInit, bool isIgnoreScreenFlowInit) {
    // When no last scene is known the name is empty, which LoadLevel refuses with an error.
    return LoadLevel(SceneLoader::_pLastLoadedSceneName().value_or(""), true, false, true, onComplete,
                     isWaitForSceneInit, isIgnoreScreenFlowInit);
}

}  // namespace BraskEngine::DefaultSceneLoader
