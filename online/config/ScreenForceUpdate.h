#pragma once

#include "framework/screens/ScreenBaseOf.h"

#include "engine/core/Ref.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

// The screen a forced update of the remote configuration shows: a localised message that this version of
// the game is too old, and a button that opens the store's page of the game (the setting
// "online.storeUrl"). It never closes itself: start-up stays blocked, and ending its flow quits.
class ScreenForceUpdate final : public BraskEngine::ScreenBaseOf<ScreenForceUpdate> {
    ENGINE_TYPE(ScreenForceUpdate, BraskEngine::ScreenBaseOf<ScreenForceUpdate>)
public:
    static constexpr const char* LOG_TAG = "[ScreenForceUpdate] ";
    static constexpr const char* STORE_URL_SETTING = "online.storeUrl";
    static constexpr const char* TEMPLATE_PATH = "Screens/ScreenForceUpdate";

    static void Describe(engine::TypeBuilder<ScreenForceUpdate>& type);

    // Opens the store's address; an address that is not http or https is refused.
    void OnBtnStore();

protected:
    // The back key is taken: the game cannot go on from here.
    void OnDeviceBackButtonPressed(bool& isHandled) override { isHandled = true; }
};
