#pragma once

// The game's door to the platform facade (BraskEngine::Kavenor::KavenorFacade). Its start-up hook
// installs the game's rule for which screens show the platform's access button; the framework's screens
// reach CheckLoggedIn through PlatformLogin, which this library installs.
//   ProjectKavenorFacade::CheckLoggedIn();
namespace ProjectKavenorFacade {

inline constexpr const char* LOG_TAG = "[ProjectKavenorFacade] ";

// A login check runs at the platform facade's next update in which nothing holds it back.
void CheckLoggedIn();
// The start-up hook, after the first scene's objects have been created: installs the access-button rule
// (a screen or one of its layers carries a platform-button type).
void Init();

}  // namespace ProjectKavenorFacade
