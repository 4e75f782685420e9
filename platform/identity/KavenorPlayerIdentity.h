#pragma once

#include "platform/identity/PlayerIdentity.h"

// The SDK's static player-identity API.
namespace Kavenor::KavenorPlayerIdentity {

// The current player's identity, or none.
std::shared_ptr<PlayerIdentity> GetCurrentPlayer();
// The identities of these players; the task completes on the platform's thread.
Task<GetPlayerIdentitiesResult> GetPlayerIdentities(const std::vector<std::string>& playerIds);

}  // namespace Kavenor::KavenorPlayerIdentity
