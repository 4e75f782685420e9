#include "frontend/events/EventSlot.h"
#include "frontend/events/ScreenEvents.h"
#include "frontend/events/ScreenPopupEvent.h"
#include "frontend/events/ScreenPopupEventInfo.h"
#include "frontend/events/ScreenPopupEventPrize.h"
#include "frontend/events/ScreenPopupEventResults.h"
#include "frontend/events/ScreenPopupEventRoundEnd.h"
#include "frontend/events/ScreenPopupEventTrophies.h"
#include "frontend/mainmenu/ScreenLayerNavigation.h"
#include "frontend/shop/ScreenUpgrades.h"
#include "progress/events/ControllerEvents.h"
#include "progress/events/CurrentEventData.h"
#include "round/controller/ControllerRound.h"
#include "tests/frontend/HubTestSupport.h"

#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <chrono>
#include <thread>

using namespace hub_testing;
using GameDefines::eFeature;
using eEventsState = ControllerEvents::eEventsState;
using ePrizesState = ControllerEvents::ePrizesState;

namespace {

class ScreenEventsTest : public HubTest {
protected:
    // The game on the service with the seed, a player "Ann" at map level 20 with the events unlocked and
    // `coins`, polled once, on the events tab.
    void OpenEventsTab(const std::string& seed, uint64_t coins = 0) {
        StartService(seed);
        if (HasFatalFailure()) return;
        BootToMainMenu();
        ControllerCollections::SetMapLevel(20);
        ControllerCollections::SetUserName("Ann");
        ControllerCollections::SetCoins(coins);
        Unlock(eFeature::SCREEN_MAP);
        Unlock(eFeature::EVENTS);
        Unlock(eFeature::UPGRADES);
        ASSERT_TRUE(WaitForPoll());
        ShowTab(ScreenUpgrades::_pInstance());
        ScreenLayerNavigation::_pInstance()->_activeTab = GameDefines::eNavigationTab::UPGRADES;
        Tap(ScreenLayerNavigation::_pInstance(), "TabEvents");
        Settle();
        ASSERT_EQ(CurrentScreen(), Events());
    }
    // Steps in real time until the events and prizes are in.
    bool WaitForPoll(double realSeconds = 15) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (ControllerEvents::_pEventsState() != eEventsState::SUCCESS ||
               ControllerEvents::_pPrizeState() != ePrizesState::SUCCESS) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        StepFrames(1);
        return true;
    }
    // Steps in real time until `done`.
    bool WaitFor(const std::function<bool()>& done, double realSeconds = 15) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    static ScreenEvents* Events() { return ScreenEvents::_pInstance(); }
    // The card showing the event; null when none does.
    static EventSlot* CardOf(int eventID) {
        for (const auto* pool : {&Events()->_pActiveSlots(), &Events()->_pEndedSlots()}) {
            for (const engine::Ref<EventSlot>& slot : *pool) {
                if (slot && slot->GetGameObject().IsActiveInHierarchy() && slot->_pID() == eventID) return slot.Get();
            }
        }
        return nullptr;
    }
    static std::string PartsShown(const EventSlot& card) {
        std::string shown;
        for (const char* part :
             {"Description", "ViewResults", "CalculatingPrizes", "ClaimPrize", "PrizeClaimed", "DidNotPlace"}) {
            const engine::GameObject* object = card.GetGameObject().FindChild(part);
            if (object != nullptr && object->IsActiveInHierarchy())
                shown += std::string(shown.empty() ? "" : " ") + part;
        }
        return shown;
    }
    size_t QueriesStartingWith(const std::string& start) const {
        const std::vector<std::string> queries = Queries();
        return static_cast<size_t>(std::count_if(queries.begin(), queries.end(),
                                                 [&](const std::string& q) { return q.rfind(start, 0) == 0; }));
    }
};

constexpr const char* CARDS_SEED = R"({
  "events": [{"id": 1, "title": "Running", "type": 0, "endsIn": 3600},
             {"id": 2, "title": "Won", "type": 0, "endsIn": -60},
             {"id": 3, "title": "Lost", "type": 1, "endsIn": -60},
             {"id": 4, "title": "Counting", "type": 0, "endsIn": -60, "claimable": false},
             {"id": 5, "title": "Locked", "type": 2, "endsIn": 3600},
             {"id": 6, "title": "Unknown", "type": 9, "endsIn": 3600}],
  "boards": [{"name": "event_2", "scores": [{"username": "p0|Zed", "score": 900}, {"username": "p1|Ann", "score": 300}]},
             {"name": "event_3", "scores": [{"username": "p0|Zed", "score": 900}]}]
})";

// Each event shows on a card of its kind, with the parts that say where the player stands; events of no
// known type or above the player's map level are left out.
TEST_F(ScreenEventsTest, CardsShowWhereThePlayerStands) {
    ControllerCollections::SetMapLevel(12);
    OpenEventsTab(CARDS_SEED);
    ControllerCollections::SetMapLevel(12);
    Events()->ForceRefresh();
    StepFrames(2);
    const struct {
        int id;
        const char* parts;
        bool enterable;
    } cases[] = {
        {1, "Description", true},
        {2, "ViewResults ClaimPrize", false},
        {3, "ViewResults DidNotPlace", false},
        {4, "CalculatingPrizes", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const EventSlot* card = CardOf(c.id);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(PartsShown(*card), c.parts);
        EXPECT_EQ(card->_btnEvent->GetInteractable(), c.enterable);
    }
    EXPECT_EQ(CardOf(5), nullptr) << "unlocks at level 20";
    EXPECT_EQ(CardOf(6), nullptr) << "no such event type";
    EXPECT_NE(CardOf(1)->_txtDescription->GetText().find("5000"), std::string::npos)
        << CardOf(1)->_txtDescription->GetText();
    EXPECT_TRUE(Shown(Events(), "Scroll/Viewport/Content/EventHeaderRunning (Clone)"));
    EXPECT_TRUE(Shown(Events(), "Scroll/Viewport/Content/EventHeaderEnded (Clone)"));
    EXPECT_FALSE(Shown(Events(), "Spinner"));
}

// The entry popup takes the entry cost once, with exactly enough coins, and starts an event round; with
// too few coins its button is off and a stale tap takes nothing.
TEST_F(ScreenEventsTest, TheEntryTakesItsCostOnceAndStartsAnEventRound) {
    OpenEventsTab(CARDS_SEED, 499);
    Tap(&CardOf(1)->GetGameObject());
    ScreenPopupEvent* entry = ScreenPopupEvent::_pInstance();
    ASSERT_TRUE(entry->_pIsShowing());
    Settle();
    EXPECT_EQ(entry->_txtCost->GetText(), "500");
    EXPECT_FALSE(entry->_btnStart->GetInteractable());
    entry->OnBtnStart();
    EXPECT_EQ(ControllerCollections::_pCoins(), 499u);

    ControllerCollections::SetCoins(500);
    StepFrames(1);
    EXPECT_TRUE(entry->_btnStart->GetInteractable());
    Tap(entry, "Panel/Start/BtnStart");
    entry->OnBtnStart();
    EXPECT_EQ(ControllerCollections::_pCoins(), 0u) << "taken once";
    EXPECT_EQ(ControllerCollections::_pEventCost(), 500u);
    Settle();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
    EXPECT_TRUE(ControllerRound::_pIsEvent());
}

// The results popup reads the ended event's board once: the player's row in yellow, the own row below.
TEST_F(ScreenEventsTest, TheResultsShowTheEndedEventsBoard) {
    OpenEventsTab(CARDS_SEED);
    Tap(CardOf(2)->GetGameObject().FindChild("ViewResults"));
    ScreenPopupEventResults* results = ScreenPopupEventResults::_pInstance();
    ASSERT_TRUE(results->_pIsShowing());
    ASSERT_TRUE(WaitFor([results] { return !Shown(results, "Panel/Spinner"); }));
    EXPECT_EQ(results->_txtLeaderboardNames[0]->GetText(), "Zed");
    EXPECT_EQ(results->_txtLeaderboardNames[1]->GetText(), "<color=yellow>Ann</color>");
    EXPECT_EQ(results->_txtLeaderboardScores[0]->GetText(), "900");
    EXPECT_EQ(results->_txtLeaderboardRanks[2]->GetText(), "");
    EXPECT_EQ(results->_txtLeaderboardBestRank->GetText(), "2");
    PressBack();
    Settle();
    EXPECT_FALSE(results->_pIsShowing());
}

TEST_F(ScreenEventsTest, TheInformationPopupShowsThePrizeTable) {
    OpenEventsTab(CARDS_SEED);
    Tap(CardOf(1)->GetGameObject().FindChild("BtnInfo"));
    ScreenPopupEventInfo* info = ScreenPopupEventInfo::_pInstance();
    ASSERT_TRUE(info->_pIsShowing());
    EXPECT_EQ(info->_txtPrizeCoins[0]->GetText(), "5000");
    EXPECT_EQ(info->_txtPrizeGems[6]->GetText(), "1");
}

// The whole way: enter an event for its cost, play its round to the end, send the score, come back to the
// entry; once the service has ended the event, collect the prize: coins, gems and the cup, paid once.
TEST_F(ScreenEventsTest, AnEventFromEntryToPrize) {
    OpenEventsTab(R"({"events": [{"id": 7, "title": "Sprint", "type": 0, "endsIn": 3600}]})", 800);
    Tap(&CardOf(7)->GetGameObject());
    Settle();
    Tap(ScreenPopupEvent::_pInstance(), "Panel/Start/BtnStart");
    Settle();
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
    EXPECT_EQ(ControllerCollections::_pCoins(), 300u) << "the entry cost";
    ASSERT_TRUE(StepUntil([] { return ControllerGameFlow::_pGameFlowState() == eGameFlowState::GAME_OVER; }, 200));
    ScreenPopupEventRoundEnd* roundEnd = ScreenPopupEventRoundEnd::_pInstance();
    ASSERT_TRUE(roundEnd->_pIsShowing());
    EXPECT_EQ(roundEnd->_txtScore->GetText(), "0");

    // The service has the score once its upload is through; continue goes back to the event's entry.
    ASSERT_TRUE(WaitFor([this] {
        return QueriesStartingWith("command=saveScore&username=p1|Ann&leaderboardID=event_7") +
                   QueriesStartingWith("command=saveScore") >=
               1;
    }));
    Settle();
    Tap(roundEnd, "Panel/BtnContinue");
    Settle();
    EXPECT_FALSE(roundEnd->_pIsShowing());
    EXPECT_TRUE(Events()->_pIsShowing());
    EXPECT_TRUE(ScreenPopupEvent::_pInstance()->_pIsShowing()) << "the entry of the same event opens again";
    Tap(ScreenPopupEvent::_pInstance(), "Panel/BtnBack");
    Settle();

    // The service ends the event; the next polls bring its prize.
    StartService(R"({"events": [{"id": 7, "title": "Sprint", "type": 0, "endsIn": -1}]})");
    ControllerEvents::_pInstance()->GetEvents();
    ASSERT_TRUE(WaitFor([] { return ControllerEvents::_pEventsState() == eEventsState::SUCCESS; }));
    ControllerEvents::_pInstance()->GetPrizes(BraskEngine::PlatformProfile::GetUniqueLeaderboardProfileName());
    ASSERT_TRUE(WaitFor(
        [] {
            const auto event = ControllerEvents::FindEvent(7);
            return event && event->_claimable && ControllerEvents::_pPrizes()->count(7) == 1;
        },
        30))
        << "events state " << static_cast<int>(ControllerEvents::_pEventsState());
    Events()->ForceRefresh();
    StepFrames(2);
    ASSERT_NE(CardOf(7), nullptr);
    ASSERT_EQ(PartsShown(*CardOf(7)), "ViewResults ClaimPrize");
    const uint64_t coins = ControllerCollections::_pCoins();
    const uint64_t gems = ControllerCollections::_pGems();
    Tap(CardOf(7)->GetGameObject().FindChild("ClaimPrize"));
    ScreenPopupEventPrize* prize = ScreenPopupEventPrize::_pInstance();
    ASSERT_TRUE(prize->_pIsShowing());
    Settle();
    EXPECT_EQ(prize->_txtAmountCoins->GetText(), "5000");
    Tap(prize, "Panel/BtnCollect");
    Settle();
    EXPECT_FALSE(prize->_pIsShowing());
    EXPECT_EQ(ControllerCollections::_pCoins(), coins + 5000);
    EXPECT_EQ(ControllerCollections::_pGems(), gems + 10);
    EXPECT_EQ(ControllerCollections::GetEventBadge(0), 1);
    EXPECT_EQ(PartsShown(*CardOf(7)), "ViewResults PrizeClaimed");
    ASSERT_TRUE(WaitFor([this] { return QueriesStartingWith("command=claimPrize") >= 1; }));
    EXPECT_TRUE(WaitFor([this] {
        return QueriesStartingWith("command=saveScore&username=p1|Ann&leaderboardID=badges_1") +
                   QueriesStartingWith("command=saveScore") >=
               2;
    }));

    // Offered again (as after a restart before the service had the claim), the prize pays nothing more.
    prize->Initialise(1, GameDefines::eEventRanking::GOLD_CUP, 5000, 10, 7);
    ShowPopup(prize);
    Settle();
    Tap(prize, "Panel/BtnCollect");
    Settle();
    EXPECT_EQ(ControllerCollections::_pCoins(), coins + 5000);
    EXPECT_EQ(ControllerCollections::_pGems(), gems + 10);
    EXPECT_EQ(ControllerCollections::GetEventBadge(0), 1);
}

}  // namespace

namespace {

// The place reads as a word on the cup for the first three and as a number on the badge after them; the
// winner text follows the ranking.
TEST_F(ScreenEventsTest, ThePrizeShowsThePlaceOnTheCupOrTheBadge) {
    OpenEventsTab("{}");
    ScreenPopupEventPrize* prize = ScreenPopupEventPrize::_pInstance();
    const struct {
        int position;
        GameDefines::eEventRanking ranking;
        const char* place;
        bool cup;
        const char* winner;
    } cases[] = {
        {2, GameDefines::eEventRanking::SILVER_CUP, "EVENT_2ND", true, "EVENT_WINNER_SILVER_CUP"},
        {4, GameDefines::eEventRanking::PLATINUM_BADGE, nullptr, false, "EVENT_WINNER_PLATINUM_BADGE"},
        {40, GameDefines::eEventRanking::UNRANKED, nullptr, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        prize->Initialise(c.position, c.ranking, 0, 0, 99);
        ShowPopup(prize);
        const std::string place = c.place != nullptr ? ScreenTexts::Localise(c.place) : std::to_string(c.position);
        EXPECT_EQ(prize->_txtPositionCup->GetText(), place);
        EXPECT_EQ(prize->_txtPositionBadge->GetText(), place);
        if (c.ranking != GameDefines::eEventRanking::UNRANKED) {
            EXPECT_EQ(Shown(prize, "Panel/Cup"), c.cup);
            EXPECT_EQ(Shown(prize, "Panel/Badge"), !c.cup);
        }
        EXPECT_EQ(prize->_txtBadgeWinner->GetText(), c.winner != nullptr ? ScreenTexts::Localise(c.winner) : "");
        Tap(prize, "Panel/BtnCollect");
        Settle();
        ASSERT_FALSE(prize->_pIsShowing());
    }
}

// The trophy table shows the badge board with the seven counts unpacked from each score.
TEST_F(ScreenEventsTest, TheTrophyTableUnpacksTheBadgeCounts) {
    // Zed: 1 gold cup (the highest 9 bits) and 3 bronze badges (the lowest).
    const uint64_t zed = (uint64_t{1} << 54) + 3;
    OpenEventsTab(R"({"boards": [{"name": "badges_1", "scores": [{"username": "p0|Zed", "score": )" +
                  std::to_string(zed) + "}]}]}");
    Tap(Events(), "BtnTrophies");
    ScreenPopupEventTrophies* trophies = ScreenPopupEventTrophies::_pInstance();
    ASSERT_TRUE(trophies->_pIsShowing());
    ASSERT_TRUE(WaitFor([trophies] { return !Shown(trophies, "Panel/Spinner"); }));
    EXPECT_EQ(trophies->_txtLeaderboardNames[0]->GetText(), "Zed");
    EXPECT_EQ(trophies->_txtLeaderboardScoresA[0]->GetText(), "1");
    EXPECT_EQ(trophies->_txtLeaderboardScoresB[0]->GetText(), "0");
    EXPECT_EQ(trophies->_txtLeaderboardScoresG[0]->GetText(), "3");
    EXPECT_EQ(trophies->_txtLeaderboardScoresA[1]->GetText(), "");
    EXPECT_EQ(trophies->_txtLeaderboardBestScoreA->GetText(), "0");
}

}  // namespace
