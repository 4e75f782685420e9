/*
 * Passes each currency event straight to the receiver installed for it and drops the event when
 * that receiver is empty. Install replaces both receivers together, so one left out of the new
 * pair stops hearing its events.
 */
#include "progress/services/CurrencyAnalytics.h"

#include <utility>

namespace {

CurrencyAnalytics::Receivers& Installed() {
    static CurrencyAnalytics::Receivers receivers;
    return receivers;
}

}  // namespace

void CurrencyAnalytics::OnCurrencyEarned(const std::string& type, int amount) {
    if (const auto& receiver = Installed().currencyEarned) receiver(type, amount);
}

void CurrencyAnalytics::OnCurrencySpent(const std::string& type, int amount, const std::string& area,
                                        const std::string& item) {
    if (const auto& receiver = Installed().currencySpent) receiver(type, amount, area, item);
}

void CurrencyAnalytics::Install(Receivers receivers) { Installed() = std::move(receivers); }
