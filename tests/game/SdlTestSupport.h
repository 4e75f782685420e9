#pragma once

#include "engine/core/RectTransform.h"
#include "engine/math/Rect.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

#include <SDL2/SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

// The desktop back end as tests run it: SDL's dummy video and audio drivers (no display, no sound card),
// a hidden window drawn by the software renderer, and the pictures it draws read back as RGBA pixels.
namespace sdl_testing {

inline std::unique_ptr<engine::sdl::SdlBackend> OpenDummyBackend(int width, int height, bool audio = true) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);  // NOLINT(concurrency-mt-unsafe): before SDL starts
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // NOLINT(concurrency-mt-unsafe)
    engine::sdl::SdlBackend::Options options;
    options.windowWidth = width;
    options.windowHeight = height;
    options.hidden = true;
    options.audio = audio;
    options.softwareRenderer = true;
    return engine::sdl::SdlBackend::Open(options);
}

// A picture's pixels, RGBA, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    static Picture Load(const std::filesystem::path& file) {
        Picture picture;
        const engine::sdl::SurfacePtr loaded(IMG_Load(file.string().c_str()));
        if (!loaded) return picture;
        const engine::sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) return picture;
        picture.width = rgba->w;
        picture.height = rgba->h;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
            picture.rgba.insert(picture.rgba.end(), row, row + static_cast<ptrdiff_t>(rgba->w) * 4);
        }
        return picture;
    }

    // What the renderer holds now.
    static Picture Read(SDL_Renderer& renderer) {
        Picture picture;
        SDL_GetRendererOutputSize(&renderer, &picture.width, &picture.height);
        picture.rgba.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
        SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), picture.width * 4);
        return picture;
    }

    std::array<uint8_t, 4> At(int x, int y) const {
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }

    // The pixels of a window rectangle (held to the picture), row by row.
    std::vector<std::array<uint8_t, 4>> Region(const engine::Rect& area) const {
        std::vector<std::array<uint8_t, 4>> pixels;
        const int left = std::clamp(static_cast<int>(area.XMin()), 0, width);
        const int right = std::clamp(static_cast<int>(std::ceil(area.XMax())), 0, width);
        const int top = std::clamp(static_cast<int>(area.YMin()), 0, height);
        const int bottom = std::clamp(static_cast<int>(std::ceil(area.YMax())), 0, height);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) pixels.push_back(At(x, y));
        }
        return pixels;
    }

    // The smallest window rectangle around the pixels of `area` that differ from `background`, or an empty
    // rectangle when none does.
    engine::Rect Ink(const engine::Rect& area, const std::array<uint8_t, 4>& background) const {
        float xMin = 1e9f;
        float yMin = 1e9f;
        float xMax = -1e9f;
        float yMax = -1e9f;
        const int left = std::clamp(static_cast<int>(area.XMin()), 0, width);
        const int right = std::clamp(static_cast<int>(std::ceil(area.XMax())), 0, width);
        const int top = std::clamp(static_cast<int>(area.YMin()), 0, height);
        const int bottom = std::clamp(static_cast<int>(std::ceil(area.YMax())), 0, height);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (At(x, y) == background) continue;
                xMin = std::min(xMin, static_cast<float>(x));
                yMin = std::min(yMin, static_cast<float>(y));
                xMax = std::max(xMax, static_cast<float>(x + 1));
                yMax = std::max(yMax, static_cast<float>(y + 1));
            }
        }
        return xMax < xMin ? engine::Rect{} : engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    }

    // The largest difference of one colour channel between this picture and another of the same size.
    int LargestDifference(const Picture& other) const {
        int largest = 0;
        for (size_t i = 0; i < rgba.size() && i < other.rgba.size(); ++i) {
            if (i % 4 == 3) continue;  // alpha
            largest = std::max(largest, std::abs(int{rgba[i]} - int{other.rgba[i]}));
        }
        return largest;
    }

    // How many different colours the rectangle shows: 1 for a blank area.
    size_t Colours(const engine::Rect& area) const {
        std::set<std::array<uint8_t, 4>> colours;
        for (const auto& pixel : Region(area)) colours.insert(pixel);
        return colours.size();
    }
};

// The window rectangle that a UI object covers in the back end's window.
inline engine::Rect WindowRectOf(engine::sdl::SdlBackend& backend, engine::Engine& game,
                                 const engine::GameObject& object) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&object.GetTransform());
    if (rect == nullptr) return {};
    const engine::Camera* camera = engine::Canvas::EventCameraOf(object);
    const engine::sdl::Letterbox box = backend.DrawingBox(game);
    float xMin = 1e9f;
    float yMin = 1e9f;
    float xMax = -1e9f;
    float yMax = -1e9f;
    for (const engine::Vector3& corner : rect->GetWorldCorners()) {
        const engine::Vector2 window = box.ToWindow(engine::RectTransformUtility::WorldToScreenPoint(camera, corner));
        xMin = std::min(xMin, window.x);
        yMin = std::min(yMin, window.y);
        xMax = std::max(xMax, window.x);
        yMax = std::max(yMax, window.y);
    }
    return engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace sdl_testing
