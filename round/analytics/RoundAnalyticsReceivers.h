#pragma once

// Connects the round's analytics events to the game's analytics catalogue (ProjectAnalyticsFacade) and
// serves the catalogue what it reads of the round, the design data and the player's progress
// (AnalyticsGameState). Installed as the program starts; tests that replace the receivers install them
// again with Install.
//   RoundAnalyticsReceivers::Install();
namespace RoundAnalyticsReceivers {

void Install();

}  // namespace RoundAnalyticsReceivers
