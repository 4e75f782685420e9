/*
 * Blocks UI input by disabling the current event system and remembering it in a static state.
 * RequestInputBlocked records a wish in a request set, which is given SetInputBlocked to apply a
 * result and _pIsInputBlocked to read the present one. The remembered reference doubles as the
 * blocked flag, so there is no separate boolean to keep in step.
 */
#include "framework/input/UGUIInputBlocker.h"

#include "framework/core/BooleanStateRequests.h"
#include "framework/startup/RunStatics.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/events/EventSystem.h"

#include <memory>

namespace BraskEngine::UGUIInputBlocker {

namespace {

// The blocker's state for one run: the request set and the event system it switched off.
struct State {
    engine::Ref<engine::EventSystem> blockedEventSystem;
    std::unique_ptr<BooleanStateRequests> blockRequests;
};

State& Current() {
    static State state;
    return state;
}

void ResetStatics() {
    State& state = Current();
    state.blockRequests.reset();
    state.blockedEventSystem.Reset();
}

const bool RESET_REGISTERED = (RunStatics::Register(&ResetStatics), true);

BooleanStateRequests& BlockRequests() {
    State& state = Current();
    // Built on first use, so ResetStatics only has to drop the set and the next request makes a
    // fresh one.
    if (!state.blockRequests) {
        state.blockRequests = std::make_unique<BooleanStateRequests>(&SetInputBlocked, &_pIsInputBlocked, false,
                                                                     BooleanStateRequests::ERequestField::SOURCE);
    }
    return *state.blockRequests;
}

}  // namespace

void RequestInputBlocked(bool wantBlocked, const RequestSource& requester, int32_t priority) {
    (void)RESET_REGISTERED;
    BlockRequests().RequestState(wantBlocked, requester, priority, true);
}

void SetInputBlocked(bool wantBlocked) {
    State& state = Current();
    if (wantBlocked) {
        engine::EventSystem* current = engine::EventSystem::Current();
        if (current == nullptr) {
            engine::Log::Error("[UGUIInputBlocker] SetInputBlocked: No current EventSystem");
            return;
        }
        state.blockedEventSystem = current;
        current->SetEnabled(false);
        return;
    }
    // The remembered system is used rather than Current(), which may be a different one by now.
    engine::EventSystem* blocked = state.blockedEventSystem.Get();
    if (blocked == nullptr) {
        engine::Log::Error("[UGUIInputBlocker] SetInputBlocked: No blocked EventSystem");
        return;
    }
    // Cleared before the switch, so code that runs while the system is enabled already reads input
    // as unblocked.
    state.blockedEventSystem.Reset();
    blocked->SetEnabled(true);
}

bool _pIsInputBlocked() { return static_cast<bool>(Current().blockedEventSystem); }

}  // namespace BraskEngine::UGUIInputBlocker
