#pragma once

#include "platform/sdk/KavenorSdkTypes.h"

#include "engine/core/Event.h"

#include <memory>
#include <string>

namespace BraskEngine {
class ISaveDataBackend;
}

// The game's door to the platform facade (BraskEngine::Kavenor::KavenorFacade): login state, logged-in
// profile, profile-change event, login check, the cloud-save backend and the player's identity on the
// game's own leaderboards. Its start-up hook installs the game's rule for which screens show the
// platform's access button; the framework's screens and the round reach it through PlatformLogin and
// PlatformProfile, which this library installs.
//   if (ProjectKavenorFacade::_pIsKavenorEnabled() && ProjectKavenorFacade::_pIsLoggedIn()) ...
//   std::string player = ProjectKavenorFacade::GetUniqueLeaderboardProfileName();   // "p1|Ann"
namespace ProjectKavenorFacade {

inline constexpr const char* LOG_TAG = "[ProjectKavenorFacade] ";

bool _pIsKavenorEnabled();
bool _pIsLoggedIn();
std::shared_ptr<const Kavenor::KavenorSdk::KavenorProfile> _pLoggedInProfile();
std::shared_ptr<BraskEngine::ISaveDataBackend> _pCloudSaveBackend();
// The platform facade's event, raised once the new profile's slot has loaded (at once without a profile).
engine::Event<>& OnLoggedInProfileChanged();
// Raised by the debug page when it changes the override user.
engine::Event<>& OnOverideUserChanged();

// A login check runs at the platform facade's next update in which nothing holds it back.
void CheckLoggedIn();
// Empty while nobody is logged in; else the profile's gamer profile id, "|" and the player's user name.
std::string GetUniqueLeaderboardProfileName();
// The start-up hook, after the first scene's objects have been created: installs the access-button rule
// (a screen or one of its layers carries a platform-button type).
void Init();
void AddDebugMenu();

// The debug page's values.
bool _pOverrideUserName();
int _pOverrideUserValue();

}  // namespace ProjectKavenorFacade

// Moves the save slots onto the platform's cloud save once the save data has loaded and a profile is
// signed in; both waits happen once per run, and the move stays when the profile logs out.
namespace ProjectSaveDataController {

inline constexpr const char* LOG_TAG = "[ProjectSaveDataController] ";

// The start-up hook, before the first scene's objects are created.
void InitOnLoad();
void OnSaveDataLoaded();
void InitCloudSave();

}  // namespace ProjectSaveDataController
