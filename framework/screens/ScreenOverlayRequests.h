#pragma once

#include "framework/core/BooleanStateRequests.h"

#include "engine/core/Ref.h"

namespace BraskEngine {

class ScreenBase;

// Requests from independent parts for one overlay screen to be up: it is shown as a popup while at least
// one request holds, and its flow is ended when the last one is withdrawn.
//   ScreenOverlayRequests blocker(ScreenPopupBlocker::_pInstance());
//   blocker.RequestState(true, this);   ...   blocker.RequestState(false, this);
class ScreenOverlayRequests final : public BooleanStateRequests {
public:
    explicit ScreenOverlayRequests(ScreenBase* overlay, ERequestField requestIdFields = ERequestField::SOURCE);

private:
    using BooleanStateRequests::SetDefaultState;

    static bool GetOverlayState(const engine::Ref<ScreenBase>& overlay);
    static void SetOverlayState(const engine::Ref<ScreenBase>& overlay, bool wantShowing);
};

}  // namespace BraskEngine
