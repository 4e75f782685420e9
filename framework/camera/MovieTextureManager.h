#pragma once

#include "framework/camera/MovieTextureInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The registry of movies shown on textures, by movie id. Nothing registers a movie, so every lookup
// answers none; a lookup makes the persistent camera holder "MovieTexture Camera Holder" at
// (0, 1000, 0) once.
namespace BraskEngine::MovieTextureManager {

inline engine::Ref<engine::GameObject> cameraHolder;
inline int numCameras = 0;  // unused
// Made at the first lookup of a run.
inline std::optional<std::map<std::string, std::shared_ptr<MovieTextureInfo>, std::less<>>> movieTextures;

// The movie registered under movieId, or null; the size, frame count and loop flag are not used.
std::shared_ptr<MovieTextureInfo> getMovie(std::string_view movieId, engine::Vector2 frameSize, int frames, bool loop);

}  // namespace BraskEngine::MovieTextureManager
