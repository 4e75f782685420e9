#pragma once

#include <memory>

class BraskDebugMenu;

// The debug page "SCENE LOADER": one button per scene of the build's scene list, by index, labelled
// with the scene file's name; a press loads that scene in place of the loaded ones. The list is read
// when the page is made.
namespace DebugMenuSceneLoaderPage {

inline constexpr const char* MENU_NAME = "SCENE LOADER";

std::shared_ptr<BraskDebugMenu> Create();

}  // namespace DebugMenuSceneLoaderPage
