/*
 * Grants the daily reward and keeps its streak. SessionStart loads the next claim time and the
 * streak counter from the save slot, and OnFrame compares that time with the game's clock to
 * refresh the flag callers query. Claim pays from the design data and moves both values on. The
 * setters write memory and save slot together, so the two stay in step after a claim or a reset.
 */
#include "progress/dailybonus/ControllerDailyBonus.h"

#include "progress/save/CurrentSaveSlot.h"
#include "progress/save/SlotBoundController.h"
#include "round/data/GameData.h"

#include "framework/services/GameClock.h"

#include "engine/core/Log.h"

#include <limits>
#include <string>
#include <vector>

using BraskEngine::GameClock;

ENGINE_REGISTER_TYPE(ControllerDailyBonus)

namespace {

// The table's step for a streak of 0 or more, wrapping after the last; 0 for an empty table.
uint64_t RewardStep(const std::vector<uint64_t>& table, int numberOfClaims) {
    // The empty test also keeps the modulo below from dividing by zero. With 7 steps, a streak of
    // 9 gives 9 % 7 = 2, the third entry.
    if (table.empty()) return 0;
    return table[static_cast<size_t>(numberOfClaims) % table.size()];
}

// Midnight after the day of `now`; the last moment of the calendar when there is none.
engine::DateTime ComingMidnight(engine::DateTime now) {
    const engine::DateTime midnight = now.Date();
    // Compares the room left in the calendar instead of adding first, so AddDays is not asked for
    // a date past the last one.
    if (engine::DateTime::MaxValue() - midnight < engine::TimeSpan::FromDays(1)) return engine::DateTime::MaxValue();
    return midnight.AddDays(1);
}

}  // namespace

void ControllerDailyBonus::OnCreate() {
    if (!SlotBoundController::Claim(_instance, *this, DEBUG_LOG_PREFIX, {this, &ControllerDailyBonus::SessionStart}))
        return;
    _canClaim = false;
}

void ControllerDailyBonus::OnRemove() {
    SlotBoundController::Release(_instance, *this, {this, &ControllerDailyBonus::SessionStart});
}

void ControllerDailyBonus::OnFrame() { _canClaim = GameClock::Now() > _nextClaimTime; }

bool ControllerDailyBonus::_pCanClaim() { return _instance ? _instance->_canClaim : false; }

engine::TimeSpan ControllerDailyBonus::_pGetTimeUntilNextClaim() {
    return _instance ? _instance->_nextClaimTime - GameClock::Now() : engine::TimeSpan::Zero();
}

void ControllerDailyBonus::Claim(uint64_t& coins, uint64_t& gems) {
    const engine::DateTime now = GameClock::Now();
    // Must be taken before SetNextClaimTime overwrites the old time, since the streak decision
    // below depends on it.
    const engine::TimeSpan sinceAllowed = now - _nextClaimTime;
    SetNextClaimTime(ComingMidnight(now));
    coins = 0;
    gems = 0;
    if (const GameData* data = GameData::_pInstance()) {
        // Both rewards use the counter as it stood before this claim; it is changed only further
        // down.
        coins = RewardStep(data->_pDailyCoins(), _numberOfClaims);
        gems = RewardStep(data->_pDailyGems(), _numberOfClaims);
    }
    // If claiming opened on Tuesday at midnight, a claim on Tuesday at 23:00 gives 0 whole days
    // and keeps the streak, while one on Wednesday at 01:00 gives 1 and breaks it.
    const bool consecutive = sinceAllowed.Days() <= 0;
    // At the largest int the counter stays put, because one more step would overflow and
    // RewardStep needs a value of 0 or more.
    SetNumberOfClaims(!consecutive                                        ? 0
                      : _numberOfClaims < std::numeric_limits<int>::max() ? _numberOfClaims + 1
                                                                          : _numberOfClaims);
}

void ControllerDailyBonus::SetNextClaimTime(engine::DateTime time) {
    _nextClaimTime = time;
    CurrentSaveSlot::SetDateTime(KEY_NEXT_CLAIM_TIME, time);
}

void ControllerDailyBonus::SetNumberOfClaims(int numberOfClaims) {
    _numberOfClaims = numberOfClaims;
    CurrentSaveSlot::SetInt(KEY_NUMBER_OF_CLAIMS, numberOfClaims);
}

void ControllerDailyBonus::ResetAll() {
    if (!_instance) return;
    // The earliest date lies behind the clock, so the next OnFrame opens the claim.
    _instance->SetNextClaimTime(engine::DateTime::MinValue());
    _instance->SetNumberOfClaims(0);
}

void ControllerDailyBonus::SessionStart() {
    _nextClaimTime = CurrentSaveSlot::GetDateTime(KEY_NEXT_CLAIM_TIME, engine::DateTime::MinValue());
    _numberOfClaims = CurrentSaveSlot::GetInt(KEY_NUMBER_OF_CLAIMS, 0);
    // RewardStep casts the counter to an unsigned type, where a negative value would turn into a
    // huge one and pick an unrelated step. Only the value in memory is corrected; the slot is
    // rewritten at the next claim or reset.
    if (_numberOfClaims < 0) {
        engine::Log::Warning(std::string(DEBUG_LOG_PREFIX) + "The saved value of " + KEY_NUMBER_OF_CLAIMS +
                             " is negative; read as 0");
        _numberOfClaims = 0;
    }
}
