#pragma once

#include "engine/core/Delegate.h"

namespace BraskEngine {

// The games platform's login check, for the screens that ask for one when they are shown. It does
// nothing until the platform integration installs its check at start-up.
//   PlatformLogin::CheckLoggedIn();
class PlatformLogin {
public:
    using DCheck = engine::Delegate<void()>;

    PlatformLogin() = delete;

    // Asks the platform to check its login state (later, when nothing holds the check back).
    static void CheckLoggedIn();
    // An empty check does nothing again.
    static void InstallLoginCheck(DCheck check);
};

}  // namespace BraskEngine
