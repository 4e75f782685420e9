#pragma once

#include "platform/sdk/KavenorSdkTypes.h"
#include "platform/sdk/Task.h"

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kavenor {

// A player's public identity on the platform.
struct PlayerIdentity {
    Text playerId;
    Text handle;  // the display name
};

// How the platform answered for one player of an identities request.
enum class PlayerIdentityStatus : int32_t { Ok = 0, NotFound = 1, Unavailable = 2 };
ENGINE_ENUM_NAMES(PlayerIdentityStatus, Ok, NotFound, Unavailable)

// One player's answer: the identity only when the status is Ok.
struct PlayerIdentityResult {
    PlayerIdentityStatus status = PlayerIdentityStatus::Ok;
    std::shared_ptr<PlayerIdentity> playerIdentity;
};

// How a whole identities request went; numbers the platform sends outside the table pass through.
enum class RequestStatus : int32_t {
    Ok = 0,
    ErrorUnknown = 1000,
    ErrorLimitExceeded = 1002,
    ErrorNetwork = 1003,
    ErrorPlatformNotInitialized = 1004,
};
ENGINE_ENUM_NAMES(RequestStatus, Ok, ErrorUnknown, ErrorLimitExceeded, ErrorNetwork, ErrorPlatformNotInitialized)

// The answer of an identities request, keyed by the player id the platform sent; no identities when the
// platform sent no list.
struct GetPlayerIdentitiesResult {
    RequestStatus status = RequestStatus::ErrorUnknown;
    Text description;
    std::optional<std::map<std::string, PlayerIdentityResult>> identities;
};

// The platform's player-identity feature; the current player is none while nobody is.
class IPlayerIdentity {
public:
    virtual ~IPlayerIdentity() = default;
    virtual std::shared_ptr<PlayerIdentity> GetCurrentPlayer() = 0;
    virtual Task<GetPlayerIdentitiesResult> GetPlayerIdentities(const std::vector<std::string>& playerIds) = 0;
};

}  // namespace Kavenor
