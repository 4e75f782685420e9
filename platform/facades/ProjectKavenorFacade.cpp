#include "platform/facades/ProjectKavenorFacade.h"

#include "platform/facades/KavenorFacade.h"

#include "framework/screens/ScreenBaseProject.h"
#include "framework/services/PlatformLogin.h"

#include "engine/runtime/StartupHooks.h"

namespace ProjectKavenorFacade {

namespace {
[[maybe_unused]] const bool loginCheckInstalled =
    (BraskEngine::PlatformLogin::InstallLoginCheck(&ProjectKavenorFacade::CheckLoggedIn), true);
}  // namespace

void CheckLoggedIn() { BraskEngine::Kavenor::KavenorFacade::CheckLoggedIn(); }

void Init() {
    BraskEngine::Kavenor::KavenorFacade::_pGetKavenorButtonStateForScreen(
        &ScreenBaseProject<>::GetKavenorButtonDesired);
}

}  // namespace ProjectKavenorFacade

ENGINE_STARTUP_HOOK(AfterSceneLoad, ProjectKavenorFacade::Init)
