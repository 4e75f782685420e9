/*
 * Stands in for the player-identity feature: each call is logged, and the answer is fixed.
 */
#include "platform/identity/FakePlayerIdentityApi.h"

#include "platform/sdk/KvLog.h"

namespace Kavenor {

std::shared_ptr<PlayerIdentity> FakePlayerIdentityApi::GetCurrentPlayer() {
    KvLog::Log("GetCurrentPlayer");
    return nullptr;
}

Task<GetPlayerIdentitiesResult> FakePlayerIdentityApi::GetPlayerIdentities(const std::vector<std::string>&) {
    KvLog::Log("GetPlayerIdentities");
    // Delivers the failure through a task, so callers handle it like any other answer; the
    // requested ids are ignored.
    return Task<GetPlayerIdentitiesResult>::Run([] {
        return GetPlayerIdentitiesResult{RequestStatus::ErrorUnknown, std::nullopt, std::nullopt};
    });
}

}  // namespace Kavenor
