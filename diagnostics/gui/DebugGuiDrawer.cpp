/*
 * Registers a box-drawing function with the framework during static initialisation; each box then
 * goes straight to the engine's immediate-mode GUI.
 */
#include "diagnostics/gui/DebugGuiDrawer.h"

#include "framework/services/DebugGui.h"

#include "engine/gui/Gui.h"

namespace DebugGuiDrawer {

namespace {

const bool g_installed = (BraskEngine::DebugGui::InstallBoxDrawer(&DrawBox), true);

}  // namespace

void DrawBox(const engine::Rect& area, const std::string& text) {
    (void)g_installed;
    engine::Gui::Box(area, text);
}

}  // namespace DebugGuiDrawer
