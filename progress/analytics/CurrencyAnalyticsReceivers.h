#pragma once

// Connects the wallet's analytics events (CurrencyAnalytics) to the game's analytics catalogue
// (ProjectAnalyticsFacade). Installed as the program starts; tests that replace the receivers install them
// again with Install.
//   CurrencyAnalyticsReceivers::Install();
namespace CurrencyAnalyticsReceivers {

void Install();

}  // namespace CurrencyAnalyticsReceivers
