/*
 * Passes the game's platform questions on to KavenorFacade, and plugs the same functions into the
 * framework's PlatformLogin and PlatformProfile during static initialisation. A start-up hook
 * later installs the access-button rule. The debug page edits an override user kept in one shared
 * record, and each change raises the override events so that listeners can read the new values.
 */
#include "platform/facades/ProjectKavenorFacade.h"

#include "platform/facades/KavenorFacade.h"

#include "round/services/PlayerCollections.h"

#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/debugmenu/BraskDebugMenuManager.h"
#include "framework/screens/ScreenBaseProject.h"
#include "framework/services/PlatformLogin.h"
#include "framework/services/PlatformProfile.h"
#include "framework/startup/RunStatics.h"

#include "engine/runtime/StartupHooks.h"

#include <cstdio>

using BraskEngine::Kavenor::KavenorFacade;

namespace ProjectKavenorFacade {

namespace {

struct DebugValues {
    bool overrideUserName = false;
    int overrideUserValue = 0;
};

// A function-local static is built on first use, so code running during static initialisation can
// reach it whatever the order of the source files.
DebugValues& Debug() {
    static DebugValues values;
    return values;
}

// Registers a reset to no override and user 0. The comma operator turns the call into an
// initialiser, which is what makes it run without anyone calling it; the two installs below work
// the same way.
[[maybe_unused]] const bool resetRegistered = (BraskEngine::RunStatics::Register([] { Debug() = {}; }), true);

[[maybe_unused]] const bool loginCheckInstalled =
    (BraskEngine::PlatformLogin::InstallLoginCheck(&ProjectKavenorFacade::CheckLoggedIn), true);

// Empty both when there is no profile and when the profile carries no id.
std::string LoggedInProfileId() {
    const auto profile = _pLoggedInProfile();
    return profile ? profile->gamerProfileId.value_or(std::string()) : std::string();
}

[[maybe_unused]] const bool profileInstalled =
    (BraskEngine::PlatformProfile::InstallSource(
         {&ProjectKavenorFacade::_pIsLoggedIn, &ProjectKavenorFacade::_pIsKavenorEnabled,
          &ProjectKavenorFacade::GetUniqueLeaderboardProfileName, &LoggedInProfileId}),
     true);

// Raises the platform facade's event first and then PlatformProfile's, so subscribers of either
// one hear of the change.
void RaiseOverideUserChanged() {
    OnOverideUserChanged().Raise();
    BraskEngine::PlatformProfile::OnOverideUserChanged().Raise();
}

// Pads to at least two digits: 7 gives "07", 20 gives "20".
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

bool _pIsKavenorEnabled() { return KavenorFacade::_pIsKavenorEnabled(); }
bool _pIsLoggedIn() { return KavenorFacade::_pIsLoggedIn(); }

std::shared_ptr<const Kavenor::KavenorSdk::KavenorProfile> _pLoggedInProfile() {
    return KavenorFacade::_pLoggedInProfile();
}

std::shared_ptr<BraskEngine::ISaveDataBackend> _pCloudSaveBackend() { return KavenorFacade::_pCloudSaveBackend(); }

engine::Event<>& OnLoggedInProfileChanged() { return KavenorFacade::OnLoggedInProfileChanged(); }

engine::Event<>& OnOverideUserChanged() { return KavenorFacade::OnOverideUserChanged(); }

void CheckLoggedIn() { KavenorFacade::CheckLoggedIn(); }

// A logged-in profile without an id still gives a name, starting with the separator: "|Ann" for
// the user name Ann.
std::string GetUniqueLeaderboardProfileName() {
    if (!_pIsLoggedIn()) return {};
    return LoggedInProfileId() + "|" + PlayerCollections::_pUserName();
}

void Init() { KavenorFacade::_pGetKavenorButtonStateForScreen(&ScreenBaseProject<>::GetKavenorButtonDesired); }

bool _pOverrideUserName() { return Debug().overrideUserName; }
// Keeps its number while the override is off, so read it together with _pOverrideUserName().
int _pOverrideUserValue() { return Debug().overrideUserValue; }

void AddDebugMenu() {
    auto page = std::make_shared<BraskDebugMenu>("PROJECT KAVENOR", false);
    page->AddButton(std::make_shared<BraskDebugMenuButton>(*page, BraskDebugMenuButton::DTextFunction([] {
        return std::string(Debug().overrideUserName ? "USER OVERRIDE\nENABLED" : "USER OVERRIDE\nDISABLED");
    }),
                                                           [] {
                                                               Debug().overrideUserName = !Debug().overrideUserName;
                                                               RaiseOverideUserChanged();
                                                           }));
    page->AddButton(std::make_shared<BraskDebugMenuButton>(
        *page, BraskDebugMenuButton::DTextFunction([] { return "USER\n" + TwoDigits(Debug().overrideUserValue); }), [] {
            DebugValues& values = Debug();
            // Steps through 1 to 20 and wraps: 0 becomes 1, 19 becomes 20, 20 becomes 1. The
            // starting 0 does not come back by pressing the button.
            values.overrideUserValue = values.overrideUserValue >= 20 ? 1 : values.overrideUserValue + 1;
            RaiseOverideUserChanged();
        }));
    BraskDebugMenuManager::RegisterRootDebugMenu(page);
}

}  // namespace ProjectKavenorFacade

ENGINE_STARTUP_HOOK(AfterSceneLoad, ProjectKavenorFacade::Init)
