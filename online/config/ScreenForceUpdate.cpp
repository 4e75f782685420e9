/*
 * Lets the screen's store button open the address kept in the engine settings; when there is none,
 * a press just logs a warning.
 */
#include "online/config/ScreenForceUpdate.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/UrlOpener.h"

#include <string>

ENGINE_REGISTER_TYPE(ScreenForceUpdate)

void ScreenForceUpdate::Describe(engine::TypeBuilder<ScreenForceUpdate>& type) {
    type.Method("OnBtnStore", &ScreenForceUpdate::OnBtnStore);
}

void ScreenForceUpdate::OnBtnStore() {
    const engine::Engine* running = engine::Engine::TryCurrent();
    // Without a running engine the address stays empty and takes the same warning path.
    const std::string url = running ? running->Settings().GetString(STORE_URL_SETTING) : std::string();
    if (url.empty()) {
        engine::Log::Warning(std::string(LOG_TAG) + "No store address is set (" + STORE_URL_SETTING + ")");
        return;
    }
    engine::UrlOpener::Open(url);
}
