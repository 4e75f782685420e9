#include "platform/android/KavenorAndroidPlayerIdentitiesApi.h"

#include "platform/sdk/KvLog.h"

namespace Kavenor {

std::shared_ptr<PlayerIdentity> KavenorAndroidPlayerIdentitiesApi::GetCurrentPlayer() {
    KvLog::Log("GetCurrentPlayer");
    const engine::JavaObject player = engine::JavaBridge::Call(_kvgSdk, "getCurrentPlayer");
    if (!player) return nullptr;
    return std::make_shared<PlayerIdentity>(PlayerIdentity{engine::JavaBridge::CallString(player, "getPlayerId"),
                                                           engine::JavaBridge::CallString(player, "getHandle")});
}

}  // namespace Kavenor
