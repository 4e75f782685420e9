#include "platform/identity/KavenorPlayerIdentity.h"

#include "platform/sdk/SdkHolder.h"

namespace Kavenor::KavenorPlayerIdentity {

std::shared_ptr<PlayerIdentity> GetCurrentPlayer() {
    return SdkHolder::kvsdk().GetPlayerIdentityApi().GetCurrentPlayer();
}

}  // namespace Kavenor::KavenorPlayerIdentity
