/*
 * Gives each asset kind its record: which fields it copies from an asset, which of them make two
 * assets the same, and how its report line reads. Init fills the fields from the first asset of a
 * group, DoesAssetBelong tests later assets against them, and Matches and GetClone serve the
 * comparison of two snapshots. A field added to a kind has to be carried through Init and
 * GetClone, and through both tests if it is to separate groups. Memory size takes no part in
 * either test.
 */
#include "diagnostics/assets/AssetLoggerKinds.h"

#include "diagnostics/assets/AssetLogger.h"

#include "engine/core/EnumNames.h"
#include "engine/text/InvariantText.h"

namespace AssetLogger {

namespace {

// The common start of a record line: the count part, a blank and the memory of one asset.
template <class T>
std::string CountAndMemory(const AssetInfo<T>& info, bool asDiff) {
    // The size is not multiplied by the count. PadLeft never cuts, so a longer text pushes the
    // rest of the line to the right.
    return CountPart(info._count, asDiff) + " " + PadLeft(SizeText(info._memSize), 9);
}

// A number with at most two decimals and no trailing zeros.
std::string ShortDecimal(float value) {
    // The two fixed decimals put a point in the text, which stops the stripping before the whole
    // digits: 100.00 becomes "100." and then "100", while 12.50 becomes "12.5".
    std::string text = engine::text::FormatFixed(static_cast<double>(value), 2);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative value such as -0.001 can round to "-0.00", which strips to "-0".
    return text == "-0" ? std::string("0") : text;
}

// Null when the record is of another kind, so callers test the pointer before reading the kind's
// fields.
template <class Kind, class T>
const Kind* SameKind(const AssetInfo<T>& other) {
    return dynamic_cast<const Kind*>(&other);
}

}  // namespace

// ---- Textures --------------------------------------------------------------------------------

void AssetInfo_Texture::Init(const engine::Texture& asset) {
    AssetInfo::Init(asset);
    _type = asset.Class();
    _width = asset.Width();
    _height = asset.Height();
    _format = GetTextureFormat(&asset);
}

// The numbers are compared first, so the format text is built only for a texture of the same size
// and class.
bool AssetInfo_Texture::DoesAssetBelong(const engine::Texture& asset) const {
    return asset.Width() == _width && asset.Height() == _height && asset.Class() == _type &&
           GetTextureFormat(&asset) == _format && asset.Name() == _name;
}

bool AssetInfo_Texture::Matches(const AssetInfo& other) const {
    const auto* texture = SameKind<AssetInfo_Texture>(other);
    return texture != nullptr && texture->_width == _width && texture->_height == _height && texture->_type == _type &&
           texture->_format == _format && texture->_name == _name;
}

std::unique_ptr<AssetInfo<engine::Texture>> AssetInfo_Texture::GetClone() const {
    auto clone = std::make_unique<AssetInfo_Texture>();
    clone->_type = _type;
    clone->_width = _width;
    clone->_height = _height;
    clone->_format = _format;
    // Without this call the clone of a new group would report the default count of 1 and no name.
    ProcessGetClone(*clone);
    return clone;
}

std::string AssetInfo_Texture::ToString(bool asDiff) const {
    // A 64 by 64 texture reads "  64*64  ": padding outward from the star keeps the stars in one
    // column. With asDiff only the count part changes.
    return CountAndMemory(*this, asDiff) + " " + PadRight(std::string(engine::EnumName(_type)), 14) + " " +
           PadLeft(engine::text::FormatInt(_width), 4) + "*" + PadRight(engine::text::FormatInt(_height), 4) +
           " format: " + PadRight(_format, 14) + " " + NameString();
}

// ---- Shaders ---------------------------------------------------------------------------------

bool AssetInfo_Shader::DoesAssetBelong(const engine::Shader& asset) const { return asset.Name() == _name; }

// The name alone decides, so different shaders under one name count as one group, shown with the
// first one's memory size.
bool AssetInfo_Shader::Matches(const AssetInfo& other) const {
    const auto* shader = SameKind<AssetInfo_Shader>(other);
    return shader != nullptr && shader->_name == _name;
}

std::unique_ptr<AssetInfo<engine::Shader>> AssetInfo_Shader::GetClone() const {
    auto clone = std::make_unique<AssetInfo_Shader>();
    ProcessGetClone(*clone);
    return clone;
}

std::string AssetInfo_Shader::ToString(bool asDiff) const { return CountAndMemory(*this, asDiff) + " " + NameString(); }

// ---- Audio clips -----------------------------------------------------------------------------

void AssetInfo_AudioClip::Init(const engine::AudioClip& asset) {
    AssetInfo::Init(asset);
    _length = asset.Length();
    _channels = asset.Channels();
    _loadType = asset.LoadType();
}

// The load type is left out here and in Matches, so clips that differ only in it share a record,
// which shows the first clip's load type. Lengths are compared exactly: 1.001 and 1.004 make two
// groups although both print as 1.
bool AssetInfo_AudioClip::DoesAssetBelong(const engine::AudioClip& asset) const {
    return asset.Length() == _length && asset.Channels() == _channels && asset.Name() == _name;
}

bool AssetInfo_AudioClip::Matches(const AssetInfo& other) const {
    const auto* clip = SameKind<AssetInfo_AudioClip>(other);
    return clip != nullptr && clip->_length == _length && clip->_channels == _channels && clip->_name == _name;
}

std::unique_ptr<AssetInfo<engine::AudioClip>> AssetInfo_AudioClip::GetClone() const {
    auto clone = std::make_unique<AssetInfo_AudioClip>();
    clone->_length = _length;
    clone->_channels = _channels;
    clone->_loadType = _loadType;
    ProcessGetClone(*clone);
    return clone;
}

std::string AssetInfo_AudioClip::ToString(bool asDiff) const {
    return CountAndMemory(*this, asDiff) + " length: " + PadRight(ShortDecimal(_length), 6) +
           " channels: " + engine::text::FormatInt(_channels) +
           " loadType: " + PadRight(std::string(engine::EnumName(_loadType)), 18) + " " + NameString();
}

// ---- Meshes ----------------------------------------------------------------------------------

void AssetInfo_Mesh::Init(const engine::Mesh& asset) {
    AssetInfo::Init(asset);
    _vertexCount = asset.VertexCount();
    _subMeshCount = asset.GetSubMeshCount();
}

bool AssetInfo_Mesh::DoesAssetBelong(const engine::Mesh& asset) const {
    return asset.Name() == _name && asset.VertexCount() == _vertexCount && asset.GetSubMeshCount() == _subMeshCount;
}

// Has to test the same fields as DoesAssetBelong: a looser test here could pair a group with
// another group's record and give a wrong change.
bool AssetInfo_Mesh::Matches(const AssetInfo& other) const {
    const auto* mesh = SameKind<AssetInfo_Mesh>(other);
    return mesh != nullptr && mesh->_name == _name && mesh->_vertexCount == _vertexCount &&
           mesh->_subMeshCount == _subMeshCount;
}

std::unique_ptr<AssetInfo<engine::Mesh>> AssetInfo_Mesh::GetClone() const {
    auto clone = std::make_unique<AssetInfo_Mesh>();
    clone->_vertexCount = _vertexCount;
    clone->_subMeshCount = _subMeshCount;
    ProcessGetClone(*clone);
    return clone;
}

std::string AssetInfo_Mesh::ToString(bool asDiff) const {
    return CountAndMemory(*this, asDiff) + " vertexCount: " + PadRight(engine::text::FormatInt(_vertexCount), 5) +
           " subMeshCount: " + PadRight(engine::text::FormatInt(_subMeshCount), 4) + " " + NameString();
}

// ---- Materials -------------------------------------------------------------------------------

void AssetInfo_Material::Init(const engine::Material& asset) {
    AssetInfo::Init(asset);
    // A missing shader is stored as the empty text, and DoesAssetBelong reads it the same way, so
    // materials without a shader can still group together.
    _shader = asset.GetShader() ? asset.GetShader()->Name() : std::string();
    _passCount = asset.PassCount();
}

bool AssetInfo_Material::DoesAssetBelong(const engine::Material& asset) const {
    const std::string shader = asset.GetShader() ? asset.GetShader()->Name() : std::string();
    return asset.Name() == _name && asset.PassCount() == _passCount && shader == _shader;
}

bool AssetInfo_Material::Matches(const AssetInfo& other) const {
    const auto* material = SameKind<AssetInfo_Material>(other);
    return material != nullptr && material->_name == _name && material->_passCount == _passCount &&
           material->_shader == _shader;
}

std::unique_ptr<AssetInfo<engine::Material>> AssetInfo_Material::GetClone() const {
    auto clone = std::make_unique<AssetInfo_Material>();
    clone->_shader = _shader;
    clone->_passCount = _passCount;
    ProcessGetClone(*clone);
    return clone;
}

std::string AssetInfo_Material::ToString(bool asDiff) const {
    // The name is padded because the shader follows it. The 50 characters include "name: ", which
    // leaves 44 for the name itself before the shader column shifts.
    return CountAndMemory(*this, asDiff) + " passCount: " + PadRight(engine::text::FormatInt(_passCount), 2) + " " +
           PadRight(NameString(), 50) + " shader: " + _shader;
}

}  // namespace AssetLogger
