#pragma once

#include "framework/debugmenu/BraskDebugMenu.h"

#include <string>

// The debug page "BUILD INFO": one line per value of the build-info record (OrvikBuildInfo), read
// whenever the page is shown.
class BraskDebugMenu_BuildInfo final : public BraskDebugMenu {
public:
    explicit BraskDebugMenu_BuildInfo(std::string menuName);

    static std::string GetBuildInfoText();
};
