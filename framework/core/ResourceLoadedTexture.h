#pragma once

#include "engine/core/TypeBuilder.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace BraskEngine {

// A reference to a texture, set in data: either a texture given directly or the path of one in the
// resources (the engine's texture table), looked up at every read.
//   {"_resourcePath": "Textures/Noise", "_preLoadedTexture": null}
class ResourceLoadedTexture {
public:
    // The given texture; else, with a path, the texture under that path now (null when there is none,
    // or no engine); else null.
    std::shared_ptr<engine::Texture> _pTexture() const;
    // A texture is given or a path is set (whether or not anything lies there).
    bool _pIsValid() const { return _preLoadedTexture != nullptr || !_resourcePath.empty(); }
    // The given texture's text form, else the path.
    std::string ToString() const;

    static void Describe(engine::RecordBuilder<ResourceLoadedTexture>& r) {
        ENGINE_FIELD(r, _resourcePath);
        ENGINE_FIELD(r, _preLoadedTexture);
    }

private:
    std::string _resourcePath;
    std::shared_ptr<engine::Texture> _preLoadedTexture;
};

}  // namespace BraskEngine
