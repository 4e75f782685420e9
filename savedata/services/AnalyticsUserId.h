#pragma once

#include "engine/core/Delegate.h"

#include <string>

namespace BraskEngine {

// The analytics user id, as the save data uses it: the user of a remote save backend that has no sign-in
// service. The analytics' user tracking installs its source; until then the id is the empty text.
//   AnalyticsUserId::InstallSource(&UserTrackingFacade::_pUserID);
//   std::string user = AnalyticsUserId::_pUserID();
class AnalyticsUserId {
public:
    using DGetUserId = engine::Delegate<std::string()>;

    AnalyticsUserId() = delete;

    static std::string _pUserID();
    // An empty source goes back to the empty text.
    static void InstallSource(DGetUserId source);
};

}  // namespace BraskEngine
