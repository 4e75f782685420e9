/*
 * Forwards screen queries and settings to the current engine's UI system. The engine is looked up
 * on every call, so no state is kept here, and without one the setters do nothing.
 */
#include "engine/ui/Screen.h"

#include "engine/runtime/Engine.h"

namespace engine {

namespace {

// Points into the engine and may be null, so callers test it and do not store it.
UiSystem* Current() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? &engine->GetUi() : nullptr;
}

}  // namespace

int Screen::Width() { return Current() != nullptr ? Current()->ScreenWidth() : 0; }
int Screen::Height() { return Current() != nullptr ? Current()->ScreenHeight() : 0; }
Rect Screen::SafeArea() { return Current() != nullptr ? Current()->SafeArea() : Rect{}; }
int Screen::SleepTimeout() { return Current() != nullptr ? Current()->SleepTimeout() : 0; }

void Screen::SetSleepTimeout(int timeout) {
    if (UiSystem* ui = Current()) ui->SetSleepTimeout(timeout);
}

void Screen::SetResolution(int width, int height) {
    if (UiSystem* ui = Current()) ui->SetResolution(width, height);
}

void Screen::SetSafeArea(const Rect& area) {
    if (UiSystem* ui = Current()) ui->SetSafeArea(area);
}

}  // namespace engine
