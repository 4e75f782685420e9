/*
 * Plays one scored level round twice under a real ControllerGameFlow, once to a completed level
 * and once to a lost one. The fixture replaces the flow object and records the round's analytics
 * as text lines in the order they arrive. The test then sets the flow's states in sequence and
 * reads the results from ControllerRound's static properties. The level settings have to be in
 * GameFlowRound before the flow enters GAME_ROUND, because entering that state starts the round.
 */
#include "tests/round/RoundTestSupport.h"

#include "round/flow/GameFlowRound.h"

#include "utilities/json/JsonExtensions.h"

#include "engine/core/Objects.h"

#include <string>
#include <vector>

using GameDefines::eHandType;
using GameDefines::eLevelObjective;
using eGameFlowState = ControllerGameFlow::eGameFlowState;

namespace {

// The real game flow in place of the test's stand-in, over the real round controller: the flow starts the
// round through the controller's own operations and ends it as the play screen's end tests ask.
class RoundFlowTests : public RoundTests {
protected:
    RoundFlowTests() {
        // The inherited flow pointer is dead after this, so tests in this fixture drive the game
        // through realFlow.
        engine::DestroyImmediate(&flow->GetGameObject());
        realFlow = engine::GameObject::Create("GameFlow").AddComponent<ControllerGameFlow>();
        // The callbacks are matched by position, and the empty second one records nothing.
        RoundAnalytics::Install({[this](int level) { analytics.push_back("level_start " + std::to_string(level)); },
                                 {},
                                 [this](int level, eLevelObjective objective) {
                                     analytics.push_back("objectiveComplete " + std::to_string(level) + " " +
                                                         std::string(engine::EnumName(objective)));
                                 },
                                 [this](int level, bool passed) {
                                     analytics.push_back("OnLevelEnd " + std::to_string(level) +
                                                         (passed ? " passed" : " failed"));
                                 }});
    }

    // What the level-info popup sets before the flow enters the round: level 1, a score of 100 to reach.
    void EnterLevelRound() {
        Level::LevelObjective score;
        score.Configure("test", BraskEngine::Extensions::LoadJson(R"({"Type": "SCORE", "Count": 100})"));
        GameFlowRound::_pLevel(1);
        GameFlowRound::_pObjectives(std::vector<Level::LevelObjective>{score});
        GameFlowRound::_pUseObjectives(true);
        GameFlowRound::_pIsEvent(false);
        realFlow->SetGameFlowState(eGameFlowState::GAME_ROUND);
        _engine.Step();
    }

    ControllerGameFlow* realFlow = nullptr;
};

}  // namespace

TEST_F(RoundFlowTests, TheRealFlowTakesTheRealRoundToItsEndsAndWhatTheLastFrameMetCounts) {
    struct Case {
        const char* name;
        bool frameAfterTheClaim;  // the objective is met in a frame of its own, else in the frame the round ends
        eGameFlowState sequence;
        eGameFlowState end;
        const char* levelEnd;
    };
    // The second case reuses the same flow and round, entering GAME_ROUND again from the first
    // case's LEVEL_COMPLETE.
    const Case cases[] = {
        {"completed", true, eGameFlowState::PRE_LEVEL_COMPLETE, eGameFlowState::LEVEL_COMPLETE, "OnLevelEnd 1 passed"},
        {"lost in the claim's frame", false, eGameFlowState::PRE_GAME_OVER, eGameFlowState::GAME_OVER,
         "OnLevelEnd 1 failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics.clear();
        EnterLevelRound();
        ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
        EXPECT_EQ(analytics, std::vector<std::string>{"level_start 1"}) << "started by the flow";
        EXPECT_EQ(ControllerRound::_pObjectivesProgress()->at(0), 0u);

        // 250 points against a target of 100: the progress read below is capped at 100.
        round->HandPlayed(250, static_cast<int>(eHandType::PAIR), -1, {}, 0);
        if (c.frameAfterTheClaim) {
            _engine.Step();
            ASSERT_TRUE(round->LevelObjectivesComplete());
        }
        // In the second case no frame has run since the claim, so the state change itself has to
        // bring the objectives up to date before the round closes.
        realFlow->SetGameFlowState(c.sequence);
        EXPECT_EQ(ControllerRound::_pObjectivesProgress()->at(0), 100u);
        EXPECT_TRUE(ControllerRound::_pObjectivesComplete()->at(0));
        EXPECT_EQ(ControllerRound::_pObjectivesProgressString()->at(0),
                  "100<#00FFFFFF></color> / 100<#00FFFFFF></color>");
        _engine.Step();
        EXPECT_EQ(ControllerRound::_pObjectivesProgress()->at(0), 100u) << "nothing runs after the round";

        realFlow->SetGameFlowState(c.end);
        EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), c.end);
        // The objective is reported once, ahead of the level's end, and it is reported for the
        // lost round too.
        EXPECT_EQ(analytics, (std::vector<std::string>{"level_start 1", "objectiveComplete 1 SCORE", c.levelEnd}));
    }
}
