/*
 * Forwards the static calls to the player-identity feature of the SDK that SdkHolder supplies,
 * fetching it anew each time and keeping no state here.
 */
#include "platform/identity/KavenorPlayerIdentity.h"

#include "platform/sdk/SdkHolder.h"

namespace Kavenor::KavenorPlayerIdentity {

std::shared_ptr<PlayerIdentity> GetCurrentPlayer() {
    return SdkHolder::kvsdk().GetPlayerIdentityApi().GetCurrentPlayer();
}

Task<GetPlayerIdentitiesResult> GetPlayerIdentities(const std::vector<std::string>& playerIds) {
    return SdkHolder::kvsdk().GetPlayerIdentityApi().GetPlayerIdentities(playerIds);
}

}  // namespace Kavenor::KavenorPlayerIdentity
