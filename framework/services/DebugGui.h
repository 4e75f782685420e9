#pragma once

#include "engine/core/Delegate.h"
#include "engine/math/Rect.h"

#include <string>

namespace BraskEngine {

// Immediate-mode debug drawing for the framework's debug views (the screen flows' boxes): a box with a
// text, in screen pixels from the top left. It draws nothing until a higher layer installs its drawer
// (the diagnostics draw through the engine's debug GUI).
//   DebugGui::Box({25, 50, 180, 25}, screen->GetName());
class DebugGui {
public:
    using DBox = engine::Delegate<void(const engine::Rect& area, const std::string& text)>;

    DebugGui() = delete;

    static void Box(const engine::Rect& area, const std::string& text);
    // An empty drawer draws nothing again.
    static void InstallBoxDrawer(DBox drawer);
};

}  // namespace BraskEngine
