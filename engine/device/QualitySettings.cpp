/*
 * Forwards each call to the device state of the engine that is current at that moment, with fixed
 * answers when there is none.
 */
#include "engine/device/QualitySettings.h"

#include "engine/runtime/Engine.h"

namespace engine {

namespace {

// Null without a running engine, so callers must test it before use.
DeviceState* Current() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? &engine->GetDevice() : nullptr;
}

}  // namespace

std::vector<std::string> QualitySettings::Names() {
    return Current() != nullptr ? Current()->QualityNames() : std::vector<std::string>{};
}

int QualitySettings::GetQualityLevel() { return Current() != nullptr ? Current()->QualityLevel() : -1; }

void QualitySettings::SetQualityLevel(int index) {
    if (DeviceState* device = Current()) device->SetQualityLevel(index);
}

}  // namespace engine
