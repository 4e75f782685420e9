#pragma once

#include "engine/core/Delegate.h"

namespace BraskEngine {

// Whether this run is the first launch of the application on the device, as the remote configuration's
// version choice asks it (clean-install-only versions, upgrade-from rules). It answers the save data's
// first-launch check (`FirstLaunchChecker`) unless another source is installed in its place.
//   if (FirstLaunch::_pIsFirstLaunch()) { ... }
class FirstLaunch {
public:
    using Source = engine::Delegate<bool()>;

    FirstLaunch() = delete;

    static bool _pIsFirstLaunch();
    // An empty source goes back to the save data's first-launch check.
    static void InstallSource(Source source);
};

}  // namespace BraskEngine
