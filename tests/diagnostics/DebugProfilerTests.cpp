/*
 * Checks how nested sections, splits and counters become the indented text of a dump, first on a
 * bare profiler and then through the components that run one inside an engine. For the bare
 * profiler, Reset opens the root, begin and end calls nest below it, and FinalizeFrame closes the
 * root so that its time can be dumped. Time passes only when a test moves the engine's clock,
 * which makes the printed milliseconds exact. The component tests let engine steps do the
 * resetting, closing and drawing.
 */
#include "diagnostics/profiling/DebugProfiler.h"
#include "diagnostics/profiling/MainProfiler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gui/GuiSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Screen.h"
#include "tests/support/BootedEngine.h"
#include "utilities/reflection/ReflectionExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BraskEngine::MainProfiler;

// A profiler over an engine whose real time the tests move within a frame.
class DebugProfilerTests : public testing::Test {
protected:
    // The clock takes seconds, so Wait(16.67) advances it by 0.01667.
    void Wait(double milliseconds) { _engine.GetClock().AdvanceRealTime(milliseconds / 1000.0); }

    // Declared before the profiler, so it is constructed first and destroyed last.
    engine::Engine _engine;
    DebugProfiler _profiler{16};
};

// Without a Reset there is no root and the dump is empty. Reset starts the root's time and
// FinalizeFrame stops it.
TEST_F(DebugProfilerTests, ARootAloneDumpsItsTime) {
    EXPECT_EQ(_profiler.Dump(), "") << "no root yet";
    _profiler.Reset();
    Wait(16.67);
    _profiler.FinalizeFrame();
    EXPECT_EQ(_profiler.Dump(), "root:16.67ms\n");
}

// The second argument of BeginSection opens a first split inside the section. SplitSection closes
// p1 and opens p2 beside it, and the single EndSection closes both p2 and A. A therefore covers 1
// + 2 = 3 ms, and p2 is reached as the next sibling of A's first child.
TEST_F(DebugProfilerTests, SplitsAreChildrenOfTheirSectionWhichCoversThemAll) {
    _profiler.Reset();
    _profiler.BeginSection("A", "p1");
    Wait(1);
    _profiler.SplitSection("p2");
    Wait(2);
    _profiler.EndSection();
    _profiler.FinalizeFrame();
    EXPECT_EQ(_profiler.Dump(), "root:3.00ms\n  A:3.00ms\n    p1:1.00ms\n    p2:2.00ms\n");
    ASSERT_NE(_profiler._pRootSection(), nullptr);
    EXPECT_EQ(_profiler._pRootSection()->_firstChild->_firstChild->_nextSibling->_fullLabel(), "root/A/p2");
}

// A is begun without a split name, so it has no split to replace: the call adds no child, and the
// following EndSection still closes A.
TEST_F(DebugProfilerTests, ASplitOutsideASplitSectionDoesNothing) {
    _profiler.Reset();
    _profiler.BeginSection("A");
    _profiler.SplitSection("p");
    Wait(1);
    _profiler.EndSection();
    _profiler.FinalizeFrame();
    EXPECT_EQ(_profiler.Dump(), "root:1.00ms\n  A:1.00ms\n");
}

// A second begin of the same label under the same parent reuses the section. Accumulated time
// gives 1 + 2 = 3 ms, latest time only the 2 ms of the second run. The root ran once, so it reads
// 3 ms both ways.
TEST_F(DebugProfilerTests, ASectionBegunTwiceIsOneSectionWithAccumulatedOrLatestTime) {
    _profiler.Reset();
    _profiler.BeginSection("A");
    Wait(1);
    _profiler.EndSection();
    _profiler.BeginSection("A");
    Wait(2);
    _profiler.EndSection();
    _profiler.FinalizeFrame();
    EXPECT_EQ(_profiler.Dump(), "root:3.00ms\n  A:3.00ms\n");
    _profiler.IsShowAccumulated(false);
    EXPECT_EQ(_profiler.Dump(), "root:3.00ms\n  A:2.00ms\n");
}

// SetInt replaces the value but keeps the counter's place, so size stays ahead of n and prints 9,
// not 7. Increment starts a new counter from zero, giving 3 after three calls.
TEST_F(DebugProfilerTests, CountersPrintUnderTheirSectionInTheOrderFirstSet) {
    _profiler.Reset();
    _profiler.BeginSection("A");
    _profiler.SetInt("size", 7);
    for (int i = 0; i < 3; ++i) _profiler.Increment("n");
    _profiler.SetInt("size", 9);
    _profiler.EndSection();
    _profiler.FinalizeFrame();
    EXPECT_EQ(_profiler.Dump(), "root:0.00ms\n  A:0.00ms\n    size:9\n    n:3\n");
}

// Reset is left out on purpose: with no root there is no current section to hold a counter or to
// end.
TEST_F(DebugProfilerTests, CountersAndEndsWithoutAnOpenSectionDoNothing) {
    _profiler.SetInt("x", 1);
    _profiler.Increment("x");
    _profiler.EndSection();
    _profiler.FinalizeFrame();
    EXPECT_EQ(_profiler.Dump(), "");
}

// A is still current when the frame is finalised, so neither A nor the root is closed and the 5 ms
// are in neither figure. The caller must balance begins and ends before finalising.
TEST_F(DebugProfilerTests, FinalisingWithASectionOpenWarnsAndLeavesItOpen) {
    _profiler.Reset();
    _profiler.BeginSection("A");
    Wait(5);
    engine::LogCapture log;
    _profiler.FinalizeFrame();
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[DebugProfiler] Finalize error"), 1U);
    EXPECT_EQ(_profiler.Dump(), "root:0.00ms\n  A:0.00ms\n") << "only completed runs count";
    EXPECT_EQ(_profiler._pCurrentSection()->_label, "A");
}

// The root takes one of the two sections and A the other. The ignored B leaves A current, so the
// first end closes A after 1 + 1 = 2 ms and the second closes the root, without FinalizeFrame.
// After the Reset, C can have the section that A held.
TEST_F(DebugProfilerTests, BeyondItsSectionsABeginIsIgnoredAndItsEndClosesTheEnclosingSection) {
    DebugProfiler small(2);
    small.Reset();
    small.BeginSection("A");
    Wait(1);
    small.BeginSection("B");  // no section left: ignored
    Wait(1);
    small.EndSection();  // closes A
    small.EndSection();  // closes root
    EXPECT_EQ(small.Dump(), "root:2.00ms\n  A:2.00ms\n");
    small.Reset();
    small.BeginSection("C");
    small.EndSection();
    small.FinalizeFrame();
    EXPECT_EQ(small.Dump(), "root:0.00ms\n  C:0.00ms\n") << "the reset gave every section back";
}

// Passing true logs the section being closed and what lies below it, one message per line. The
// indentation starts from that section, so A has none although it sits under the root. B was ended
// before the capture began, with no print asked for.
TEST_F(DebugProfilerTests, AnEndCanPrintItsSubtreeToTheLog) {
    _profiler.Reset();
    _profiler.BeginSection("A");
    _profiler.BeginSection("B");
    _profiler.Increment("hits");
    _profiler.EndSection();
    engine::LogCapture log;
    _profiler.EndSection(true);
    std::vector<std::string> lines;
    for (const engine::LogMessage& message : log.Messages()) lines.push_back(message.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"A:0.00ms", "  B:0.00ms", "    hits:1"}));
}

// Clearing the draw calls first leaves the profiler's box as the only one. The green background is
// set so that a colour left behind by RenderGui would show.
TEST_F(DebugProfilerTests, TheBoxShowsTheDumpOnAHalfTransparentBlackBackground) {
    _profiler.Reset();
    _profiler.FinalizeFrame();
    engine::GuiSystem& gui = _engine.GetGui();
    gui.Clear();
    gui.backgroundColor = engine::Color::GREEN;
    _profiler.RenderGui({0, 0, 300, 200});
    ASSERT_EQ(gui.DrawCalls().size(), 1U);
    const engine::GuiDrawCall& box = gui.DrawCalls()[0];
    EXPECT_EQ(box.kind, engine::GuiDrawCall::Kind::Box);
    EXPECT_EQ(box.text, "root:0.00ms\n");
    EXPECT_EQ(box.backgroundColor, (engine::Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(box.fontSize, engine::Screen::Height() * 20 / 1000) << "2 % of the screen height";
    EXPECT_EQ(gui.backgroundColor, engine::Color::GREEN) << "restored";
    EXPECT_FALSE(DebugProfiler::_defaultGuiStyle().richText);
}

// The main profiler, as the debug menu's switch uses it.
TEST(MainProfilerTests, ReadingItMakesItOnceSwitchedOffAndKeptAcrossSceneLoads) {
    // The first read creates the component on a game object of its own; later reads return the
    // same pointer. The object lives in the persistent scene, which is why loading another scene
    // and stepping leaves it in place.
    testing_support::BootedEngine engine;
    MainProfiler* profiler = MainProfiler::_pInstance();
    ASSERT_NE(profiler, nullptr);
    EXPECT_FALSE(profiler->_pIsEnabled());
    EXPECT_EQ(profiler->GetGameObject().GetName(), "BraskEngine::MainProfiler");
    EXPECT_NE(profiler->_pProfiler(), nullptr) << "made at creation";
    EXPECT_EQ(MainProfiler::_pInstance(), profiler);
    EXPECT_EQ(profiler->GetGameObject().GetScene(), &engine::World::Current().GetPersistentScene());
    engine->GetScenes().RegisterBuilder("Other", [](engine::Scene&) {});
    engine->GetScenes().LoadScene("Other");
    engine->Step();
    EXPECT_EQ(MainProfiler::_pInstance(), profiler);
}

// The calls are made without checking the switch first: while it is off they open no section and
// set no counter, so callers can leave them in.
TEST(MainProfilerTests, WhileSwitchedOffSectionCallsChangeNothing) {
    testing_support::BootedEngine engine;
    MainProfiler* profiler = MainProfiler::_pInstance();
    profiler->BeginSection("A");
    profiler->Increment("n");
    profiler->EndSection();
    EXPECT_EQ(profiler->Dump(), "");
    engine->Step();
    EXPECT_TRUE(engine->GetGui().DrawCalls().empty()) << "nothing is drawn";
}

// The root runs from one display to the next, so a frame's text reports the time since the
// previous display. The first step has no earlier display to measure from, which is why two steps
// come before the check.
TEST(MainProfilerTests, SwitchedOnItDrawsTheRootTimeBetweenDisplaysEveryFrame) {
    testing_support::BootedEngine engine;
    MainProfiler* profiler = MainProfiler::_pInstance();
    profiler->_pIsEnabled(true);
    engine->Step(0.02);  // the start step resets, then the display closes root at once
    engine->Step(0.02);
    ASSERT_EQ(engine->GetGui().DrawCalls().size(), 1U);
    EXPECT_EQ(engine->GetGui().DrawCalls()[0].text, "root:20.00ms\n");
    EXPECT_EQ(engine->GetGui().DrawCalls()[0].screenRect,
              (engine::Rect{0, 0, static_cast<float>(engine::Screen::Width()),
                            static_cast<float>(engine::Screen::Height())}));

    // Switching off stops the drawing but does not restart the root. Three hidden frames of 20 ms
    // and the visible one add up to 80 ms.
    profiler->_pIsEnabled(false);
    engine->StepFrames(3, 0.02);
    EXPECT_TRUE(engine->GetGui().DrawCalls().empty());
    profiler->_pIsEnabled(true);
    engine->Step(0.02);
    ASSERT_EQ(engine->GetGui().DrawCalls().size(), 1U);
    EXPECT_EQ(engine->GetGui().DrawCalls()[0].text, "root:80.00ms\n") << "since the last display before it was off";
}

// The section is opened between two steps, while the root is running. The 5 ms moved by hand count
// for Round and also for the root, which reads 5 + 20 = 25 ms.
TEST(MainProfilerTests, SectionsOpenedWhileOnShowUnderTheRoot) {
    testing_support::BootedEngine engine;
    MainProfiler* profiler = MainProfiler::_pInstance();
    profiler->_pIsEnabled(true);
    engine->Step(0.02);
    profiler->BeginSection("Round");
    profiler->Increment("cards");
    engine->GetClock().AdvanceRealTime(0.005);
    profiler->EndSection();
    engine->Step(0.02);
    ASSERT_EQ(engine->GetGui().DrawCalls().size(), 1U);
    EXPECT_EQ(engine->GetGui().DrawCalls()[0].text, "root:25.00ms\n  Round:5.00ms\n    cards:1\n");
}

// A section count from the scene that is no count is refused for the default.
TEST(DebugProfilerBaseTests, ASceneSectionCountOutsideItsRangeIsRefused) {
    // The object is inactive while the component is added, so _maxSections can be written before
    // the component wakes and makes its profiler from it. Activating it is what raises the
    // warning, so the capture starts just before. With the count of 128 in place of -5, sections
    // then work as usual.
    testing_support::BootedEngine engine;
    engine::GameObject& object = engine::GameObject::Create("Profiler");
    object.SetActive(false);
    auto* profiler = object.AddComponent<BraskEngine::DebugProfilerBase>();
    BraskEngine::Extensions::SetFieldOrProperty(engine::ValueRef::Of(profiler), "_maxSections",
                                                engine::ValueRef::Copy(-5));
    engine::LogCapture log;
    object.SetActive(true);
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[DebugProfilerBase] _maxSections of -5 is outside 1 .. 65536; 128 is used"),
              1U);
    ASSERT_NE(profiler->_pProfiler(), nullptr);
    engine->Step();
    profiler->BeginSection("A");
    profiler->EndSection();
    EXPECT_EQ(profiler->Dump(), "root:0.00ms\n  A:0.00ms\n");
}

}  // namespace
