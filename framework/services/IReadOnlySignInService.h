#pragma once

#include "engine/core/Delegate.h"

#include <string>

namespace BraskEngine {

// A sign-in service as its readers see it: its name, whether a user is signed in and under which id, and
// the event raised when that changes. The platform's own sign-in service and the framework's sign-in
// services implement it; the save data's remote backends read it.
class IReadOnlySignInService {
public:
    using DOnSignInStateChanged = engine::Delegate<void()>;

    virtual ~IReadOnlySignInService() = default;

    virtual std::string _pServiceName() const = 0;
    virtual bool _pIsSignedIn() const = 0;
    virtual std::string _pUserId() const = 0;
    virtual void Add_pOnSignInStateChanged(DOnSignInStateChanged handler) = 0;
    virtual void Remove_pOnSignInStateChanged(const DOnSignInStateChanged& handler) = 0;
};

}  // namespace BraskEngine
