#pragma once

#include "engine/math/Rect.h"

#include <string>

// The framework's debug boxes (BraskEngine::DebugGui) drawn with the engine's immediate-mode GUI; the
// diagnostics library installs this drawer when the program starts.
namespace DebugGuiDrawer {

void DrawBox(const engine::Rect& area, const std::string& text);

}  // namespace DebugGuiDrawer
