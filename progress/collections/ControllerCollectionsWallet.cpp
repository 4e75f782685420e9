// ControllerCollections: the wallet (coins and gems) and its analytics events.
#include "progress/collections/ControllerCollections.h"

#include "progress/save/CurrentSaveSlot.h"
#include "progress/services/CurrencyAnalytics.h"
#include "round/format/GlobalDefines.h"

#include <algorithm>
#include <limits>

namespace {

// The currency types that the analytics receivers are given.
constexpr const char* COINS = "coins";
constexpr const char* GEMS = "gems";

// Adds what fits below the largest unsigned 64-bit value; answers what was added.
uint64_t AddSaturating(uint64_t& balance, uint64_t amount) {
    // The room left is found by subtraction, because balance + amount could wrap before it was
    // compared. A balance 10 below the limit takes 10 of an amount of 25.
    const uint64_t added = std::min(amount, std::numeric_limits<uint64_t>::max() - balance);
    balance += added;
    return added;
}

// Takes at most the balance; answers what was taken.
uint64_t TakeAtMostBalance(uint64_t& balance, uint64_t amount) {
    const uint64_t taken = std::min(amount, balance);
    balance -= taken;
    return taken;
}

}  // namespace

// Needs an instance; the callers check for one first.
void ControllerCollections::SaveCoins() { CurrentSaveSlot::SetULong(KEY_COINS, _instance->_coins); }

void ControllerCollections::SaveGems() { CurrentSaveSlot::SetULong(KEY_GEMS, _instance->_gems); }

void ControllerCollections::AddCoins(uint64_t amount) {
    // A zero amount returns before anything is saved or sent. At a full balance a non-zero amount
    // still saves and sends an event, with 0 added.
    if (!_instance || amount == 0) return;
    const uint64_t added = AddSaturating(_instance->_coins, amount);
    SaveCoins();
    CurrencyAnalytics::OnCurrencyEarned(COINS, GameDefines::GlobalDefines::ulongToInt(added));
}

void ControllerCollections::AddGems(uint64_t amount) {
    if (!_instance || amount == 0) return;
    const uint64_t added = AddSaturating(_instance->_gems, amount);
    SaveGems();
    CurrencyAnalytics::OnCurrencyEarned(GEMS, GameDefines::GlobalDefines::ulongToInt(added));
}

// The caller is not told when the balance falls short: 50 asked from 30 takes 30, leaves 0 and
// reports 30. Code that needs the full price must compare the balance beforehand.
void ControllerCollections::RemoveCoins(uint64_t amount, const std::string& area, const std::string& item) {
    if (!_instance || amount == 0) return;
    const uint64_t taken = TakeAtMostBalance(_instance->_coins, amount);
    SaveCoins();
    CurrencyAnalytics::OnCurrencySpent(COINS, GameDefines::GlobalDefines::ulongToInt(taken), area, item);
}

void ControllerCollections::RemoveGems(uint64_t amount, const std::string& area, const std::string& item) {
    if (!_instance || amount == 0) return;
    const uint64_t taken = TakeAtMostBalance(_instance->_gems, amount);
    // The new balance is saved before the event goes out, as in the other three operations that
    // send one.
    SaveGems();
    CurrencyAnalytics::OnCurrencySpent(GEMS, GameDefines::GlobalDefines::ulongToInt(taken), area, item);
}

// Only ever raises the balance: for a minimum of 20, 5 gems become 20 and 25 stay 25. The gift
// sends no earned event.
void ControllerCollections::SetMinimumGems(uint64_t amount) {
    if (!_instance || _instance->_gems >= amount) return;
    _instance->_gems = amount;
    SaveGems();
}

// Replaces the balance outright and sends no event, so use AddCoins or RemoveCoins where the
// change should be counted.
void ControllerCollections::SetCoins(uint64_t amount) {
    if (!_instance) return;
    _instance->_coins = amount;
    SaveCoins();
}

void ControllerCollections::SetGems(uint64_t amount) {
    if (!_instance) return;
    _instance->_gems = amount;
    SaveGems();
}
