/*
 * Looks up movies by id in a shared map, first making the map and a camera holder object if they
 * are missing. The reset registered with RunStatics drops the map, and the next lookup starts an
 * empty one.
 */
#include "framework/camera/MovieTextureManager.h"

#include "framework/startup/RunStatics.h"

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"

namespace BraskEngine::MovieTextureManager {

namespace {

constexpr const char* CAMERA_HOLDER_NAME = "MovieTexture Camera Holder";

void ResetStatics() {
    numCameras = 0;
    movieTextures.reset();
}

const bool _resetRegistered = (RunStatics::Register(&ResetStatics), true);

}  // namespace

std::shared_ptr<MovieTextureInfo> getMovie(std::string_view movieId, engine::Vector2 frameSize, int frames, bool loop) {
    (void)frameSize;
    (void)frames;
    (void)loop;
    if (!movieTextures) movieTextures.emplace();
    if (!cameraHolder) {
        engine::GameObject& holder = engine::GameObject::Create(CAMERA_HOLDER_NAME);
        holder.GetTransform().SetPosition({0.0f, 1000.0f, 0.0f});
        // Keeps the holder through scene loads, so later lookups find the reference still set.
        engine::DontDestroyOnLoad(&holder);
        cameraHolder = &holder;
    }
    const auto found = movieTextures->find(movieId);
    return found != movieTextures->end() ? found->second : nullptr;
}

}  // namespace BraskEngine::MovieTextureManager
