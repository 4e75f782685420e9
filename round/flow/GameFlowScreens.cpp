/*
 * Turns screen names or instances into calls on the screen facade. The overloads taking a name
 * look the screen up with Find and hand the result, null included, to the overloads taking an
 * instance, where FacadeFor checks and logs before anything is shown.
 */
#include "round/flow/GameFlowScreens.h"

#include "round/flow/ControllerGameFlow.h"

#include "framework/screens/ScreenBase.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"

#include "engine/core/Log.h"

#include <string>

using BraskEngine::Facades;
using BraskEngine::ScreenBase;
using BraskEngine::ScreenFacade;

namespace GameFlowScreens {

ScreenFacade* Facade() {
    ScreenFacade* facade = Facades<ScreenFacade>::Instance();
    if (facade == nullptr) engine::Log::Error(std::string(ControllerGameFlow::DEBUG_LOG_PREFIX) + "No screen facade");
    return facade;
}

namespace {

// The facade that can show the screen; null (logged) without one or without the screen.
ScreenFacade* FacadeFor(const ScreenBase* screen, std::string_view screenName) {
    // The facade is checked first: without one Find returns null as well, and the log should name
    // the missing facade and not blame the screen.
    ScreenFacade* facade = Facade();
    if (facade == nullptr) return nullptr;
    if (screen == nullptr) {
        engine::Log::Error(std::string(ControllerGameFlow::DEBUG_LOG_PREFIX) + "No screen registered as " +
                           std::string(screenName));
        return nullptr;
    }
    return facade;
}

}  // namespace

ScreenBase* Find(std::string_view screenName) {
    // Asks Facades directly instead of Facade(), so a lookup without a facade stays silent.
    // Callers that merely probe for a screen log no error; showing one does, through FacadeFor.
    const ScreenFacade* facade = Facades<ScreenFacade>::Instance();
    return facade != nullptr ? facade->FindScreen(screenName) : nullptr;
}

void ShowScreen(std::string_view screenName) { ShowScreen(Find(screenName), screenName); }

void ShowScreen(ScreenBase* screen, std::string_view screenName) {
    if (ScreenFacade* facade = FacadeFor(screen, screenName)) facade->ShowScreen(screen, true, true);
}

void ShowPopupOverlay(std::string_view screenName) { ShowPopupOverlay(Find(screenName), screenName); }

void ShowPopupOverlay(ScreenBase* screen, std::string_view screenName) {
    if (ScreenFacade* facade = FacadeFor(screen, screenName)) facade->ShowPopupOverlay(screen);
}

void EndFlowIfShowing(ScreenBase* screen) {
    // A null screen is accepted, so the result of Find can be passed in unchecked.
    if (screen != nullptr && screen->_pIsShowing()) screen->EndFlow();
}

}  // namespace GameFlowScreens
