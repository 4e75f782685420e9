#pragma once

#include "engine/runtime/Backend.h"
#include "engine/sdl/CanvasPainter.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SourceVoices.h"
#include "engine/sdl/WindowInput.h"

#include <filesystem>
#include <memory>

namespace engine::sdl {

// The desktop back end: a window (SDL2) that shows the engine's screen letterboxed, takes the mouse, the
// keys and the window's focus (WindowInput), and a speaker for the audio sources (SourceVoices). It draws
// with the renderer SDL picks (the software one where nothing else runs), so that it also runs under
// SDL's offscreen and dummy video drivers. The program gets it through engine::Backends when a display is
// present (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER set); tests open it themselves.
class SdlBackend final : public Backend {
public:
    struct Options {
        int windowWidth = 540;
        int windowHeight = 960;
        bool hidden = false;
        bool audio = true;
        // Draws with SDL's software renderer whatever else the driver offers (tests, benchmarks).
        bool softwareRenderer = false;
        std::filesystem::path soundFolder = ENGINE_SDL_SOUND_FOLDER_DEFAULT;
    };

    // Null, logged, when SDL's video cannot start. Without an audio device the game runs silent (logged).
    static std::unique_ptr<SdlBackend> Open(const Options& options);
    // Whether a display is there to open a window on.
    static bool DisplayPresent();

private:
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    // Made by Open only (its key is private).
    explicit SdlBackend(OpenKey /*key*/) {}
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;
    ~SdlBackend() override;

    std::string_view Name() const override { return "sdl"; }
    bool BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;

    // One window event, as BeginFrame hands each on; false for the request to close the window.
    bool HandleEvent(Engine& engine, const SDL_Event& event);
    // Draws the engine's canvases into the window's back buffer, without showing them yet.
    void Paint(Engine& engine);
    // Writes what the last Paint drew (the whole window) as a PNG; false, logged, when it cannot.
    bool SaveFrame(const std::filesystem::path& file) const;
    // Where the engine's screen sits in the window's drawing area (pixels) / in its coordinates (events).
    Letterbox DrawingBox(Engine& engine) const;
    Letterbox EventBox(Engine& engine) const;

    SDL_Renderer& Renderer() const { return *_renderer; }
    // The speaker, or null when the game runs silent.
    const SourceVoices* Voices() const { return _voices.get(); }
    const CanvasPainter& Painter() const { return *_painter; }

private:
    struct Session {
        Session() = default;
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
        ~Session();
        bool video = false;
        bool fonts = false;
        bool pictures = false;
        bool mixer = false;
    };

    std::unique_ptr<Session> _session;
    WindowPtr _window;
    RendererPtr _renderer;
    std::unique_ptr<CanvasPainter> _painter;
    std::unique_ptr<SourceVoices> _voices;
    WindowInput _input;
};

}  // namespace engine::sdl
