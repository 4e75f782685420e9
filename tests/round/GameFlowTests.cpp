/*
 * Checks which state the game flow ends in, which screens are then up and which calls it made, in
 * order. Two tables, one of transitions and one of player-detail cases, feed parameterised tests,
 * while single tests cover longer sequences such as a profile change, start-up and a duplicate
 * controller. A typical test forces a starting state through the fixture, steps the flow with
 * SetGameFlowState, then compares the state, Showing() and the drained trace. Draining or clearing
 * the trace between steps limits each comparison to what happened since.
 */
#include "tests/round/GameFlowTestSupport.h"

#include "round/data/GameData.h"
#include "round/flow/ControllerGameFlow.h"

#include "framework/services/PlatformProfile.h"
#include "framework/sound/SoundFacade.h"
#include "framework/startup/SplashScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using BraskEngine::InitialisationState;
using BraskEngine::PlatformProfile;
using eGameFlowState = ControllerGameFlow::eGameFlowState;
using Trace = std::vector<std::string>;

namespace {

// What a new round asks of the round controller, around the play screen's show.
// The play screen shows with its currency-bar layer.
const Trace NEW_ROUND = {"StartRound", "show ScreenLayerStats", "StartFtue (play screen shown)",
                         "RoundStartCardInitialisation (play screen shown)"};
// The player's details going out on the first visit of the map in a run (badge score 513).
const Trace PLAYER_DETAILS = {"UploadScore badges_1 P7|Ann 513", "UpdateUser P7|Ann"};

// Lets a table row mix its own entries with the shared NEW_ROUND and PLAYER_DETAILS. Those two
// have to stay defined above the tables: objects at namespace scope in one file are initialised
// from top to bottom, and the rows copy them while being built.
Trace Concat(std::initializer_list<Trace> parts) {
    Trace all;
    for (const Trace& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One row of the table: the state forced without its entry, the state requested, and everything
// expected afterwards. The name becomes part of the test's name, so it must be unique in the table
// and contain only letters and digits.
struct Transition {
    const char* name;
    eGameFlowState from;
    eGameFlowState to;
    // What the test sets up beyond the state (the stand-ins' answers).
    std::function<void(GameFlowTests&)> arrange;
    // Differs from the requested state when an entry moves straight on: INITIALISE ends in
    // MAIN_MENU, and LEVEL_SELECT with a locked map ends in GAME_ROUND.
    eGameFlowState reached;
    // In registration order, which need not be the order in which the screens were shown.
    std::vector<std::string> showing;
    // The whole trace, compared entry by entry, so an extra, missing or reordered call fails the
    // row. The fixture's two level numbers differ on purpose of telling them apart: 12 in an entry
    // comes from mapLevel, 7 from roundLevel.
    Trace trace;
};

// The set-up lambdas receive a GameFlowTests reference and cast it down to this class to reach the
// protected members. The cast is unchecked and holds because this table is only run by tests of
// this fixture.
class GameFlowTransitionTests : public GameFlowTests, public ::testing::WithParamInterface<Transition> {
public:
    // The fixture's members for the table's set-up steps.
    void LockMap() { mapUnlocked = false; }
    // Writes the field directly, since the setter would add a navigation tab entry to the trace.
    void OpenEventsTab() { _navigation->activeTab = GameDefines::eNavigationTab::EVENTS; }
};

// The starting state is forced, so none of its screens are up: resuming from PAUSE expects no
// screens and no calls. Only the steps from MAIN_MENU to LEVEL_SELECT expect the permissions call
// and the player's details; the same target from GAME_OVER or PAUSE does not. With the map locked,
// LEVEL_SELECT carries on into a round: objectives are switched on, level 12 and its objectives
// are set, and then the NEW_ROUND entries follow.
const Transition TRANSITIONS[] = {
    {"InitialiseShowsTheMainMenu",
     eGameFlowState::INITIAL_LOADING,
     eGameFlowState::INITIALISE,
     nullptr,
     eGameFlowState::MAIN_MENU,
     {"ScreenMainMenu"},
     {"EndCurrent true", "show ScreenMainMenu", "map Initialise"}},
    {"QuitToTheMainMenu",
     eGameFlowState::PAUSE,
     eGameFlowState::MAIN_MENU,
     nullptr,
     eGameFlowState::MAIN_MENU,
     {"ScreenMainMenu"},
     {"EndCurrent true", "show ScreenMainMenu", "map Initialise"}},
    {"MainMenuToTheMap",
     eGameFlowState::MAIN_MENU,
     eGameFlowState::LEVEL_SELECT,
     nullptr,
     eGameFlowState::LEVEL_SELECT,
     {"ScreenMap"},
     Concat({{"CalculatePermissionsForMapLevel", "map TryCollectDailyBonus true"},
             PLAYER_DETAILS,
             {"stats AnimIn", "EndCurrent true", "navigation tab HOME", "show ScreenMap",
              "CheckActivate 12 MAP_SCREEN"}})},
    {"MainMenuToTheEventsTab",
     eGameFlowState::MAIN_MENU,
     eGameFlowState::LEVEL_SELECT,
     [](GameFlowTests& t) { static_cast<GameFlowTransitionTests&>(t).OpenEventsTab(); },
     eGameFlowState::LEVEL_SELECT,
     {"ScreenEvents"},
     Concat({{"CalculatePermissionsForMapLevel", "map TryCollectDailyBonus true"},
             PLAYER_DETAILS,
             {"stats AnimIn", "EndCurrent true", "show ScreenEvents"}})},
    {"ContinueFromALostLevelToTheMap",
     eGameFlowState::GAME_OVER,
     eGameFlowState::LEVEL_SELECT,
     nullptr,
     eGameFlowState::LEVEL_SELECT,
     {"ScreenMap"},
     {"stats AnimIn", "EndCurrent true", "navigation tab HOME", "show ScreenMap", "CheckActivate 12 MAP_SCREEN"}},
    {"ContinueFromAnEventRoundToTheEventsTab",
     eGameFlowState::GAME_OVER,
     eGameFlowState::LEVEL_SELECT,
     [](GameFlowTests& t) { static_cast<GameFlowTransitionTests&>(t).OpenEventsTab(); },
     eGameFlowState::LEVEL_SELECT,
     {"ScreenEvents"},
     {"stats AnimIn", "EndCurrent true", "show ScreenEvents"}},
    {"LockedMapGoesStraightIntoTheMapLevel",
     eGameFlowState::MAIN_MENU,
     eGameFlowState::LEVEL_SELECT,
     [](GameFlowTests& t) { static_cast<GameFlowTransitionTests&>(t).LockMap(); },
     eGameFlowState::GAME_ROUND,
     {"ScreenLayerStats", "ScreenGame"},
     Concat({{"CalculatePermissionsForMapLevel", "map TryCollectDailyBonus true"},
             PLAYER_DETAILS,
             {"EndCurrent true", "stats AnimStartOut", "use objectives true", "level 12", "objectives of level 12"},
             NEW_ROUND})},
    {"QuitFromAPauseWithTheMapLockedStartsTheMapLevelAfresh",
     eGameFlowState::PAUSE,
     eGameFlowState::LEVEL_SELECT,
     [](GameFlowTests& t) { static_cast<GameFlowTransitionTests&>(t).LockMap(); },
     eGameFlowState::GAME_ROUND,
     {"ScreenLayerStats", "ScreenGame"},
     Concat({{"EndCurrent true", "stats AnimStartOut", "use objectives true", "level 12", "objectives of level 12"},
             NEW_ROUND})},
    {"BoostsShowTheirPopupAndTheTutorialStep",
     eGameFlowState::LEVEL_SELECT,
     eGameFlowState::BOOSTS,
     nullptr,
     eGameFlowState::BOOSTS,
     {"ScreenPopupBoosts"},
     {"show ScreenPopupBoosts", "CheckActivate 12 BOOST_MENU"}},
    {"StartFromTheMap",
     eGameFlowState::LEVEL_SELECT,
     eGameFlowState::GAME_ROUND,
     nullptr,
     eGameFlowState::GAME_ROUND,
     {"ScreenLayerStats", "ScreenGame"},
     NEW_ROUND},
    {"StartFromTheBoostsPopup",
     eGameFlowState::BOOSTS,
     eGameFlowState::GAME_ROUND,
     nullptr,
     eGameFlowState::GAME_ROUND,
     {"ScreenLayerStats", "ScreenGame"},
     NEW_ROUND},
    {"ResumeFromThePauseKeepsTheRound",
     eGameFlowState::PAUSE,
     eGameFlowState::GAME_ROUND,
     nullptr,
     eGameFlowState::GAME_ROUND,
     {},
     {}},
    {"ResumeFromTheObjectivePopupKeepsTheRound",
     eGameFlowState::PAUSE_OBJECTIVE,
     eGameFlowState::GAME_ROUND,
     nullptr,
     eGameFlowState::GAME_ROUND,
     {},
     {}},
    {"ReplayAfterALostLevelStartsANewRound",
     eGameFlowState::GAME_OVER,
     eGameFlowState::GAME_ROUND,
     nullptr,
     eGameFlowState::GAME_ROUND,
     {"ScreenLayerStats", "ScreenGame"},
     NEW_ROUND},
    {"ReplayAfterACompletedLevelStartsANewRound",
     eGameFlowState::LEVEL_COMPLETE,
     eGameFlowState::GAME_ROUND,
     nullptr,
     eGameFlowState::GAME_ROUND,
     {"ScreenLayerStats", "ScreenGame"},
     NEW_ROUND},
    {"PauseShowsThePausePopup",
     eGameFlowState::GAME_ROUND,
     eGameFlowState::PAUSE,
     nullptr,
     eGameFlowState::PAUSE,
     {"ScreenPopupPause"},
     {"LeaveGameRound", "show ScreenPopupPause"}},
    {"TheObjectivePopupHoldsTheRound",
     eGameFlowState::GAME_ROUND,
     eGameFlowState::PAUSE_OBJECTIVE,
     nullptr,
     eGameFlowState::PAUSE_OBJECTIVE,
     {},
     {"LeaveGameRound"}},
    {"AFailedRoundRunsItsSequenceFirst",
     eGameFlowState::GAME_ROUND,
     eGameFlowState::PRE_GAME_OVER,
     nullptr,
     eGameFlowState::PRE_GAME_OVER,
     {},
     {"LeaveGameRound"}},
    {"ALostLevelShowsTheLevelEndAndReportsIt",
     eGameFlowState::PRE_GAME_OVER,
     eGameFlowState::GAME_OVER,
     nullptr,
     eGameFlowState::GAME_OVER,
     {"ScreenPopupLevelEnd"},
     {"show ScreenPopupLevelEnd", "OnLevelEnd 7 failed"}},
    {"AnEndedEventRoundShowsItsRoundEnd",
     eGameFlowState::PRE_GAME_OVER,
     eGameFlowState::GAME_OVER,
     [](GameFlowTests&) { ControllerRound::_pIsEvent(true); },
     eGameFlowState::GAME_OVER,
     {"ScreenPopupEventRoundEnd"},
     {"show ScreenPopupEventRoundEnd"}},
    {"ACompletedRoundRunsItsSequenceFirst",
     eGameFlowState::GAME_ROUND,
     eGameFlowState::PRE_LEVEL_COMPLETE,
     nullptr,
     eGameFlowState::PRE_LEVEL_COMPLETE,
     {},
     {"LeaveGameRound"}},
    {"ACompletedLevelShowsTheLevelEndReportsItAndChecksTheTutorial",
     eGameFlowState::PRE_LEVEL_COMPLETE,
     eGameFlowState::LEVEL_COMPLETE,
     nullptr,
     eGameFlowState::LEVEL_COMPLETE,
     {"ScreenPopupLevelEnd"},
     {"show ScreenPopupLevelEnd", "OnLevelEnd 7 passed", "CheckActivate 7 LEVEL_COMPLETE"}},
};

// Runs once for each row of TRANSITIONS.
TEST_P(GameFlowTransitionTests, EntersTheStateWithItsEntryAction) {
    const Transition& transition = GetParam();
    FlowUnderTest& flow = FlowIn(transition.from);
    // The flag is set without an instance, so its value could come from an earlier test. It is
    // reset before the row's set-up because the event row turns it on there.
    ControllerRound::_pIsEvent(false);
    if (transition.arrange) transition.arrange(*this);

    flow.SetGameFlowState(transition.to);

    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), transition.reached);
    EXPECT_EQ(Showing(), transition.showing);
    EXPECT_EQ(TakeFlowTrace(), transition.trace);
    // A screen the flow cannot find is logged as an error and does not stop the step, so the log
    // has to be checked as well.
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error) + _log.CountOfType(engine::LogType::Exception), 0u);
}

// Uses the row's name in place of an index, so a failure names the transition that broke.
INSTANTIATE_TEST_SUITE_P(Table, GameFlowTransitionTests, ::testing::ValuesIn(TRANSITIONS),
                         [](const ::testing::TestParamInfo<Transition>& param) { return param.param.name; });

TEST_F(GameFlowTests, ALockedMapPreparesALevelRoundOfTheMapLevel) {
    FlowIn(eGameFlowState::MAIN_MENU);
    mapUnlocked = false;
    // Starts from the opposite value, so the check below proves that the flow cleared the flag and
    // did not just find it false.
    ControllerRound::_pIsEvent(true);
    _flow->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    EXPECT_FALSE(ControllerRound::_pIsEvent()) << "a level round, not an event round";
    // The fixture starts with roundLevel 7, so 12 can only have come from the flow passing on
    // mapLevel.
    EXPECT_EQ(roundLevel, 12);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"ScreenLayerStats", "ScreenGame"})) << "the map is never shown";
}

TEST_F(GameFlowTests, WithoutTheTabBarTheMapStepStopsAfterTheCurrencyBar) {
    // Destruction takes effect in a frame, so the step after this one is needed before the flow
    // looks for the layer.
    engine::Destroy(&_navigation->GetGameObject());
    _engine->Step();
    FlowIn(eGameFlowState::GAME_OVER).SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    // With the layer present the same step records five entries, from stats AnimIn to
    // CheckActivate. Here only the first is left: the tutorial is not ended and no screen is
    // shown.
    EXPECT_EQ(TakeFlowTrace(), Trace{"stats AnimIn"});
    EXPECT_TRUE(Showing().empty());
    // The state has changed even though its entry stopped early.
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::LEVEL_SELECT);
}

TEST_F(GameFlowTests, AScreenThatIsNotRegisteredIsLoggedAndNotShown) {
    // Removes a single popup and leaves the rest of the facade working, so the one error expected
    // below belongs to this screen.
    engine::Destroy(&_facade->FindScreen("ScreenPopupPause")->GetGameObject());
    _engine->Step();
    FlowIn(eGameFlowState::GAME_ROUND).SetGameFlowState(eGameFlowState::PAUSE);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "ControllerGameFlow - No screen registered as ScreenPopupPause"), 1u);
    // A missing screen does not hold the flow back: the state is PAUSE with no popup to show for
    // it.
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PAUSE);
}

// The player's details go to the leaderboards once per run, on a step from the main menu to the level
// selection, and only with a profile logged in, the platform enabled, leaderboards in the design data and a
// user name.
struct DetailsCase {
    // One row of the details table. The set-up runs in MAIN_MENU, just before the step that may
    // send.
    const char* name;
    std::function<void(GameFlowTests&)> arrange;
    // Holds just the leaderboard entries, because the comparison filters out the rest of the
    // trace.
    Trace sent;
    // The expected value of the flow's pending flag after the step. True means nothing went out
    // and a later step from the main menu can try again.
    bool stillToSend;
};

class GameFlowDetailsTests : public GameFlowTests, public ::testing::WithParamInterface<DetailsCase> {
public:
    void SetUserName(std::string name) { userName = std::move(name); }
    void SetBadgeScore(uint64_t score) { badgeScore = score; }
    void SetLoggedIn(bool value) { loggedIn = value; }
    void SetPlatformEnabled(bool value) { platformEnabled = value; }
};

// Keeps the leaderboard entries in their order, so these tests don't depend on the screen,
// tutorial and animation calls made in the same step.
Trace SentDetails(const Trace& trace) {
    Trace sent;
    for (const std::string& entry : trace) {
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test: "UpdateUser P7|Ann" passes, while an entry with the word further in does
        // not.
        if (entry.rfind("UploadScore", 0) == 0 || entry.rfind("UpdateUser", 0) == 0) sent.push_back(entry);
    }
    return sent;
}

// An unchecked cast, valid only for the set-up steps of the DETAILS table, whose tests run on this
// fixture.
GameFlowDetailsTests& Details(GameFlowTests& t) { return static_cast<GameFlowDetailsTests&>(t); }

// A badge score of 0 drops the upload but still sends the user, and that counts as done. In the
// other rows that send nothing, the flag stays set, so a missing name or a logged-out profile only
// postpones the details.
const DetailsCase DETAILS[] = {
    {"BadgesAndUser", nullptr, PLAYER_DETAILS, false},
    {"OnlyTheUserWithoutBadges", [](GameFlowTests& t) { Details(t).SetBadgeScore(0); }, {"UpdateUser P7|Ann"}, false},
    {"NothingWithoutAUserName", [](GameFlowTests& t) { Details(t).SetUserName(""); }, {}, true},
    {"NothingWhileLoggedOut", [](GameFlowTests& t) { Details(t).SetLoggedIn(false); }, {}, true},
    {"NothingWithThePlatformDisabled", [](GameFlowTests& t) { Details(t).SetPlatformEnabled(false); }, {}, true},
    {"NothingWithoutTheDesignData",
     [](GameFlowTests&) { engine::Destroy(&GameData::_pInstance()->GetGameObject()); },
     {},
     true},
};

TEST_P(GameFlowDetailsTests, SendsThePlayersDetailsWhenAllowed) {
    const DetailsCase& details = GetParam();
    FlowIn(eGameFlowState::MAIN_MENU);
    if (details.arrange) details.arrange(*this);
    // Needed for the row that destroys the design data, which is gone only after a frame. For the
    // other rows the frame changes nothing, as the flow stays in MAIN_MENU.
    _engine->Step();
    _flow->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    EXPECT_EQ(SentDetails(TakeFlowTrace()), details.sent);
    // Tells a postponed send from a finished one, which the trace alone does not show.
    EXPECT_EQ(_flow->_pUpdatePlayerDetailsOnServer(), details.stillToSend);
}

INSTANTIATE_TEST_SUITE_P(Table, GameFlowDetailsTests, ::testing::ValuesIn(DETAILS),
                         [](const ::testing::TestParamInfo<DetailsCase>& param) { return param.param.name; });

// Follows one controller through four visits to the level selection: without a name, with a name
// but from a lost level, from the main menu, and from the main menu once more. Only the third
// sends anything.
TEST_F(GameFlowTests, PlayerDetailsGoOutOncePerRunAndWaitForAName) {
    userName.clear();
    FlowIn(eGameFlowState::MAIN_MENU).SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    EXPECT_TRUE(SentDetails(TakeFlowTrace()).empty());

    userName = "Ann";
    // Goes through a round so that LEVEL_SELECT is entered from GAME_OVER. The name is available
    // by now, which leaves the starting state as the only reason for sending nothing.
    _flow->SetGameFlowState(eGameFlowState::GAME_ROUND);
    _flow->SetGameFlowState(eGameFlowState::GAME_OVER);
    _flow->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    EXPECT_TRUE(SentDetails(TakeFlowTrace()).empty()) << "only a step from the main menu sends them";

    // The first visit left the details pending, so this return to the main menu is enough to send
    // them.
    _flow->SetGameFlowState(eGameFlowState::MAIN_MENU);
    _flow->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    EXPECT_EQ(SentDetails(TakeFlowTrace()), PLAYER_DETAILS);

    _flow->SetGameFlowState(eGameFlowState::MAIN_MENU);
    _flow->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    EXPECT_TRUE(SentDetails(TakeFlowTrace()).empty()) << "once per run";
}

TEST_F(GameFlowTests, KillUnwantedPopUpsEndsTheTutorialStepThenEveryListedPopupInOrder) {
    FlowIn(eGameFlowState::GAME_ROUND);
    // Shows each listed popup as an overlay without going through the flow, so the state stays
    // GAME_ROUND.
    for (std::string_view name : ControllerGameFlow::UNWANTED_POPUPS) ShowPopup(name);
    ShowPopup("ScreenPopupTrophies");
    // Confirms that every popup is up at once, the extra one included. Without this, a popup that
    // never opened would look like one that was closed.
    ASSERT_EQ(Showing().size(), ControllerGameFlow::UNWANTED_POPUP_COUNT + 1);
    // Removes the show entries, leaving only what closing records.
    FlowTrace().clear();

    _flow->KillUnwantedPopUps();

    Trace expected = {"EndCurrent true"};
    for (std::string_view name : ControllerGameFlow::UNWANTED_POPUPS) {
        // The two framework popups write no exit entry, so they are left out here. That they close
        // is covered by the Showing() check below.
        if (name != "ScreenPopupMessage" && name != "ScreenPopupYesNo") expected.push_back("exit " + std::string(name));
    }
    EXPECT_EQ(TakeFlowTrace(), expected);
    EXPECT_EQ(Showing(), std::vector<std::string>{"ScreenPopupTrophies"}) << "popups off the list stay";
    // Closing popups is not a transition and leaves the state as it was.
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);

    // Nothing showing: only the tutorial is asked, and no popup that was never shown is asked to end.
    _flow->KillUnwantedPopUps();
    EXPECT_EQ(TakeFlowTrace(), Trace{"EndCurrent true"});
    EXPECT_EQ(_log.CountOfType(engine::LogType::Error), 0u);
}

TEST_F(GameFlowTests, AProfileChangeClosesThePopupsAndStartsAgainAtTheMainMenu) {
    // Enters PAUSE through its entry, so that a real popup is open for the profile change to
    // close.
    FlowIn(eGameFlowState::GAME_ROUND).SetGameFlowState(eGameFlowState::PAUSE);
    ASSERT_EQ(Showing(), std::vector<std::string>{"ScreenPopupPause"});
    FlowTrace().clear();

    PlatformProfile::OnLoggedInProfileChanged().Raise();

    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::MAIN_MENU);
    EXPECT_EQ(Showing(), std::vector<std::string>{"ScreenMainMenu"});
    // The tutorial is ended twice: once before the popups are closed and again by the main menu's
    // own entry. The popup has to exit before the main menu shows.
    EXPECT_EQ(TakeFlowTrace(), (Trace{"EndCurrent true", "exit ScreenPopupPause", "EndCurrent true",
                                      "show ScreenMainMenu", "map Initialise"}));

    // The controller goes away in the next frame, after which raising the event again must reach
    // nothing.
    engine::Destroy(&_flow->GetGameObject());
    _engine->Step();
    PlatformProfile::OnLoggedInProfileChanged().Raise();
    EXPECT_TRUE(FlowTrace().empty()) << "a removed controller no longer follows the platform";
    // Removing the controller resets the state, which can be read without an instance.
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::INVALID);
}

TEST_F(GameFlowTests, TheStartUpJobFinishesAtOnceAndTheNextFrameReachesTheMainMenu) {
    FlowUnderTest& flow = CreateFlow();
    EXPECT_EQ(ControllerGameFlow::_pInstance(), &flow);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::INITIAL_LOADING);
    // A new controller begins with the player's details still to send.
    EXPECT_TRUE(flow._pUpdatePlayerDetailsOnServer());
    EXPECT_EQ(flow._pInitialisationState(), InitialisationState::WAITING_TO_START);

    // Until the job has finished the game stays in INITIAL_LOADING.
    _engine->StepFrames(3);
    // Called directly as well as by the frames above, to show that the update itself holds the
    // state back until the job is done.
    flow.UpdateGameFlowState();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::INITIAL_LOADING);
    // Being marked as initialising is not enough: the job reports FINISHED only after
    // OnStartInitialising has run.
    flow._pInitialisationState(InitialisationState::INITIALISING);
    EXPECT_EQ(flow.OnUpdateInitialising(), InitialisationState::INITIALISING);

    flow.OnStartInitialising();
    // Finished on the first update after the start, with no frame in between.
    EXPECT_EQ(flow.OnUpdateInitialising(), InitialisationState::FINISHED);
    EXPECT_TRUE(Showing().empty()) << "the state moves on in the next frame";
    // A single frame takes the flow from INITIAL_LOADING all the way to MAIN_MENU.
    _engine->Step();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::MAIN_MENU);
    EXPECT_EQ(Showing(), std::vector<std::string>{"ScreenMainMenu"});

    // Later frames leave every other state alone.
    flow.SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    // Gives the per-frame update a chance to move the state again, now that the job is finished.
    _engine->StepFrames(2);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::LEVEL_SELECT);
}

TEST_F(GameFlowTests, ALoginDuringStartUpLeavesTheMainMenuToTheEndOfStartUp) {
    FlowUnderTest& flow = CreateFlow();
    _engine->Step();
    PlatformProfile::OnLoggedInProfileChanged().Raise();  // the platform answers before the screens exist
    // Outside start-up the same event leads to the main menu. Here it must leave the state alone,
    // or the menu would be entered before start-up has ended.
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::INITIAL_LOADING);
    EXPECT_TRUE(Showing().empty());

    flow.OnStartInitialising();
    // The ignored event must not block the normal route: one frame after the job starts, the menu
    // is up.
    _engine->Step();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::MAIN_MENU) << "start-up still ends there";
    EXPECT_EQ(Showing(), std::vector<std::string>{"ScreenMainMenu"});
}

TEST_F(GameFlowTests, CreationHidesTheSplashAndADuplicateRemovesItself) {
    // The splash has to exist before the controller, because it is the controller's creation that
    // hides it.
    engine::GameObject& splashObject = engine::GameObject::Create("SplashScreen", true);
    splashObject.AddComponent<engine::Canvas>();
    splashObject.AddComponent<SplashScreen>();
    // Makes the null check further down meaningful, as it would also pass if the splash had never
    // registered itself.
    ASSERT_NE(SplashScreen::_pInstance(), nullptr);

    FlowUnderTest& flow = CreateFlow();
    _engine->Step();
    EXPECT_EQ(SplashScreen::_pInstance(), nullptr) << "INITIAL_LOADING hides and destroys the splash";

    engine::GameObject& second = engine::GameObject::Create("SecondGameFlow");
    // The warning is logged while the component is being added, but the object itself goes only
    // with the next frame.
    second.AddComponent<FlowUnderTest>();
    EXPECT_EQ(_log.Count(engine::LogType::Warning,
                         "ControllerGameFlow - Controller already exists, deleting this duplicate: SecondGameFlow"),
              1u);
    _engine->Step();
    EXPECT_EQ(engine::GameObject::Find("SecondGameFlow"), nullptr);
    // The duplicate must not take over the instance, and its removal must not reset the state that
    // belongs to the first controller.
    EXPECT_EQ(ControllerGameFlow::_pInstance(), &flow);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::INITIAL_LOADING);

    // Removing the real controller, unlike the duplicate, clears both the instance and the state.
    engine::Destroy(&flow.GetGameObject());
    _engine->Step();
    EXPECT_EQ(ControllerGameFlow::_pInstance(), nullptr);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::INVALID);
}

TEST_F(GameFlowTests, TheFrontEndPlaysItsMusicAndALockedMapFadesItOut) {
    engine::GameObject& soundObject =
        engine::Instantiate(*engine::Resources::Current().LoadTemplate("Sound/SoundFacade"));
    auto* facade = soundObject.GetComponent<BraskEngine::SoundFacade>();
    ASSERT_NE(facade, nullptr);
    // Initialised by hand, since the flow can only play music once the sound facade exists.
    facade->Initialise();
    ASSERT_TRUE(BraskEngine::SoundFacade::_pExists());
    BraskEngine::SoundFacade& sound = *facade;

    FlowIn(eGameFlowState::INITIAL_LOADING).SetGameFlowState(eGameFlowState::INITIALISE);
    // Stops the test here if no music is playing, because the next line dereferences the group.
    ASSERT_NE(sound._pCurrentMusicGroup(), nullptr);
    EXPECT_EQ(sound._pCurrentMusicGroup()->musicGroupName, "MUSIC_FRONTEND");
    // Records that nothing is fading yet, so the fade seen later is caused by the locked map.
    EXPECT_FALSE(sound._pIsMusicFading());

    // With the map locked, the next step skips the map and goes into a round.
    mapUnlocked = false;
    _flow->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    EXPECT_TRUE(sound._pIsMusicFading()) << "the music fades out into the first levels' round";
}

}  // namespace
