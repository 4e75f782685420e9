#include "tests/round/RoundTestSupport.h"

#include "round/analytics/RoundAnalyticsReceivers.h"

#include "online/analytics/AnalyticsFacade.h"
#include "online/analytics/IAnalyticsSystem.h"

#include <string>
#include <vector>

using GameDefines::eHandType;
using eGameFlowState = ControllerGameFlow::eGameFlowState;

namespace {

// Plays rounds through the controller's own operations, as the play screen runs them: the game flow
// starts the round, the belt deals from the deck (a new pass draws its specials and face-down cards), the
// player drops each dealt card into a slot and claims every hand there is. A card the player can no longer
// drag (no moves left) rides into the saw. The screen's end tests ask the game flow for the round's end.
class RoundPlayTests : public RoundTests {
protected:
    // One frame of the play screen's end tests; answers the state asked for, if any.
    std::optional<eGameFlowState> EndTest(bool cardReachedSaw) {
        if (ControllerRound::_pUseObjectives() && round->LevelObjectivesComplete()) {
            flow->SetGameFlowState(eGameFlowState::PRE_LEVEL_COMPLETE);
            return eGameFlowState::PRE_LEVEL_COMPLETE;
        }
        if (cardReachedSaw) {
            flow->SetGameFlowState(eGameFlowState::PRE_GAME_OVER);
            return eGameFlowState::PRE_GAME_OVER;
        }
        return std::nullopt;
    }

    // Plays until the round ends; `claim` tells whether the player claims hands.
    eGameFlowState Play(bool claim) {
        round->RoundStartCardInitialisation();
        round->StartFtue();
        screen->SetIntro(false, true);
        int dealIndex = 0;
        for (int frame = 0; frame < 2000; ++frame) {
            _engine.Step();
            const bool canDrag = !ControllerRound::_pHasMovesLimit() || ControllerRound::_pMovesRemaining() > 0;
            if (std::optional<eGameFlowState> end = EndTest(!canDrag)) return *end;
            std::shared_ptr<Card> dealt = deck->DealCard(dealIndex);
            if (dealIndex == 0) {
                round->InitCardTypeIndices();
                round->InitBlindIndices();
            }
            if (!dealt) continue;
            TestDisplayCard& card = MakeCard("2C");
            card._card = dealt;
            HandHolder& slot = *screen->slots[static_cast<size_t>(frame) % screen->slots.size()];
            // A full slot that the player does not claim is cleared, as a nuke would.
            for (int i = 0; i < HandHolder::MAX_CARDS && slot.CardCount() >= HandHolder::MAX_CARDS; ++i) {
                slot.GameOverDestroy();
            }
            Drop(slot, card);
            if (claim && slot._pHandType() != eHandType::NO_HAND && slot._pHandType() != eHandType::INVALID) {
                Tap(slot);
            }
        }
        return eGameFlowState::INVALID;
    }
};

// The analytics event target of a played round: it records each event with its parameters.
class RecordedAnalytics final : public engine::Component, public BraskEngine::Analytics::IAnalyticsSystem {
    ENGINE_TYPE_INLINE(RecordedAnalytics, engine::Component, "RecordedAnalytics")
public:
    std::vector<std::pair<std::string, BraskEngine::Analytics::AnalyticsDictionary>> events;

    std::string_view _pSystemID() const override { return "Recorded"; }
    BraskEngine::Analytics::EGlobalDataHandling _pGlobalDataHandling() const override {
        return BraskEngine::Analytics::EGlobalDataHandling::NONE;
    }
    bool Initialise(DOnComplete /*onComplete*/) override { return false; }
    void SetGlobalData(const std::string& /*key*/, const BraskEngine::Analytics::AnalyticsValue& /*value*/) override {}
    void SetAllGlobalData(const BraskEngine::Analytics::AnalyticsDictionary& /*globalData*/) override {}
    bool CustomEvent(const std::string& eventId, const BraskEngine::Analytics::AnalyticsDictionary& data) override {
        events.emplace_back(eventId, data);
        return true;
    }
    static void Describe(engine::TypeBuilder<RecordedAnalytics>& /*type*/) {}
};

}  // namespace

namespace {

// The analytics facade with its recorder as the event target, started, and the game's catalogue in place
// of the fixture's recorder of the round's events.
RecordedAnalytics* StartRecordedAnalytics() {
    engine::GameObject& root = engine::GameObject::Create("Analytics");
    auto* facade = root.AddComponent<BraskEngine::Analytics::AnalyticsFacade>();
    auto* recorded = root.AddComponent<RecordedAnalytics>();
    facade->_mainEventSystems = {&root};
    facade->OnStartInitialising();
    RoundAnalyticsReceivers::Install();
    return recorded;
}

}  // namespace

TEST_F(RoundPlayTests, APlayedLevelOneRaisesItsAnalyticsEventsInOrder) {
    using BraskEngine::Analytics::AnalyticsDictionary;
    RecordedAnalytics* recorded = StartRecordedAnalytics();

    StartLevel(1);
    for (int i = 0; i < ControllerRound::_pNumberOfHands(); ++i) AddSlot(i);
    ASSERT_EQ(Play(true), eGameFlowState::PRE_LEVEL_COMPLETE);
    RoundAnalytics::OnLevelEnd(ControllerRound::_pLevel(), true);  // the game flow, entering LEVEL_COMPLETE

    std::vector<std::string> names;
    for (const auto& [name, data] : recorded->events) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"level_start", "objectiveComplete", "level_end"}));
    ASSERT_EQ(recorded->events.size(), 3u);
    EXPECT_TRUE(recorded->events[0].second ==
                (AnalyticsDictionary{{"playerLevel", 1}, {"levelID", 1}, {"isTutorial", true}}));
    EXPECT_TRUE(recorded->events[1].second ==
                (AnalyticsDictionary{{"levelID", 1}, {"objectiveName", std::string("COLLECT_HANDS")}}));
    EXPECT_TRUE(recorded->events[2].second ==
                (AnalyticsDictionary{{"playerLevel", 1},
                                     {"levelID", 1},
                                     {"isTutorial", true},
                                     {"levelTime", ControllerRound::_pGameTimeElapsed()},
                                     {"levelScore", static_cast<int32_t>(ControllerRound::_pScore())},
                                     {"levelStatus", std::string("PASSED")}}));
    EXPECT_GT(ControllerRound::_pGameTimeElapsed(), 0.0f);
}

TEST_F(RoundPlayTests, AnEventRoundStartSendsTheEventsIdAsANumber) {
    engine::LogCapture log;
    RecordedAnalytics* recorded = StartRecordedAnalytics();
    selectedEvent = SelectedEvent::Selection{0, "17"};
    StartEvent();
    selectedEvent = SelectedEvent::Selection{0, "x17"};
    StartEvent();
    ASSERT_EQ(recorded->events.size(), 1u);
    EXPECT_EQ(recorded->events[0].first, "EventRoundStart");
    EXPECT_TRUE(recorded->events[0].second == (BraskEngine::Analytics::AnalyticsDictionary{{"Event", 17}}));
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[ProjectAnalyticsFacade] OnEventRoundStart: The event id is not a number (3 characters)"),
              1u);
}

TEST_F(RoundPlayTests, LevelOneIsWonByDropsAndClaims) {
    StartLevel(1);
    for (int i = 0; i < ControllerRound::_pNumberOfHands(); ++i) AddSlot(i);
    EXPECT_EQ(Play(true), eGameFlowState::PRE_LEVEL_COMPLETE);
    EXPECT_TRUE(round->LevelObjectivesComplete());
    EXPECT_GE(ControllerRound::_pScore(), 1);
    EXPECT_EQ(tutorial, std::vector<std::string>{"1 START_LEVEL"});
    EXPECT_EQ(analytics.front(), "level_start 1");
    EXPECT_EQ(analytics.back(), "objectiveComplete 1 COLLECT_HANDS");
    round->EndRoundUpdateCollections(true);
    ASSERT_EQ(highScores.size(), 1u);
    EXPECT_EQ(highScores[0].score, static_cast<uint64_t>(ControllerRound::_pScore()));
}

TEST_F(RoundPlayTests, ARoundIsLostByItsMoveLimit) {
    StartLevel(12);
    ASSERT_TRUE(ControllerRound::_pHasMovesLimit());
    const int limit = ControllerRound::_pMovesRemaining();
    for (int i = 0; i < ControllerRound::_pNumberOfHands(); ++i) AddSlot(i);
    EXPECT_EQ(Play(false), eGameFlowState::PRE_GAME_OVER);
    EXPECT_EQ(ControllerRound::_pMovesRemaining(), 0);
    EXPECT_FALSE(round->LevelObjectivesComplete());
    EXPECT_EQ((*ControllerRound::_pObjectivesProgress()).size(), GameData::GetLevel(12)->_pObjectives().size());
    EXPECT_GT(limit, 0);
}
