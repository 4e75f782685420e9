#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

#include <string>

namespace BraskEngine {

// The games platform's login state as the game reads it: whether a profile is logged in, whether the
// platform integration is enabled, the profile's unique leaderboard name, and the event raised after the
// logged-in profile has changed (once the new profile's save slot has loaded). Until the platform
// integration installs its source at start-up nobody is logged in, the integration counts as enabled (it
// always is) and the leaderboard name and the profile id are empty.
//   if (PlatformProfile::_pIsLoggedIn() && PlatformProfile::_pIsKavenorEnabled()) ...
//   PlatformProfile::OnLoggedInProfileChanged().Subscribe({this, &ControllerGameFlow::OnLoggedInProfileChange});
class PlatformProfile {
public:
    struct Source {
        engine::Delegate<bool()> isLoggedIn;
        engine::Delegate<bool()> isKavenorEnabled;
        engine::Delegate<std::string()> uniqueLeaderboardProfileName;
        engine::Delegate<std::string()> loggedInProfileId{};
    };

    PlatformProfile() = delete;

    static bool _pIsLoggedIn();
    static bool _pIsKavenorEnabled();
    // The logged-in profile's id, "|" and the player's user name; empty while nobody is logged in.
    static std::string GetUniqueLeaderboardProfileName();
    // The logged-in profile's id (its gamer profile id); empty while nobody is logged in.
    static std::string _pLoggedInProfileId();
    // Raised by the platform integration after the logged-in profile has changed.
    static engine::Event<>& OnLoggedInProfileChanged();
    // Raised by the platform integration's debug page when it overrides the logged-in user.
    static engine::Event<>& OnOverideUserChanged();

    // An empty source (or one whose owner is gone) answers the defaults again.
    static void InstallSource(Source source);
};

}  // namespace BraskEngine
