#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// A bundle of scenes and assets built for the engine, loaded from bytes. This engine has no bundle
// format: every load fails with a warning, so code that would load a scene from a bundle takes its
// other way.
class AssetBundle {
public:
    // None, with the warning "[AssetBundle] Asset bundles are not supported on this platform".
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::span<const uint8_t> bytes);

    const std::string& Name() const { return _name; }
    // Releases the bundle; with `unloadAllLoadedObjects` the objects loaded from it too.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return _unloaded; }

private:
    std::string _name;
    bool _unloaded = false;
};

}  // namespace engine
