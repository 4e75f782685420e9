/*
 * Resolves a texture reference when asked, with a directly given texture winning over the path.
 */
#include "framework/core/ResourceLoadedTexture.h"

#include "engine/runtime/Engine.h"

namespace BraskEngine {

std::shared_ptr<engine::Texture> ResourceLoadedTexture::_pTexture() const {
    if (_preLoadedTexture) return _preLoadedTexture;
    // The engine check comes first because the lookup below needs its texture table.
    if (_resourcePath.empty() || engine::Engine::TryCurrent() == nullptr) return nullptr;
    return engine::Texture::Find(_resourcePath);
}

std::string ResourceLoadedTexture::ToString() const {
    return _preLoadedTexture ? _preLoadedTexture->ToString() : _resourcePath;
}

}  // namespace BraskEngine
