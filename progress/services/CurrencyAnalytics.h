#pragma once

#include "engine/core/Delegate.h"

#include <string>

// The analytics events of the wallet: currency earned ("coins" or "gems" and the amount) and currency spent
// (the same, with the area of the game and the item paid for). Nobody hears them until the analytics
// install their receivers at start-up.
//   CurrencyAnalytics::OnCurrencyEarned("coins", 250);
//   CurrencyAnalytics::OnCurrencySpent("gems", 5, "shop", "boost");
class CurrencyAnalytics {
public:
    struct Receivers {
        engine::Delegate<void(const std::string& type, int amount)> currencyEarned{};
        engine::Delegate<void(const std::string& type, int amount, const std::string& area, const std::string& item)>
            currencySpent{};
    };

    CurrencyAnalytics() = delete;

    static void OnCurrencyEarned(const std::string& type, int amount);
    static void OnCurrencySpent(const std::string& type, int amount, const std::string& area, const std::string& item);

    // Empty receivers hear nothing again.
    static void Install(Receivers receivers);
};
