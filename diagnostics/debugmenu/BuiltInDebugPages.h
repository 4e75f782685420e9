#pragma once

#include <memory>
#include <string>

class BraskDebugMenu;

// The pages the debug menu builds itself when its manager initialises: the main page and the root
// pages "SYSTEM INFO", "BUILD INFO", "SCENE HIERARCHY", "SCENE LOADER" and "ASSET REPORT", registered in this order.
// Installed into the framework's DebugMenuPages service when the program starts.
namespace BuiltInDebugPages {

inline constexpr const char* SYSTEM_INFO_MENU_NAME = "SYSTEM INFO";
inline constexpr const char* BUILD_INFO_MENU_NAME = "BUILD INFO";
inline constexpr const char* SCENE_HIERARCHY_MENU_NAME = "SCENE HIERARCHY";

std::shared_ptr<BraskDebugMenu> MakeMainMenu(const std::string& menuName);
void RegisterBuiltInPages();
void RebuildMainMenu(BraskDebugMenu& mainMenu);

}  // namespace BuiltInDebugPages
