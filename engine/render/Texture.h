#pragma once

#include "engine/core/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/resources/LoadedInstances.h"
#include "engine/systems/AssetTable.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a texture keeps its pixels: RGBA32 all four channels, RGB24 no alpha (pixels read opaque),
// ALPHA8 alpha alone (pixels read white with their alpha).
enum class TextureFormat { ALPHA8, RGB24, RGBA32 };
ENGINE_ENUM_NAMES(TextureFormat, ALPHA8, RGB24, RGBA32)

// The class of texture an engine object is: its shape and use. A render texture (and a custom render
// texture, one of its kind) keeps its pixels in a RenderTextureFormat; every other class in a TextureFormat.
enum class TextureClass {
    Texture2D,
    Texture3D,
    Cubemap,
    Texture2DArray,
    CubemapArray,
    RenderTexture,
    CustomRenderTexture,
    SparseTexture
};
ENGINE_ENUM_NAMES(TextureClass, Texture2D, Texture3D, Cubemap, Texture2DArray, CubemapArray, RenderTexture,
                  CustomRenderTexture, SparseTexture)

enum class RenderTextureFormat { ARGB32, Depth, ARGBHalf, RGB565, R8 };
ENGINE_ENUM_NAMES(RenderTextureFormat, ARGB32, Depth, ARGBHalf, RGB565, R8)

// A texture, as data (the headless engine draws nothing): a size in pixels, a format and the pixels,
// one byte per channel, row by row from the bottom left. Pixels set are kept in the format and reach
// what would draw them only with Apply. Textures made in code are shared by reference; textures named
// in data files are listed in the resource data file "Assets/Textures":
//   [ {"name": "Textures/Noise", "size": [64, 32], "format": "RGB24", "color": [0.5, 0.5, 0.5, 1]} ]
// with "format" RGBA32 and "color" clear (all channels 0) unless given, or "pixels", a list of
// width x height colours, in place of "color". A side outside 1 .. MAX_SIZE, or a pixel list of
// another length, is refused. A texture is a 2D texture unless its class is set otherwise.
class Texture : public TrackedInstance<Texture> {
public:
    static constexpr const char* KIND = "texture";
    // The largest side: textures of outside data cannot take more memory than 4096 x 4096 pixels.
    static constexpr int MAX_SIZE = 4096;

    // A texture of clear pixels; a side outside 1 .. MAX_SIZE throws ArgumentOutOfRangeError.
    Texture(std::string name, int width, int height, TextureFormat format = TextureFormat::RGBA32);

    // The running engine's texture of that name, or null.
    static std::shared_ptr<Texture> Find(std::string_view name);
    static std::shared_ptr<Texture> FromData(const nlohmann::json& entry);

    const std::string& Name() const { return _name; }
    const std::string& Reference() const { return _name; }
    // "Name (Texture)".
    std::string ToString() const;
    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    TextureClass Class() const { return _class; }
    void SetClass(TextureClass textureClass) { _class = textureClass; }
    // The format of a render texture's pixels (ARGB32 unless set).
    RenderTextureFormat RenderFormat() const { return _renderFormat; }
    void SetRenderFormat(RenderTextureFormat format) { _renderFormat = format; }
    // Whether the class is a render texture or derives from one.
    bool IsRenderTexture() const {
        return _class == TextureClass::RenderTexture || _class == TextureClass::CustomRenderTexture;
    }
    // The bytes the pixels take on the device: width x height x the bytes per pixel of the format
    // (a cube map six faces of it).
    int64_t RuntimeMemorySize() const;

    // A pixel outside the texture throws ArgumentOutOfRangeError.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Every pixel, row by row from the bottom left.
    std::vector<Color> GetPixels() const;
    // A list of another length than width x height is refused with a logged error (false).
    bool SetPixels(const std::vector<Color>& colors);
    // Every pixel set to one colour.
    void Fill(const Color& color);

    // Hands the pixels set since the last Apply on (to the drawing, in an engine that draws).
    void Apply() { _applied = true; }
    // Whether every pixel set has been applied.
    bool IsApplied() const { return _applied; }

private:
    size_t IndexOf(int x, int y) const;
    Color32 Stored(const Color& color) const;

    std::string _name;
    int _width;
    int _height;
    TextureFormat _format;
    TextureClass _class = TextureClass::Texture2D;
    RenderTextureFormat _renderFormat = RenderTextureFormat::ARGB32;
    std::vector<Color32> _pixels;
    bool _applied = false;
};

}  // namespace engine
