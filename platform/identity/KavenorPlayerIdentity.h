#pragma once

#include "platform/identity/PlayerIdentity.h"

// The SDK's static player-identity API.
namespace Kavenor::KavenorPlayerIdentity {

// The current player's identity, or none.
std::shared_ptr<PlayerIdentity> GetCurrentPlayer();

}  // namespace Kavenor::KavenorPlayerIdentity
