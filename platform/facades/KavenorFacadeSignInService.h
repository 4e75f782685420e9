#pragma once

#include "platform/facades/KavenorFacade.h"

#include "framework/services/IReadOnlySignInService.h"

namespace BraskEngine::Kavenor {

// The platform's sign-in state as the save data reads it: signed in while a profile is logged in, the
// user its gamer profile id, the change event the facade's profile-changed event.
class KavenorFacade::SignInServiceImpl final : public IReadOnlySignInService {
public:
    std::string _pServiceName() const override { return "Kavenor"; }
    bool _pIsSignedIn() const override { return KavenorFacade::_pIsLoggedIn(); }
    std::optional<std::string> _pUserId() const override;
    void Add_pOnSignInStateChanged(Action handler) override;
    void Remove_pOnSignInStateChanged(const Action& handler) override;
};

}  // namespace BraskEngine::Kavenor
