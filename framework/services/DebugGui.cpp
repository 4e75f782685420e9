/*
 * Forwards each debug box to the one installed drawer, kept in a function-local static, and drops
 * the box while that drawer is empty.
 */
#include "framework/services/DebugGui.h"

#include <utility>

namespace BraskEngine {

namespace {

DebugGui::DBox& InstalledDrawer() {
    static DebugGui::DBox drawer;
    return drawer;
}

}  // namespace

void DebugGui::Box(const engine::Rect& area, const std::string& text) {
    const DBox& drawer = InstalledDrawer();
    if (drawer) drawer(area, text);
}

void DebugGui::InstallBoxDrawer(DBox drawer) { InstalledDrawer() = std::move(drawer); }

}  // namespace BraskEngine
