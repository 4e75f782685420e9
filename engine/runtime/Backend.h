#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Engine;

// What shows a running engine to a person and takes their input: a desktop window with its speaker, or
// nothing at all (headless, the default of every test). The program runs its frames through the one it
// opens and never learns which it is:
//   std::unique_ptr<Backend> backend = Backends::Open(engine, headless);
//   while (backend->BeginFrame(engine)) { engine.Step(step); backend->EndFrame(engine); }
class Backend {
public:
    Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
    virtual ~Backend() = default;

    virtual std::string_view Name() const = 0;
    // Before a frame: what the person did since the last one becomes the engine's input and application
    // notifications. False once they closed the window.
    virtual bool BeginFrame(Engine& engine) = 0;
    // After a frame: shows the canvases the engine holds and plays its audio sources.
    virtual void EndFrame(Engine& engine) = 0;
};

// The back end that shows nothing and takes no input.
class HeadlessBackend final : public Backend {
public:
    std::string_view Name() const override { return "headless"; }
    bool BeginFrame(Engine&) override { return true; }
    void EndFrame(Engine&) override {}
};

// The back ends the program was linked with. A back end library registers a factory once (a static
// registration in its source); the factory answers null where its back end cannot run (no display).
class Backends {
public:
    using Factory = std::function<std::unique_ptr<Backend>(Engine&)>;

    Backends() = delete;

    static void Register(std::string name, Factory factory);
    // The first registered back end that can run here, unless `headless` asks for none; the headless one
    // otherwise. Logs which one runs.
    static std::unique_ptr<Backend> Open(Engine& engine, bool headless);
};

}  // namespace engine
