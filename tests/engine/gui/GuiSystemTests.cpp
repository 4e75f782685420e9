/*
 * Exercises the immediate-mode GUI in two ways: through a probe component drawn by stepping a
 * booted engine, and through static Gui and GuiLayout calls made directly while an engine object
 * exists. Simulated presses queue in the engine's GuiSystem until a widget answers them, and what
 * was drawn is read back as a list of draw calls. A press must therefore be queued before the
 * button it is meant for is drawn. Text measurement is checked on a GuiStyle alone.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiStyle.h"
#include "engine/gui/GuiSystem.h"
#include "engine/runtime/Engine.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Gui;
using engine::GuiDrawCall;
using engine::GuiLayout;
using engine::Rect;

// Draws a labelled button in every GUI pass and counts its presses.
class GuiProbe : public engine::Component {
    ENGINE_TYPE(GuiProbe, engine::Component)
public:
    static void Describe(engine::TypeBuilder<GuiProbe>&) {}
    int presses = 0;
    int passes = 0;
    engine::GuiEventType lastEvent = engine::GuiEventType::Layout;

protected:
    // Button draws and answers in the same call, so the press count can rise by at most one per
    // pass. The pass count rises whether or not the button was hit, which lets a test tell "not
    // drawn" from "not pressed".
    void OnGui() override {
        ++passes;
        lastEvent = Gui::CurrentEventType();
        if (Gui::Button({10, 10, 100, 40}, "Probe")) ++presses;
    }
};
ENGINE_REGISTER_TYPE(GuiProbe)

TEST(GuiSystemTests, EveryFrameRunsOneRepaintPassOfTheComponentsThatDrawAndRecordsIt) {
    testing_support::BootedEngine engine;
    GuiProbe* probe = engine::GameObject::Create("Probe").AddComponent<GuiProbe>();
    engine->Step();
    EXPECT_EQ(probe->passes, 1);
    EXPECT_EQ(probe->lastEvent, engine::GuiEventType::Repaint);
    ASSERT_EQ(engine->GetGui().DrawCalls().size(), 1U);
    EXPECT_EQ(engine->GetGui().DrawnTexts(GuiDrawCall::Kind::Button), (std::vector<std::string>{"Probe"}));
    engine->Step();
    EXPECT_EQ(engine->GetGui().DrawCalls().size(), 1U) << "each pass starts a new record";

    // The button spans x 10 to 110 and y 10 to 50, so (50, 30) hits it. The press waits in the
    // queue until the next Step runs the GUI pass.
    engine->GetGui().Press({50, 30});
    engine->Step();
    EXPECT_EQ(probe->presses, 1);
    EXPECT_TRUE(engine->GetGui().DrawCalls()[0].pressed);
    engine->Step();
    EXPECT_EQ(probe->presses, 1) << "a press is answered once";

    probe->GetGameObject().SetActive(false);
    engine->Step();
    // Four steps ran while the object was active; the fifth, after SetActive(false), must leave
    // the count at 4 and the record empty.
    EXPECT_EQ(probe->passes, 4) << "inactive objects do not draw";
    EXPECT_TRUE(engine->GetGui().DrawCalls().empty());
}

TEST(GuiSystemTests, ScrollViewsAndAreasPlaceTheirContentAndClipPresses) {
    engine::Engine engine;
    engine::GuiSystem& gui = engine.GetGui();
    // The content point (5, 65) lands at x = 100 - 0 + 5 - 5 = 100 and y = 200 - 50 + 65 - 5 =
    // 210, so the press at (120, 210) is on the button's top edge.
    const engine::Vector2 scroll = Gui::BeginScrollView({100, 200, 300, 100}, {0, 50}, {5, 5, 280, 400});
    EXPECT_EQ(scroll, (engine::Vector2{0, 50}));
    gui.Press({120, 170});  // above the window: clipped
    gui.Press({120, 210});
    EXPECT_TRUE(Gui::Button({5, 65, 50, 20}, "first"));
    Gui::EndScrollView();
    // The button took one press; the clipped one stays queued instead of being dropped.
    EXPECT_EQ(gui.PendingPresses(), 1U);
    EXPECT_EQ(gui.DrawCalls()[1].screenRect, (Rect{100, 210, 50, 20})) << "window - scroll - content corner";

    GuiLayout::BeginArea({10, 20, 200, 100});
    GuiLayout::BeginScrollView({});
    GuiLayout::Label("a", engine::GuiStyle{"info"}, 100, 30);
    GuiLayout::Label("b", engine::GuiStyle{"info"}, 100, 30);
    GuiLayout::EndScrollView();
    GuiLayout::EndArea();
    // The two End calls are recorded after the labels, so the third call from the end is "b". Its
    // y is the area's 20 plus the 30 of label "a".
    const std::vector<GuiDrawCall>& calls = gui.DrawCalls();
    EXPECT_EQ(calls[calls.size() - 3].screenRect, (Rect{10, 50, 100, 30})) << "laid out one below the other";
}

TEST(GuiSystemTests, ADisabledButtonIsNeverPressedAndStateIsRecorded) {
    engine::Engine engine;
    engine::GuiSystem& gui = engine.GetGui();
    gui.Press({5, 5});
    Gui::SetEnabled(false);
    Gui::SetColor({1, 1, 1, 0.5f});
    EXPECT_FALSE(Gui::Button({0, 0, 10, 10}, ""));
    Gui::SetEnabled(true);
    EXPECT_FALSE(gui.DrawCalls()[0].enabled);
    EXPECT_FLOAT_EQ(gui.DrawCalls()[0].color.a, 0.5f);
    // The press lay inside the button, yet a disabled button leaves it in the queue.
    EXPECT_EQ(gui.PendingPresses(), 1U);
}

TEST(GuiSystemTests, AnUnbalancedPassIsReported) {
    testing_support::BootedEngine engine;
    // The capture has to exist before the unmatched End calls, whose errors it counts.
    engine::LogCapture log;
    Gui::EndScrollView();
    GuiLayout::EndArea();
    EXPECT_EQ(log.Count(engine::LogType::Error, "[GuiSystem] EndScrollView without a scroll view"), 1U);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[GuiSystem] EndArea without an area"), 1U);
}

TEST(GuiSystemTests, WithoutAnEngineNothingIsDrawnOrPressed) {
    EXPECT_FALSE(Gui::Button({0, 0, 10, 10}, "x"));
    EXPECT_EQ(Gui::GetSkin(), nullptr);
    // With no engine to place the content, the caller's scroll position comes back unchanged, so
    // (3, 4) is not reset to zero.
    EXPECT_EQ(Gui::BeginScrollView({}, {3, 4}, {}), (engine::Vector2{3, 4}));
}

TEST(GuiStyleTests, TextIsMeasuredWithAFixedGlyphBox) {
    engine::GuiStyle style{"info"};
    EXPECT_EQ(style.EffectiveFontSize(), engine::GuiStyle::DEFAULT_FONT_SIZE);
    style.fontSize = 20;
    EXPECT_EQ(style.CalcSize("abcd"), (engine::Vector2{40, 25}));
    // The widest line has six glyphs, giving 60. The trailing newline opens a third, empty line,
    // giving 3 * 25 = 75.
    EXPECT_EQ(style.CalcSize("ab\n\rabcdef\n\r"), (engine::Vector2{60, 75})) << "carriage returns take no room";
    EXPECT_EQ(style.CalcSize("\u00E9\u00E9"), (engine::Vector2{20, 25})) << "code points, not bytes";
    EXPECT_FLOAT_EQ(style.CalcHeight("abcdefghij", 40), 75.0f) << "four glyphs a row: three rows";
    // A font size of 0 hands the choice to the font, here 16.
    style.fontSize = 0;
    style.font = engine::Font::CreateDynamicFontFromOSFont("Droid Sans Mono", 16);
    EXPECT_EQ(style.EffectiveFontSize(), 16);
}

}  // namespace
