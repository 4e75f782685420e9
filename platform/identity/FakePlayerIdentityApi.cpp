#include "platform/identity/FakePlayerIdentityApi.h"

#include "platform/sdk/KvLog.h"

namespace Kavenor {

std::shared_ptr<PlayerIdentity> FakePlayerIdentityApi::GetCurrentPlayer() {
    KvLog::Log("GetCurrentPlayer");
    return nullptr;
}

}  // namespace Kavenor
