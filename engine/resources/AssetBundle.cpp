/*
 * Refuses every bundle load: whatever the bytes, the caller gets a warning and null. Unloading a
 * bundle only sets its flag.
 */
#include "engine/resources/AssetBundle.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const uint8_t> bytes) {
    (void)bytes;
    Log::Warning("[AssetBundle] Asset bundles are not supported on this platform");
    return nullptr;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    (void)unloadAllLoadedObjects;
    _unloaded = true;
}

}  // namespace engine
