#include "diagnostics/gui/DebugGuiDrawer.h"

#include "framework/services/DebugGui.h"

#include "engine/gui/GuiSystem.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

namespace {

// The framework's debug boxes reach the engine's immediate-mode GUI once the diagnostics are linked.
TEST(DebugGuiDrawerTests, TheFrameworksBoxesAreDrawnWithTheEnginesGui) {
    engine::Engine engine;
    BraskEngine::DebugGui::Box({25, 50, 180, 25}, "ScreenMainMenu");
    ASSERT_EQ(engine.GetGui().DrawCalls().size(), 1U);
    const engine::GuiDrawCall& box = engine.GetGui().DrawCalls()[0];
    EXPECT_EQ(box.kind, engine::GuiDrawCall::Kind::Box);
    EXPECT_EQ(box.text, "ScreenMainMenu");
    EXPECT_EQ(box.screenRect, (engine::Rect{25, 50, 180, 25}));
}

}  // namespace
