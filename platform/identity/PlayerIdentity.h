#pragma once

#include "platform/sdk/KavenorSdkTypes.h"

#include <memory>

namespace Kavenor {

// A player's public identity on the platform.
struct PlayerIdentity {
    Text playerId;
    Text handle;  // the display name
};

// The platform's player-identity feature; the current player is none while nobody is.
class IPlayerIdentity {
public:
    virtual ~IPlayerIdentity() = default;
    virtual std::shared_ptr<PlayerIdentity> GetCurrentPlayer() = 0;
};

}  // namespace Kavenor
