#pragma once

#include "diagnostics/debugmenu/BraskDebugMenu_TwoInfoColumns.h"

#include <string>

// The debug menu's main page: the lowest page of the menu, rebuilt at every opening with the profiler
// switch and one button per registered root page. Its two columns are empty; it is not registered.
class BraskDebugMenu_MainMenu final : public BraskDebugMenu_TwoInfoColumns {
public:
    static constexpr const char* PROFILER_ON = "PROFILER [X]";
    static constexpr const char* PROFILER_OFF = "PROFILER [ ]";

    explicit BraskDebugMenu_MainMenu(std::string menuName);

    // Its buttons again: the back button (which closes the menu), the profiler switch, the root pages.
    void RebuildButtons();
};
