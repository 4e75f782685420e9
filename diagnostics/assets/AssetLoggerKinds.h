#pragma once

#include "diagnostics/assets/AssetLoggerAssetInfo.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

// The five kinds of asset the asset logger groups, and what makes two assets of a kind the same.
namespace AssetLogger {

// Textures: the same class, size, format text and name.
class AssetInfo_Texture final : public AssetInfo<engine::Texture> {
public:
    static constexpr const char* LABEL = "Texture";

    engine::TextureClass _type = engine::TextureClass::Texture2D;
    int _width = 0;
    int _height = 0;
    std::string _format;

    void Init(const engine::Texture& asset) override;
    bool DoesAssetBelong(const engine::Texture& asset) const override;
    bool Matches(const AssetInfo& other) const override;
    std::unique_ptr<AssetInfo> GetClone() const override;
    std::string ToString(bool asDiff) const override;
};

// Shaders: the same name.
class AssetInfo_Shader final : public AssetInfo<engine::Shader> {
public:
    static constexpr const char* LABEL = "Shader";

    bool DoesAssetBelong(const engine::Shader& asset) const override;
    bool Matches(const AssetInfo& other) const override;
    std::unique_ptr<AssetInfo> GetClone() const override;
    std::string ToString(bool asDiff) const override;
};

// Audio clips: the same length, channels and name (the load type is not compared); sorted by their
// total length, not their memory.
class AssetInfo_AudioClip final : public AssetInfo<engine::AudioClip> {
public:
    static constexpr const char* LABEL = "AudioClip";

    float _length = 0.0f;
    int _channels = 0;
    engine::AudioClipLoadType _loadType = engine::AudioClipLoadType::DecompressOnLoad;

    void Init(const engine::AudioClip& asset) override;
    bool DoesAssetBelong(const engine::AudioClip& asset) const override;
    bool Matches(const AssetInfo& other) const override;
    std::unique_ptr<AssetInfo> GetClone() const override;
    std::string ToString(bool asDiff) const override;
    double SizeForComparison() const override { return static_cast<double>(_length); }
};

// Meshes: the same name, vertex count and sub-mesh count.
class AssetInfo_Mesh final : public AssetInfo<engine::Mesh> {
public:
    static constexpr const char* LABEL = "Mesh";

    int _vertexCount = 0;
    int _subMeshCount = 0;

    void Init(const engine::Mesh& asset) override;
    bool DoesAssetBelong(const engine::Mesh& asset) const override;
    bool Matches(const AssetInfo& other) const override;
    std::unique_ptr<AssetInfo> GetClone() const override;
    std::string ToString(bool asDiff) const override;
};

// Materials: the same name, pass count and shader name.
class AssetInfo_Material final : public AssetInfo<engine::Material> {
public:
    static constexpr const char* LABEL = "Material";

    std::string _shader;
    int _passCount = 0;

    void Init(const engine::Material& asset) override;
    bool DoesAssetBelong(const engine::Material& asset) const override;
    bool Matches(const AssetInfo& other) const override;
    std::unique_ptr<AssetInfo> GetClone() const override;
    std::string ToString(bool asDiff) const override;
};

}  // namespace AssetLogger
