/*
 * Connects a set of boolean requests to one overlay screen by giving the base class two functions:
 * one reads whether the overlay is up, the other shows it as a popup or ends its flow. The
 * overlay's own state is read each time, so no separate flag has to be kept in step with it.
 */
#include "framework/screens/ScreenOverlayRequests.h"

#include "framework/screens/ScreenBase.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"

#include "engine/core/Log.h"

namespace BraskEngine {

ScreenOverlayRequests::ScreenOverlayRequests(ScreenBase* overlay, ERequestField requestIdFields)
    : BooleanStateRequests(
          [held = engine::Ref<ScreenBase>(overlay)](bool wantShowing) { SetOverlayState(held, wantShowing); },
          [held = engine::Ref<ScreenBase>(overlay)] { return GetOverlayState(held); }, false, requestIdFields) {}

bool ScreenOverlayRequests::GetOverlayState(const engine::Ref<ScreenBase>& overlay) {
    // An overlay playing its exit counts as closed, so that a request placed meanwhile shows it again.
    return overlay && overlay->_pIsShowingNotExiting();
}

void ScreenOverlayRequests::SetOverlayState(const engine::Ref<ScreenBase>& overlay, bool wantShowing) {
    ScreenBase* screen = overlay.Get();
    if (screen == nullptr) return;
    const bool showing = screen->_pIsShowingNotExiting();
    // Acts just when the wanted and actual states differ, so asking for an overlay that is already
    // up doesn't show it a second time.
    if (!showing && wantShowing) {
        ScreenFacade* facade = Facades<ScreenFacade>::Instance();
        if (facade == nullptr) {
            engine::Log::Error("ScreenOverlayRequests: no screen facade to show '" + screen->GetName() + "'");
            return;
        }
        facade->ShowPopupOverlay(screen);
    } else if (showing && !wantShowing) {
        screen->EndFlow();
    }
}

}  // namespace BraskEngine
