#pragma once

#include "engine/core/Delegate.h"

namespace BraskEngine {

// Whether this run is the first launch of the application on the device, as the remote configuration's
// version choice asks it (clean-install-only versions, upgrade-from rules). The save data's first-launch
// check installs itself as the source; without one every run counts as a later launch, so no version
// meant for clean installs only is taken.
//   if (FirstLaunch::_pIsFirstLaunch()) { ... }
class FirstLaunch {
public:
    using Source = engine::Delegate<bool()>;

    FirstLaunch() = delete;

    static bool _pIsFirstLaunch();
    // An empty source goes back to "not the first launch".
    static void InstallSource(Source source);
};

}  // namespace BraskEngine
