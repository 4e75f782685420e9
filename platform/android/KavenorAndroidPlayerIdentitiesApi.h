#pragma once

#include "platform/identity/PlayerIdentity.h"

#include "engine/runtime/JavaBridge.h"

namespace Kavenor {

// The player identity on the device: the Java SDK's current player, read anew for each call.
class KavenorAndroidPlayerIdentitiesApi final : public IPlayerIdentity {
public:
    explicit KavenorAndroidPlayerIdentitiesApi(engine::JavaObject kvgSdk) : _kvgSdk(std::move(kvgSdk)) {}
    std::shared_ptr<PlayerIdentity> GetCurrentPlayer() override;

private:
    engine::JavaObject _kvgSdk;
};

}  // namespace Kavenor
