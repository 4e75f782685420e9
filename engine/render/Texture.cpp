/*
 * Keeps pixels as four byte channels, already reduced to what the format can hold, and builds
 * textures from data entries. The constructor and each pixel setter convert colours through
 * Stored, so reads only have to convert back. Single-pixel access goes through IndexOf, which
 * throws outside the texture, while SetPixels refuses a list of the wrong length by returning
 * false. Pixel setters clear the applied flag until Apply is called; FromData calls it last, so
 * loaded textures start out applied.
 */
#include "engine/render/Texture.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/math/MathJson.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace engine {

namespace {

int CheckedSide(int side, const std::string& name) {
    if (side < 1 || side > Texture::MAX_SIZE) {
        throw ArgumentOutOfRangeError("[Texture:" + name + "] a side of " + std::to_string(side) +
                                      " pixels is outside 1 .. " + std::to_string(Texture::MAX_SIZE));
    }
    return side;
}

}  // namespace

// The sides are checked while the members are initialised, before any pixel memory is reserved.
// The error text reads _name, not the moved-from parameter, which works because _name is declared
// ahead of _width and _height.
Texture::Texture(std::string name, int width, int height, TextureFormat format)
    : _name(std::move(name)), _width(CheckedSide(width, _name)), _height(CheckedSide(height, _name)), _format(format) {
    // Clear goes through the format too: it is kept as (255, 255, 255, 0) in ALPHA8 and as (0, 0,
    // 0, 255), opaque black, in RGB24.
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height), Stored(Color::CLEAR));
}

// Works from the formats and not from _pixels, which holds four channels whatever the format. A 64
// x 32 RGB24 texture gives 64 * 32 * 3 = 6144 bytes, and as a cube map six times that, 36864.
int64_t Texture::RuntimeMemorySize() const {
    int64_t bytesPerPixel = 4;
    if (IsRenderTexture()) {
        switch (_renderFormat) {
            case RenderTextureFormat::ARGB32:
            case RenderTextureFormat::Depth: bytesPerPixel = 4; break;
            case RenderTextureFormat::ARGBHalf: bytesPerPixel = 8; break;
            case RenderTextureFormat::RGB565: bytesPerPixel = 2; break;
            case RenderTextureFormat::R8: bytesPerPixel = 1; break;
        }
    } else {
        switch (_format) {
            case TextureFormat::ALPHA8: bytesPerPixel = 1; break;
            case TextureFormat::RGB24: bytesPerPixel = 3; break;
            case TextureFormat::RGBA32: bytesPerPixel = 4; break;
        }
    }
    const int64_t faces = _class == TextureClass::Cubemap || _class == TextureClass::CubemapArray ? 6 : 1;
    return static_cast<int64_t>(_width) * _height * bytesPerPixel * faces;
}

std::shared_ptr<Texture> Texture::Find(std::string_view name) {
    return Engine::Current().GetRender().Textures().Find(name);
}

std::shared_ptr<Texture> Texture::FromData(const nlohmann::json& entry) {
    const std::string name = entry.at("name").get<std::string>();
    const auto size = entry.at("size").get<std::array<int, 2>>();
    TextureFormat format = TextureFormat::RGBA32;
    if (const auto found = entry.find("format"); found != entry.end()) {
        const auto parsed = EnumFromName<TextureFormat>(found->get<std::string>());
        if (!parsed) throw std::invalid_argument("unknown texture format \"" + found->get<std::string>() + "\"");
        format = *parsed;
    }
    std::shared_ptr<Texture> texture;
    try {
        texture = std::make_shared<Texture>(name, size[0], size[1], format);
    } catch (const ArgumentOutOfRangeError& error) {
        // Rethrown so that a bad side reaches the caller as the same exception type as an unknown
        // format or a wrong pixel list.
        throw std::invalid_argument(error.what());
    }
    if (const auto pixels = entry.find("pixels"); pixels != entry.end()) {
        if (!texture->SetPixels(pixels->get<std::vector<Color>>())) {
            throw std::invalid_argument("the texture '" + name + "' has a pixel list of another size");
        }
    } else {
        texture->Fill(entry.value("color", Color::CLEAR));
    }
    texture->Apply();
    return texture;
}

std::string Texture::ToString() const { return _name + " (Texture)"; }

size_t Texture::IndexOf(int x, int y) const {
    if (x < 0 || x >= _width || y < 0 || y >= _height) {
        throw ArgumentOutOfRangeError("[Texture:" + _name + "] no pixel (" + std::to_string(x) + ", " +
                                      std::to_string(y) + ") in " + std::to_string(_width) + " x " +
                                      std::to_string(_height));
    }
    // Rows follow one another: in a texture 64 wide, pixel (3, 2) is at 2 * 64 + 3 = 131.
    return static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x);
}

Color32 Texture::Stored(const Color& color) const {
    Color32 stored = Color32::FromColor(color);
    switch (_format) {
        case TextureFormat::ALPHA8: stored.r = stored.g = stored.b = 255; break;
        case TextureFormat::RGB24: stored.a = 255; break;
        case TextureFormat::RGBA32: break;
    }
    return stored;
}

Color Texture::GetPixel(int x, int y) const { return _pixels[IndexOf(x, y)].ToColor(); }

void Texture::SetPixel(int x, int y, const Color& color) {
    _pixels[IndexOf(x, y)] = Stored(color);
    _applied = false;
}

std::vector<Color> Texture::GetPixels() const {
    std::vector<Color> colors;
    colors.reserve(_pixels.size());
    for (const Color32& pixel : _pixels) colors.push_back(pixel.ToColor());
    return colors;
}

bool Texture::SetPixels(const std::vector<Color>& colors) {
    // Checked before the first write, so a refused list leaves both the pixels and the applied
    // flag as they were.
    if (colors.size() != _pixels.size()) {
        Log::Error("[Texture:" + _name + "] " + std::to_string(colors.size()) + " pixels for " +
                   std::to_string(_width) + " x " + std::to_string(_height));
        return false;
    }
    for (size_t i = 0; i < colors.size(); ++i) _pixels[i] = Stored(colors[i]);
    _applied = false;
    return true;
}

void Texture::Fill(const Color& color) {
    std::fill(_pixels.begin(), _pixels.end(), Stored(color));
    _applied = false;
}

}  // namespace engine
