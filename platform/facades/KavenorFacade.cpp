#include "platform/facades/KavenorFacade.h"

#include "framework/startup/RunStatics.h"
#include "framework/startup/SingleInstance.h"

#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"

#include <utility>

namespace BraskEngine::Kavenor {

engine::Ref<KavenorFacade> KavenorFacade::_instance;
KavenorFacade::DGetButtonStateForScreen KavenorFacade::_getKavenorButtonStateForScreen;
const bool KavenorFacade::_resetRegistered = (RunStatics::Register(&KavenorFacade::ResetStatics), true);

ENGINE_REGISTER_TYPE(KavenorFacade)

void KavenorFacade::ResetStatics() {
    _instance.Reset();
    _getKavenorButtonStateForScreen = {};
}

void KavenorFacade::OnCreate() {
    if (!ClaimSingleInstance(_instance, *this, SingleInstancePolicy::Framework(LOG_TAG))) return;
    engine::DontDestroyOnLoad(&GetGameObject());
}

void KavenorFacade::OnRemove() { ReleaseSingleInstance(_instance, *this); }

void KavenorFacade::CheckLoggedIn() {
    if (KavenorFacade* facade = _instance.Get()) facade->_isRequestCheckLogin = true;
}

const KavenorFacade::DGetButtonStateForScreen& KavenorFacade::_pGetKavenorButtonStateForScreen() {
    return _getKavenorButtonStateForScreen;
}

void KavenorFacade::_pGetKavenorButtonStateForScreen(DGetButtonStateForScreen rule) {
    _getKavenorButtonStateForScreen = std::move(rule);
}

}  // namespace BraskEngine::Kavenor
