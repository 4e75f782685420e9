/*
 * Starts SDL, its font, picture and sound libraries, a window and a renderer, and runs the
 * engine's frames on them. BeginFrame hands the waiting events to the input; EndFrame paints the
 * canvases, presents them and then brings the sound in line with the audio sources. A session
 * object records which libraries started, so that teardown, also after a failed start, closes just
 * those. A static registration offers the back end under the name "sdl".
 */
#include "engine/sdl/SdlBackend.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiDrawList.h"

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <string>

namespace engine::sdl {

namespace {

// The number of sounds that can play at once; a source that finds no free channel is tried again
// at the next update.
constexpr int MIXER_CHANNELS = 64;

Vector2 ScreenSize(Engine& engine) {
    const UiSystem& ui = engine.GetUi();
    return {static_cast<float>(ui.ScreenWidth()), static_cast<float>(ui.ScreenHeight())};
}

// The program's back end where a display is present.
[[maybe_unused]] const bool REGISTERED = (Backends::Register("sdl",
                                                             [](Engine&) -> std::unique_ptr<Backend> {
                                                                 // Asked before Open, so that a run without a display
                                                                 // neither starts SDL nor logs a warning.
                                                                 if (!SdlBackend::DisplayPresent()) return nullptr;
                                                                 return SdlBackend::Open({});
                                                             }),
                                          true);

}  // namespace

// Closes what the flags say was started. SDL_Quit comes last because the other libraries rest on
// SDL.
SdlBackend::Session::~Session() {
    if (mixer) Mix_CloseAudio();
    if (pictures) IMG_Quit();
    if (fonts) TTF_Quit();
    if (video) SDL_Quit();
}

// Looks only at the environment, and a variable that is set but empty does not count. Whether the
// display can be opened shows in Open.
bool SdlBackend::DisplayPresent() {
    for (const char* variable : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);  // NOLINT(concurrency-mt-unsafe): read on the main thread
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

std::unique_ptr<SdlBackend> SdlBackend::Open(const Options& options) {
    auto backend = std::make_unique<SdlBackend>(OpenKey{});
    // Made before the first SDL call: each early return below destroys the backend, and with it
    // the session, which undoes what has started so far.
    backend->_session = std::make_unique<Session>();
    Session& session = *backend->_session;
    // The hint is read when the renderer is created, so it has to be set before that.
    if (options.softwareRenderer) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("[SdlBackend] No video: ") + SDL_GetError());
        return nullptr;
    }
    session.video = true;
    session.fonts = TTF_Init() == 0;
    // IMG_Init returns the set of formats that are ready, hence the test of the PNG bit rather
    // than of zero.
    session.pictures = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!session.fonts) Log::Warning(std::string("[SdlBackend] No text: ") + TTF_GetError());
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.hidden ? static_cast<Uint32>(SDL_WINDOW_HIDDEN) : 0U);
    backend->_window.reset(SDL_CreateWindow("Cards", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            options.windowWidth, options.windowHeight, flags));
    // Tried only with a window, so the one check below catches the failure of either.
    if (backend->_window) backend->_renderer.reset(SDL_CreateRenderer(backend->_window.get(), -1, 0));
    if (!backend->_renderer) {
        Log::Warning(std::string("[SdlBackend] No window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(backend->_renderer.get(), SDL_BLENDMODE_BLEND);
    backend->_painter = std::make_unique<CanvasPainter>(*backend->_renderer);
    if (options.audio) {
        // A failure here is not fatal: the voices stay null, which the rest of the class takes as
        // silence.
        session.mixer = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        if (session.mixer) {
            Mix_AllocateChannels(MIXER_CHANNELS);
            backend->_voices = std::make_unique<SourceVoices>(options.soundFolder);
        } else {
            Log::Warning(std::string("[SdlBackend] No sound: ") + Mix_GetError());
        }
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(backend->_renderer.get(), &info);
    Log::Info(std::string("[SdlBackend] Window on the ") + SDL_GetCurrentVideoDriver() +
              " video driver, drawn by the " + info.name + " renderer" +
              (backend->_voices ? ", with sound" : ", silent"));
    return backend;
}

// Users go before what they use. The voices halt their channels and free their chunks while the
// mixer is open, the painter goes before the renderer it draws with, the renderer before its
// window, and the session shuts SDL down last.
SdlBackend::~SdlBackend() {
    _voices.reset();
    _painter.reset();
    _renderer.reset();
    _window.reset();
    _session.reset();
}

Letterbox SdlBackend::DrawingBox(Engine& engine) const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    return {ScreenSize(engine), {static_cast<float>(width), static_cast<float>(height)}};
}

// Mouse events come in window coordinates, which differ from pixels on a high-DPI display: a
// 540x960 window at scale 2 has 1080x1920 pixels to draw on.
Letterbox SdlBackend::EventBox(Engine& engine) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window.get(), &width, &height);
    return {ScreenSize(engine), {static_cast<float>(width), static_cast<float>(height)}};
}

bool SdlBackend::HandleEvent(Engine& engine, const SDL_Event& event) {
    // The box is worked out anew for each event, so a resize counts for the events after it in the
    // same batch.
    return _input.Handle(engine, event, EventBox(engine)) == WindowInput::Outcome::Continue;
}

bool SdlBackend::BeginFrame(Engine& engine) {
    _input.BeginEvents(engine);
    SDL_Event event;
    // Once false it stays false, yet the events left in the queue are still handled, as
    // HandleEvent stands before the "&&".
    bool open = true;
    while (SDL_PollEvent(&event) != 0) open = HandleEvent(engine, event) && open;
    return open;
}

void SdlBackend::Paint(Engine& engine) { _painter->Paint(UiDrawList::Collect(engine.GetWorld()), DrawingBox(engine)); }

void SdlBackend::EndFrame(Engine& engine) {
    Paint(engine);
    SDL_RenderPresent(_renderer.get());
    _painter->EndFrame();
    if (_voices) _voices->Update(engine.GetAudio());
}

// Call it between Paint and EndFrame: the back buffer's content is not defined once it has been
// presented.
bool SdlBackend::SaveFrame(const std::filesystem::path& file) const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    // Has the pixel format asked for below, so the pixels are read straight into it.
    const SurfacePtr surface = MakeSurface(width, height);
    const bool read = surface && SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                                      surface->pitch) == 0;
    if (!read || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        Log::Error("[SdlBackend] Cannot write the picture " + file.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::sdl
