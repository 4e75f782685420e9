/*
 * Builds the root page's buttons: a profiler switch first, then whatever buttons the page registry
 * adds. The switch goes through the profiler singleton for both its label and its action, so the
 * two can't disagree about the state.
 */
#include "diagnostics/debugmenu/BraskDebugMenu_MainMenu.h"

#include "diagnostics/profiling/MainProfiler.h"

#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/services/DebugMenuPages.h"

#include <memory>
#include <utility>

namespace {

std::string ProfilerSwitchText() {
    // With no profiler instance the label reads as off, and a press does nothing.
    const BraskEngine::MainProfiler* profiler = BraskEngine::MainProfiler::_pInstance();
    return profiler != nullptr && profiler->_pIsEnabled() ? BraskDebugMenu_MainMenu::PROFILER_ON
                                                          : BraskDebugMenu_MainMenu::PROFILER_OFF;
}

void SwitchProfiler() {
    if (BraskEngine::MainProfiler* profiler = BraskEngine::MainProfiler::_pInstance()) {
        profiler->_pIsEnabled(!profiler->_pIsEnabled());
    }
}

}  // namespace

BraskDebugMenu_MainMenu::BraskDebugMenu_MainMenu(std::string menuName)
    : BraskDebugMenu_TwoInfoColumns(std::move(menuName)) {
    AddInfoTextFunction([] { return std::string(); }, [] { return std::string(); }, false);
}

void BraskDebugMenu_MainMenu::RebuildButtons() {
    // Old buttons go first, since otherwise each rebuild would add a second switch and second set
    // of root pages.
    RemoveAllButtons();
    AddButton(std::make_shared<BraskDebugMenuButton>(*this, DTextFunction(&ProfilerSwitchText),
                                                     BraskDebugMenuButton::Action(&SwitchProfiler)));
    BraskEngine::DebugMenuPages::AddRootMenuButtons(*this);
}
