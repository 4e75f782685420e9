#pragma once

#include "engine/core/Delegate.h"

#include <optional>
#include <string>

namespace BraskEngine {

// A read-only view of a sign-in service: whether a user is signed in, who, and an event raised when
// that changes. The platform's sign-in state and the online services' sign-in services implement it;
// the remote save backends read it for their accessibility and to tell a change of user.
//   if (service->_pIsSignedIn()) user = service->_pUserId();
//   service->Add_pOnSignInStateChanged({this, &Backend::OnSignInStateChanged});
class IReadOnlySignInService {
public:
    using Action = engine::Delegate<void()>;

    virtual ~IReadOnlySignInService() = default;

    virtual std::string _pServiceName() const = 0;
    virtual bool _pIsSignedIn() const = 0;
    // None while nobody is signed in.
    virtual std::optional<std::string> _pUserId() const = 0;
    virtual void Add_pOnSignInStateChanged(Action handler) = 0;
    virtual void Remove_pOnSignInStateChanged(const Action& handler) = 0;
};

}  // namespace BraskEngine
