/*
 * Reads the emulated device's locale from the running engine's settings on each call, so nothing
 * is cached here.
 */
#include "engine/runtime/DeviceLocale.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"

namespace engine {

namespace {

std::string LocaleValue(const EngineSettings& settings, const char* name) {
    // The name "region" reads the setting "device.locale.region".
    return settings.GetString(std::string("device.locale.") + name);
}

}  // namespace

DeviceLocale DeviceLocale::Current() {
    const Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return {};
    const EngineSettings& settings = engine->Settings();
    // Filled by position, so the order must match the members of DeviceLocale.
    return {LocaleValue(settings, "languageId"), LocaleValue(settings, "language"), LocaleValue(settings, "region"),
            LocaleValue(settings, "currencyCode"), LocaleValue(settings, "currencySymbol")};
}

SystemLanguage DeviceLocale::CurrentSystemLanguage() {
    // Matches the enumerator's name, so "English" gives English; the empty text of a missing
    // engine or setting gives Unknown.
    return EnumFromName<SystemLanguage>(Current().language).value_or(SystemLanguage::Unknown);
}

}  // namespace engine
