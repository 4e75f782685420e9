#pragma once

#include "platform/identity/PlayerIdentity.h"

namespace Kavenor {

// The player identity off the device: there is no current player, and every identities request fails
// with ErrorUnknown.
class FakePlayerIdentityApi final : public IPlayerIdentity {
public:
    std::shared_ptr<PlayerIdentity> GetCurrentPlayer() override;
    Task<GetPlayerIdentitiesResult> GetPlayerIdentities(const std::vector<std::string>& playerIds) override;
};

}  // namespace Kavenor
