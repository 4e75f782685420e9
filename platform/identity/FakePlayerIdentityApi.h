#pragma once

#include "platform/identity/PlayerIdentity.h"

namespace Kavenor {

// The player identity off the device: there is no current player.
class FakePlayerIdentityApi final : public IPlayerIdentity {
public:
    std::shared_ptr<PlayerIdentity> GetCurrentPlayer() override;
};

}  // namespace Kavenor
