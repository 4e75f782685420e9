#include "framework/screens/ScreenOverlayRequests.h"

#include "framework/screens/ScreenBase.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"

namespace BraskEngine {

ScreenOverlayRequests::ScreenOverlayRequests(ScreenBase* overlay, ERequestField requestIdFields)
    : BooleanStateRequests(
          [held = engine::Ref<ScreenBase>(overlay)](bool wantShowing) { SetOverlayState(held, wantShowing); },
          [held = engine::Ref<ScreenBase>(overlay)] { return GetOverlayState(held); }, false, requestIdFields) {}

bool ScreenOverlayRequests::GetOverlayState(const engine::Ref<ScreenBase>& overlay) {
    return overlay && overlay->_pIsShowing();
}

void ScreenOverlayRequests::SetOverlayState(const engine::Ref<ScreenBase>& overlay, bool wantShowing) {
    ScreenBase* screen = overlay.Get();
    if (screen == nullptr) return;
    const bool showing = screen->_pIsShowing();
    if (!showing && wantShowing) {
        if (ScreenFacade* facade = Facades<ScreenFacade>::Instance()) facade->ShowPopupOverlay(screen);
    } else if (showing && !wantShowing) {
        screen->EndFlow();
    }
}

}  // namespace BraskEngine
