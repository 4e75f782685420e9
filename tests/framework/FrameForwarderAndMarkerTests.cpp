/*
 * Checks two components against a booted engine: one calls a settable function on each frame, the
 * other marks a run as begun from Main. The fixture holds the engine in an optional, so a test can
 * end one run and boot another within a single test body.
 */
#include "framework/core/RunFromMain.h"
#include "framework/core/UpdateForwarder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <optional>

using BraskEngine::RunFromMain;
using BraskEngine::UpdateForwarder;

namespace {

class FrameForwarderAndMarkerTests : public ::testing::Test {
protected:
    // Declared before the engine, so it is built first and destroyed last.
    engine::LogCapture _log;
    std::optional<testing_support::BootedEngine> _engine{std::in_place};
};

constexpr const char* NOT_FROM_MAIN = "[RunFromMain] Did not run from Main";

}  // namespace

TEST_F(FrameForwarderAndMarkerTests, TheForwarderCallsItsFunctionEveryFrameOnceItIsSet) {
    auto& forwarder = *engine::GameObject::Create("Download [file]").AddComponent<UpdateForwarder>();
    EXPECT_EQ(forwarder.GetGameObject().GetScene(), &engine::World::Current().GetPersistentScene());
    (*_engine)->StepFrames(2);  // nothing to call yet
    int calls = 0;
    forwarder.OnUpdateFunction = [&calls] { ++calls; };
    EXPECT_EQ(calls, 0);
    (*_engine)->StepFrames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(FrameForwarderAndMarkerTests, TheBootMarkerIsKnownOnlyOnceCreatedAndOnlyForItsRun) {
    EXPECT_FALSE(RunFromMain::_pDidRunFromMain());
    EXPECT_FALSE(RunFromMain::_pDidRunFromMain());
    EXPECT_EQ(_log.Count(engine::LogType::Warning, NOT_FROM_MAIN), 2u);
    engine::GameObject::Create("Marker").AddComponent<RunFromMain>();
    EXPECT_TRUE(RunFromMain::_pDidRunFromMain());
    // A query that succeeds adds no warning, so the count stays at the 2 left by the failed ones.
    EXPECT_EQ(_log.Count(NOT_FROM_MAIN), 2u);

    // A marker remembered in state that outlives its engine would fail the check after this
    // reboot.
    _engine.reset();
    _engine.emplace();
    EXPECT_FALSE(RunFromMain::_pDidRunFromMain());
}
