#pragma once

#include "engine/core/Delegate.h"

#include <string>
#include <string_view>
#include <vector>

// Loads any scene of the build by name through one SceneLoader of its own (on an object
// "DefaultSceneLoader" that survives scene loads), optionally waiting for the start-up graph of the new
// scene and keeping the first-screen start-up steps (ScreenFlowInit) from showing their screens meanwhile.
// onComplete runs after a failed or superseded load as well; it does not run when the load is refused.
//   DefaultSceneLoader::LoadLevel("Main", true, false, false, {this, &Game::OnMainLoaded}, true, false);
namespace BraskEngine::DefaultSceneLoader {

inline constexpr std::string_view LOG_TAG = "[DefaultSceneLoader]";

using DOnComplete = engine::Delegate<void()>;

// False, with an error, for an empty name or one of no scene in the build; else what the loader's
// AttemptLoadLevel answers.
bool LoadLevel(std::string_view sceneName, bool isAsync, bool isAdditive, bool isReload, const DOnComplete& onComplete,
               bool isWaitForSceneInit, bool isIgnoreScreenFlowInit);
// Loads the scene "Empty" alone.
bool ClearScene(bool isAsync, const DOnComplete& onComplete);
// Loads the last scene loaded through a SceneLoader again.
bool ReloadLevel(const DOnComplete& onComplete, bool isWaitForSceneInit, bool isIgnoreScreenFlowInit);

// The names of the build's scenes by build index, read when first used.
const std::vector<std::string>& _pScenesInBuildSettings();

}  // namespace BraskEngine::DefaultSceneLoader
