#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace BraskEngine {
class ScreenBase;
}

namespace BraskEngine::Kavenor {

// The framework's component between the game and the games platform. For now it holds the login-check
// request that screens make and the rule, installed by the game at start-up, that decides per screen
// whether the platform's access button shows. One instance lives in the scene; a second one logs an error
// and removes itself.
//   KavenorFacade::CheckLoggedIn();
//   KavenorFacade::_pGetKavenorButtonStateForScreen(&ScreenBaseProject<>::GetKavenorButtonDesired);
class KavenorFacade final : public engine::Component {
    ENGINE_TYPE(KavenorFacade, engine::Component)
public:
    static constexpr const char* LOG_TAG = "[KavenorFacade] ";

    using DGetButtonStateForScreen = engine::Delegate<bool(ScreenBase* screen)>;

    KavenorFacade() = default;

    static KavenorFacade* _pInstance() { return _instance.Get(); }
    // Asks for a check of the platform's login state at a later update; nothing without an instance.
    static void CheckLoggedIn();
    static const DGetButtonStateForScreen& _pGetKavenorButtonStateForScreen();
    static void _pGetKavenorButtonStateForScreen(DGetButtonStateForScreen rule);

    // A login check is pending.
    bool _pIsRequestCheckLogin() const { return _isRequestCheckLogin; }

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    static void ResetStatics();

    static engine::Ref<KavenorFacade> _instance;
    static DGetButtonStateForScreen _getKavenorButtonStateForScreen;
    static const bool _resetRegistered;

    bool _isRequestCheckLogin = false;
};

}  // namespace BraskEngine::Kavenor
