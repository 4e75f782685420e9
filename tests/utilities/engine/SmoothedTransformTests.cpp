/*
 * Checks how a follower eases its position and rotation towards a target, first as plain
 * arithmetic and then inside a running engine. The static smoothing functions are called directly
 * with known numbers, including extreme angles. The fixture then sets up a target, a follower and
 * a reader that records where the follower stands in each frame. Each engine test configures the
 * follower from JSON, steps the engine by chosen times and compares positions. The reader's record
 * tells whether the move came before or after the per-frame pass.
 */
#include "tests/utilities/math/MathTestSupport.h"
#include "utilities/engine/SmoothedTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using BraskEngine::EUpdateType;
using BraskEngine::SmoothedTransform;
using ESmoothingType = SmoothedTransform::ESmoothingType;
using engine::Quaternion;
using engine::Vector3;
using math_helper_test::Near;

TEST(SmoothedTransformTests, LinearSmoothingByKind) {
    // A fixed fraction per update, whatever the time step.
    const float first = SmoothedTransform::SmoothLinear(0, 10, ESmoothingType::EXP, 0.5f, 99);
    // Continues from the first result with a very different time step, and still covers half of
    // what is left: 5 + (10 - 5) * 0.5 = 7.5.
    const float second = SmoothedTransform::SmoothLinear(first, 10, ESmoothingType::EXP, 0.5f, 0.001f);
    EXPECT_FLOAT_EQ(first, 5);
    EXPECT_FLOAT_EQ(second, 7.5f);
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothLinear(second, 10, ESmoothingType::EXP, 0.5f, 1), 8.75f);
    // The parameter is the share of the gap that is covered: 1 arrives at once and 0 never moves.
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothLinear(0, 10, ESmoothingType::EXP, 1, 0), 10);
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothLinear(0, 10, ESmoothingType::EXP, 0, 1), 0);
    // Here the parameter is a half-life and the time step counts. The gap left is 10 * 0.5^(time /
    // parameter), so one half-life gives 5 and two give 7.5.
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothLinear(0, 10, ESmoothingType::LAMBDA, 1, 1), 5);
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothLinear(0, 10, ESmoothingType::LAMBDA, 1, 2), 7.5f);
    // A half-life of zero or less goes straight to the target.
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothLinear(0, 10, ESmoothingType::LAMBDA, 0, 1), 10);
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothLinear(0, 10, ESmoothingType::LAMBDA, -1, 1), 10);
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothLinear(3, 10, ESmoothingType::NO_SMOOTH, 0.5f, 1), 10);
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothLinear(3, 10, ESmoothingType::IGNORE, 0.5f, 1), 3);
    // A kind outside the enum leaves the value as it is, like IGNORE.
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothLinear(3, 10, static_cast<ESmoothingType>(7), 0.5f, 1), 3);
}

// The current angle is first shifted by whole turns to lie within half a turn of the target, and
// then smoothed. For 10 -> 350 it becomes 370, and halfway to 350 is 360. The result is not
// wrapped again, and even IGNORE returns the shifted angle: 750 towards 0 gives 30.
TEST(SmoothedTransformTests, AnglesTurnTheShortWayRound) {
    struct Case {
        float current;
        float target;
        ESmoothingType type;
        float angle;
    };
    const Case cases[] = {
        {350, 10, ESmoothingType::NO_SMOOTH, 10},
        {350, 10, ESmoothingType::EXP, 0},    // through 360, not back through 180
        {10, 350, ESmoothingType::EXP, 360},  // may leave 0..360
        {90, 0, ESmoothingType::EXP, 45},
        {540, 0, ESmoothingType::IGNORE, 180},  // exactly half a turn stays +180
        {-540, 0, ESmoothingType::IGNORE, -180},
        {750, 0, ESmoothingType::IGNORE, 30},
        {-719, 0, ESmoothingType::IGNORE, 1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SmoothedTransform::SmoothAngular(c.current, c.target, c.type, 0.5f, 1), c.angle)
            << c.current << " -> " << c.target;
    }
}

TEST(SmoothedTransformTests, HugeAndInfiniteAnglesReturnAtOnce) {
    // Taking 360 off at a time would never end for these.
    const float reduced = SmoothedTransform::SmoothAngular(1e30f, 0, ESmoothingType::IGNORE, 0, 1);
    // Floats near 1e30 lie much further apart than 360, so subtracting one turn would leave the
    // value unchanged. Only the range of the result is checked, not a particular angle.
    EXPECT_LE(std::fabs(reduced), 180.0f);
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothAngular(1e30f, 0, ESmoothingType::NO_SMOOTH, 0, 1), 0);
    // Infinity has no remainder, so the result is NaN; a caller that passes an infinite angle gets
    // it back as NaN.
    EXPECT_TRUE(std::isnan(
        SmoothedTransform::SmoothAngular(std::numeric_limits<float>::infinity(), 0, ESmoothingType::IGNORE, 0, 1)));
}

// Reads the follower's x in its own per-frame step; made after the follower, so it runs after it.
class PositionReader final : public engine::Component {
    ENGINE_TYPE_INLINE(PositionReader, engine::Component, "PositionReader")
public:
    engine::Ref<engine::Transform> _watched;
    // One entry per frame, so comparing the whole vector also checks how many frames ran.
    std::vector<float> _seen;

protected:
    void OnFrame() override { _seen.push_back(_watched->GetPosition().x); }
};

// The order of creation matters: the reader is made after the follower, so in the per-frame pass
// it sees a follower that has already moved. The target differs from the follower's start on all
// three position axes and in its turn about y.
class FollowerTests : public ::testing::Test {
protected:
    FollowerTests() : _engine(Settings()) {
        _target = &engine::GameObject::Create("Target").GetTransform();
        _target->SetPosition({10, 4, -2});
        _target->SetRotation(Quaternion::Euler(0, 90, 0));
        _follower = engine::GameObject::Create("Follower").AddComponent<SmoothedTransform>();
        _follower->SetTarget(_target);
        _reader = engine::GameObject::Create("Reader").AddComponent<PositionReader>();
        _reader->_watched = &_follower->GetTransform();
    }

    // Static because it runs in the initialiser list, before the members are built. The fixed step
    // of 0.02 s is what the fixed-step test counts with.
    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.fixedDeltaTime = 0.02f;
        return settings;
    }

    // Reads the specs and the update kind as data would.
    void Configure(const char* json) {
        // Writes into the live component, so a test can configure it again halfway through. An
        // axis that no spec has named stays where it is.
        SmoothedTransform::StaticType().ReadFields(*_follower, nlohmann::json::parse(json), _noReferences);
    }

    Vector3 Position() const { return _follower->GetTransform().GetPosition(); }

    // Resolves each object reference to null. The JSON in these tests names no objects, and the
    // target is set in code.
    struct NoReferences final : engine::ReadContext {
        engine::GameObject* ResolveObject(const nlohmann::json&) override { return nullptr; }
    };

    engine::Engine _engine;
    engine::Transform* _target = nullptr;
    SmoothedTransform* _follower = nullptr;
    PositionReader* _reader = nullptr;
    NoReferences _noReferences;
};

TEST_F(FollowerTests, EachFrameEachAxisFollowsByItsOwnSpec) {
    Configure(R"({"_updateType": "UPDATE", "_smoothingSpecPosX": {"_type": "EXP", "_param": 0.5},
                  "_smoothingSpecPosY": {"_type": "NO_SMOOTH"}, "_smoothingSpecPosZ": {"_type": "IGNORE"},
                  "_smoothingSpecRotY": {"_type": "LAMBDA", "_param": 0.5}})");
    // From 0 towards (10, 4, -2), x covers half the gap, y jumps to 4 and z stays at 0.
    _engine.Step(0.5);
    EXPECT_TRUE(Near(Position(), {5, 4, 0}));
    EXPECT_NEAR(_follower->GetTransform().GetEulerAngles().y, 45.0f, 1e-3f);  // half the turn in one half-life
    _engine.Step(0.5);
    EXPECT_TRUE(Near(Position(), {7.5f, 4, 0}));
    EXPECT_NEAR(_follower->GetTransform().GetEulerAngles().y, 67.5f, 1e-3f);
    EXPECT_EQ(_reader->_seen, (std::vector<float>{5, 7.5f}));  // moved in the per-frame pass, before the reader
}

TEST_F(FollowerTests, TheLateKindMovesAfterEveryPerFrameStep) {
    Configure(R"({"_updateType": "LATE_UPDATE", "_smoothingSpecPosX": {"_type": "LAMBDA", "_param": 0.5}})");
    // The follower ends the two frames at 5 and 7.5, while the reader records 0 and 5, one move
    // behind.
    _engine.Step(0.5);
    _engine.Step(0.5);
    EXPECT_TRUE(Near(Position(), {7.5f, 0, 0}));
    EXPECT_EQ(_reader->_seen, (std::vector<float>{0, 5}));  // the reader saw each frame's position before the move
}

TEST_F(FollowerTests, TheFixedKindMovesInTheFixedStepsWithTheFixedStepTime) {
    Configure(R"({"_updateType": "FIXED_UPDATE", "_smoothingSpecPosX": {"_type": "LAMBDA", "_param": 0.02}})");
    // The times add up across frames: 0.015 is short of a step, 0.030 makes one and leaves 0.010,
    // and 0.040 more makes two. Smoothing with the frame time of 0.015 would give about 4.05
    // instead of 5.
    _engine.Step(0.015);
    EXPECT_TRUE(Near(Position(), {0, 0, 0}));  // no fixed step yet
    _engine.Step(0.015);
    EXPECT_TRUE(Near(Position(), {5, 0, 0}));  // one step of 0.02 s: one half-life
    _engine.Step(0.04);                        // two more steps in one frame
    EXPECT_TRUE(Near(Position(), {8.75f, 0, 0}, 1e-4f));
}

TEST_F(FollowerTests, ManualIgnoredAndTargetlessFollowersStayWhereTheyAre) {
    // NO_SMOOTH would jump to the target on the first update, so staying at the origin shows that
    // MANUAL runs none.
    Configure(R"({"_updateType": "MANUAL", "_smoothingSpecPosX": {"_type": "NO_SMOOTH"},
                  "_smoothingSpecRotY": {"_type": "NO_SMOOTH"}})");
    _engine.StepFrames(3);
    EXPECT_TRUE(Near(Position(), {0, 0, 0}));

    Configure(R"({"_updateType": "UPDATE", "_smoothingSpecPosX": {"_type": "IGNORE"},
                  "_smoothingSpecRotY": {"_type": "IGNORE"}})");
    // A pose away from both the origin and the target, so a reset or a move would show.
    _follower->GetTransform().SetPosition({1, 2, 3});
    _follower->GetTransform().SetRotation(Quaternion::Euler(10, 20, 30));
    _engine.StepFrames(3);
    EXPECT_TRUE(Near(Position(), {1, 2, 3}));
    EXPECT_TRUE(math_helper_test::SameRotation(_follower->GetTransform().GetRotation(), Quaternion::Euler(10, 20, 30)));

    // With x now set to jump, the missing target is what holds the follower still.
    Configure(R"({"_smoothingSpecPosX": {"_type": "NO_SMOOTH"}})");
    _follower->SetTarget(nullptr);
    _engine.StepFrames(2);
    EXPECT_TRUE(Near(Position(), {1, 2, 3}));
    engine::Transform& other = engine::GameObject::Create("Other").GetTransform();
    other.SetPosition({-6, 0, 0});
    _follower->SetTarget(&other);
    _engine.Step();
    // Only x jumps to the new target; y and z keep 2 and 3 although the target has 0 there.
    EXPECT_TRUE(Near(Position(), {-6, 2, 3}));
    engine::Destroy(&other.GetGameObject());
    _engine.StepFrames(2);  // a destroyed target is none
    EXPECT_TRUE(Near(Position(), {-6, 2, 3}));
}

}  // namespace
