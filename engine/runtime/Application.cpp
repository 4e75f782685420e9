/*
 * Gives game code static access to the running engine, looked up anew on each call. Without an
 * engine, queries answer a fallback (-1 for the frame rate, an empty path) and requests do
 * nothing.
 */
#include "engine/runtime/Application.h"

#include "engine/runtime/Engine.h"

namespace engine {

// Already true in the engine-created hooks, and still true after a quit until the engine object is
// destroyed.
bool Application::IsPlaying() { return Engine::TryCurrent() != nullptr; }

int Application::TargetFrameRate() {
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->TargetFrameRate() : -1;
}

void Application::SetTargetFrameRate(int rate) {
    if (Engine* engine = Engine::TryCurrent()) engine->SetTargetFrameRate(rate);
}

void Application::Quit() {
    // Only leaves a request, so the caller's frame runs on; Engine::Step acts on it last.
    if (Engine* engine = Engine::TryCurrent()) engine->RequestQuit();
}

std::filesystem::path Application::PersistentDataPath() {
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->Settings().persistentDataPath : std::filesystem::path();
}

std::filesystem::path Application::StreamingAssetsPath() {
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->Settings().assetsPath : std::filesystem::path();
}

std::filesystem::path Application::DataPath() { return StreamingAssetsPath(); }

std::filesystem::path Application::TemporaryCachePath() {
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->Settings().temporaryCachePath : std::filesystem::path();
}

}  // namespace engine
