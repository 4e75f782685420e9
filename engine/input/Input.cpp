/*
 * Forwards static queries to the input simulator of the current engine, looked up anew on each
 * call, and supplies a fixed answer when there is none. No state is kept here. The gyroscope
 * reading comes from the engine's device state instead.
 */
#include "engine/input/Input.h"

#include "engine/core/Errors.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

// Null when no engine is current, so callers must test it before use.
const InputSimulator* Current() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? &engine->GetInput() : nullptr;
}

}  // namespace

bool Input::GetKey(KeyCode key) { return Current() != nullptr && Current()->GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return Current() != nullptr && Current()->GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return Current() != nullptr && Current()->GetKeyUp(key); }
bool Input::GetMouseButton(int button) { return Current() != nullptr && Current()->GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return Current() != nullptr && Current()->GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return Current() != nullptr && Current()->GetMouseButtonUp(button); }
Vector2 Input::MousePosition() { return Current() != nullptr ? Current()->MousePosition() : Vector2::ZERO; }
int Input::TouchCount() { return Current() != nullptr ? Current()->TouchCount() : 0; }

Touch Input::GetTouch(int index) {
    // With no engine there are no touches, so each index fails with the same error type the
    // simulator throws.
    if (Current() == nullptr) throw ArgumentOutOfRangeError("Touch index out of range");
    return Current()->GetTouch(index);
}

float Input::GetAxis(std::string_view name) { return Current() != nullptr ? Current()->GetAxis(name) : 0.0f; }
std::string Input::InputString() { return Current() != nullptr ? Current()->InputString() : std::string(); }
// Without an engine this answers true, which matches the simulator's default.
bool Input::MultiTouchEnabled() { return Current() == nullptr || Current()->IsMultiTouchEnabled(); }

void Input::SetMultiTouchEnabled(bool enabled) {
    // Without an engine the setting is dropped, not saved for a later one.
    if (Engine* engine = Engine::TryCurrent()) engine->GetInput().SetMultiTouchEnabled(enabled);
}

Gyroscope Input::Gyro() {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return {};
    return {engine->GetDevice().GyroEnabled(), engine->GetDevice().Gravity()};
}

}  // namespace engine
