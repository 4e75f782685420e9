#pragma once

#include <memory>
#include <string>

class BraskDebugMenu;

// The debug page "ASSET REPORT": the loaded-asset report (AssetLogger) shown, saved to a file in the
// persistent data folder (the text says where, or that the write failed), the unused assets unloaded, and three snapshot slots, each with a save button
// (whose label shows when its snapshot was taken) and a diff button. The page has no text provider:
// each button sets the text, which stays until another sets it.
namespace DebugMenuAssetReportPage {

inline constexpr const char* MENU_NAME = "ASSET REPORT";
inline constexpr int SNAPSHOT_SLOTS = 3;
// What the save button shows, followed by the file's path in double quotation marks.
inline constexpr const char* SAVED_TEXT = "File saved to ";
inline constexpr const char* NOT_SAVED_TEXT = "File could not be saved to ";

std::shared_ptr<BraskDebugMenu> Create();

// The report file's name for a local time: "asset_report_dd-MM-yy_HH.mm.ss.txt".
std::string ReportFileName();

}  // namespace DebugMenuAssetReportPage
