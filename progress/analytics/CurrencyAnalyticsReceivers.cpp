/*
 * Forwards the wallet's earned and spent events to the analytics facade through two captureless
 * lambdas, turning the signed amount into the unsigned one on the way.
 */
#include "progress/analytics/CurrencyAnalyticsReceivers.h"

#include "online/analytics/game/ProjectAnalyticsFacade.h"
#include "progress/services/CurrencyAnalytics.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace CurrencyAnalyticsReceivers {
namespace {

// The wallet reports the amounts it actually moved, never below 0.
uint64_t Amount(int amount) { return static_cast<uint64_t>(std::max(amount, 0)); }

// Exists to run Install during static initialization; Install returns void, so the comma
// expression supplies true as the constant's value.
[[maybe_unused]] const bool installed = (Install(), true);

}  // namespace

void Install() {
    CurrencyAnalytics::Install({
        .currencyEarned = [](const std::string& type,
                             int amount) { ProjectAnalyticsFacade::OnCurrencyEarned(type, Amount(amount)); },
        .currencySpent =
            [](const std::string& type, int amount, const std::string& area, const std::string& item) {
                ProjectAnalyticsFacade::OnCurrencySpent(type, Amount(amount), area, item);
            },
    });
}

}  // namespace CurrencyAnalyticsReceivers
