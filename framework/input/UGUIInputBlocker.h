#pragma once

#include "framework/core/RequestSource.h"

#include <cstdint>

// Switches the UI event system off and on through requests of independent parts: input is blocked from
// the first request until the last one is withdrawn (a source holds one request at most). Blocking
// switches the current event system off and remembers it; unblocking switches that same one on again.
//   UGUIInputBlocker::RequestInputBlocked(true, this);   ...   UGUIInputBlocker::RequestInputBlocked(false, this);
namespace BraskEngine::UGUIInputBlocker {

// True adds or updates the requester's request at that priority, false withdraws it.
void RequestInputBlocked(bool wantBlocked, const RequestSource& requester, int32_t priority = 0);
// Switches the current event system off (true) or the remembered one on again (false); logs an error
// when there is none to switch.
void SetInputBlocked(bool wantBlocked);
// An event system is remembered as switched off.
bool _pIsInputBlocked();

}  // namespace BraskEngine::UGUIInputBlocker
