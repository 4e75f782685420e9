#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <cstdint>
#include <string_view>

// The daily bonus: once per UTC calendar day of the game's clock the player may claim coins and gems.
// Claims walk up the design data's reward tables by the streak counter as it stood before the claim; a
// claim less than a day after the claim became allowed raises the counter, a later one sets it back to 0.
// The next claim time and the counter are saved in the current save slot and read again each time the slot
// has loaded; whether a claim is allowed is worked out every frame.
//   if (ControllerDailyBonus::_pCanClaim()) ControllerDailyBonus::_pInstance()->Claim(coins, gems);
class ControllerDailyBonus : public engine::Component {
    ENGINE_TYPE(ControllerDailyBonus, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "ControllerDailyBonus";
    static constexpr std::string_view DEBUG_LOG_PREFIX = "ControllerDailyBonus - ";
    static constexpr const char* KEY_NEXT_CLAIM_TIME = "CDB_NCT";
    static constexpr const char* KEY_NUMBER_OF_CLAIMS = "CDB_NOC";

    static ControllerDailyBonus* _pInstance() { return _instance.Get(); }
    // Whether the game's clock is past the next claim time, as of the last frame; false without an instance.
    static bool _pCanClaim();
    // The next claim time less now (negative once a claim is allowed); zero without an instance.
    static engine::TimeSpan _pGetTimeUntilNextClaim();

    // Pays the reward step of the streak, moves the next claim time to the coming UTC midnight and raises or
    // resets the streak. It does not test whether a claim is allowed: its caller does.
    void Claim(uint64_t& coins, uint64_t& gems);
    void SetNextClaimTime(engine::DateTime time);
    static void ResetAll();
    // Reads both saved values.
    void SessionStart();

protected:
    void OnCreate() override;
    void OnRemove() override;
    void OnFrame() override;

private:
    void SetNumberOfClaims(int numberOfClaims);

    inline static engine::Ref<ControllerDailyBonus> _instance;

    engine::DateTime _nextClaimTime;
    int _numberOfClaims = 0;
    bool _canClaim = false;
};
