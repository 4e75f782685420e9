/*
 * Builds the world a game-flow test runs in and takes it down again. The constructor creates the
 * screen facade, the round and the screens, then installs lambdas in the services the flow calls.
 * Those lambdas either append a line to one shared trace or answer from the fixture's fields. A
 * test forces a state with FlowIn, steps the flow, then compares the drained trace and the names
 * from Showing(). Because many lambdas capture the fixture, they must not stay installed after it
 * is gone.
 */
#include "tests/round/GameFlowTestSupport.h"

#include "round/data/GameData.h"
#include "round/flow/GameFlowRound.h"
#include "round/services/FeatureUnlocks.h"
#include "round/services/LeaderboardUploads.h"
#include "round/services/PlayerCollections.h"
#include "round/services/RoundAnalytics.h"
#include "round/services/TutorialTriggers.h"

#include "framework/screens/BackButtonHandler.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/screens/ScreenPopupMessage.h"
#include "framework/screens/ScreenPopupYesNo.h"
#include "framework/services/PlatformProfile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <utility>

using BraskEngine::PlatformProfile;

// Built on first use and shared by every test in the process, so entries outlive a fixture unless
// they are cleared.
std::vector<std::string>& FlowTrace() {
    static std::vector<std::string> trace;
    return trace;
}

// Empties the trace while handing it over, so a second call returns only what was recorded in
// between.
std::vector<std::string> TakeFlowTrace() { return std::exchange(FlowTrace(), {}); }

namespace {

void Trace(std::string entry) { FlowTrace().push_back(std::move(entry)); }

// A round operation that notes whether the play screen was up when it ran.
std::string WithPlayScreen(const std::string& operation) {
    // The instance can be null, so that is checked first. In a new round StartRound is recorded
    // bare because it runs before the show, while StartFtue gets the suffix.
    const ScreenGame* screen = ScreenGame::_pInstance();
    return operation + (screen != nullptr && screen->_pIsShowing() ? " (play screen shown)" : "");
}

bool SameObjectives(const GameFlowRound::Objectives& a, const GameFlowRound::Objectives& b) {
    // Two unset lists match, an unset and a set one do not, and past this line both can be
    // dereferenced.
    if (!a || !b) return !a && !b;
    // This form of std::equal also compares lengths, so a list that is only the beginning of the
    // other is unequal.
    return std::equal(a->begin(), a->end(), b->begin(), b->end(),
                      [](const Level::LevelObjective& x, const Level::LevelObjective& y) {
                          return x._pOjectiveType() == y._pOjectiveType() && x._pCount() == y._pCount();
                      });
}

}  // namespace

GameFlowTests::GameFlowTests() : _engine(ProjectAssetSettings()) {
    FlowTrace().clear();
    engine::Instantiate(*engine::Resources::Current().LoadTemplate("Data/GameData"));
    engine::GameObject::Create("UICamera").AddComponent<engine::Camera>();
    engine::GameObject::Create("BackButtonHandler").AddComponent<BraskEngine::BackButtonHandler>();
    engine::GameObject& facadeObject = engine::GameObject::Create("ScreenFacade", true);
    _canvas = &engine::World::Current().CreateChild(facadeObject, "MainCanvas", true);
    auto* canvas = _canvas->AddComponent<engine::Canvas>();
    // The facade reads its editor values at creation: it is added last. Room for every popup at once.
    facadeObject.SetActive(false);
    _facade = facadeObject.AddComponent<BraskEngine::ScreenFacade>();
    _facade->_uguiMainCanvas = canvas;
    // The calls below add 20 popups, which fit under 24 together.
    _facade->_screenFlowCountMax = 24;
    facadeObject.SetActive(true);
    _round = engine::GameObject::Create("Round").AddComponent<TestRound>();

    // The order of these calls is the order Showing() reports: the stats layer is added before the
    // play screen, so a new round expects ScreenLayerStats, then ScreenGame.
    AddScreen<FlowTestScreen<"ScreenMainMenu">>("ScreenMainMenu");
    _map = &AddScreen<TestMapScreen>("ScreenMap");
    AddScreen<FlowTestScreen<"ScreenEvents">>("ScreenEvents");
    _stats = &AddScreen<TestStatsLayer>("ScreenLayerStats");
    _navigation = &AddScreen<TestNavigationLayer>("ScreenLayerNavigation");
    _screenGame = &AddScreen<TestScreenGame>("ScreenGame");
    AddScreen<FlowTestScreen<"ScreenPopupBoostInfo">>("ScreenPopupBoostInfo");
    AddScreen<FlowTestScreen<"ScreenPopupBoosts">>("ScreenPopupBoosts");
    AddScreen<FlowTestScreen<"ScreenPopupDailyBonus">>("ScreenPopupDailyBonus");
    AddScreen<FlowTestScreen<"ScreenPopupEvent">>("ScreenPopupEvent");
    AddScreen<FlowTestScreen<"ScreenPopupEventPrize">>("ScreenPopupEventPrize");
    AddScreen<FlowTestScreen<"ScreenPopupEventResults">>("ScreenPopupEventResults");
    AddScreen<FlowTestScreen<"ScreenPopupEventRoundEnd">>("ScreenPopupEventRoundEnd");
    AddScreen<FlowTestScreen<"ScreenPopupFtue">>("ScreenPopupFtue");
    AddScreen<FlowTestScreen<"ScreenPopupHandInfo">>("ScreenPopupHandInfo");
    AddScreen<FlowTestScreen<"ScreenPopupLevelEnd">>("ScreenPopupLevelEnd");
    AddScreen<FlowTestScreen<"ScreenPopupLevelInfo">>("ScreenPopupLevelInfo");
    AddScreen<FlowTestScreen<"ScreenPopupLevelLeaderboard">>("ScreenPopupLevelLeaderboard");
    AddScreen<FlowTestScreen<"ScreenPopupLogIn">>("ScreenPopupLogIn");
    // This class and ScreenPopupYesNo come from the framework, not from FlowTestScreen, so their
    // show and exit put nothing in the trace.
    AddScreen<ScreenPopupMessage>("ScreenPopupMessage");
    AddScreen<FlowTestScreen<"ScreenPopupNewFeature">>("ScreenPopupNewFeature");
    AddScreen<FlowTestScreen<"ScreenPopupObjective">>("ScreenPopupObjective");
    AddScreen<FlowTestScreen<"ScreenPopupPause">>("ScreenPopupPause");
    AddScreen<FlowTestScreen<"ScreenPopupSettings">>("ScreenPopupSettings");
    AddScreen<ScreenPopupYesNo>("ScreenPopupYesNo");
    // A popup the game flow leaves alone.
    AddScreen<FlowTestScreen<"ScreenPopupTrophies">>("ScreenPopupTrophies");
    // Has to follow the last AddScreen: a screen added later stays unregistered until another
    // frame runs.
    RegisterScreens();

    // Every feature other than SCREEN_MAP is reported as locked.
    FeatureUnlocks::InstallCheck(
        [this](GameDefines::eFeature feature) { return feature == GameDefines::eFeature::SCREEN_MAP && mapUnlocked; });
    // The fields are read at each call, so a test can change mapLevel or userName after
    // construction and the flow gets the new value.
    PlayerCollections::InstallSource({[this] { return mapLevel; }, [this] { return userName; },
                                      [this] { return badgeScore; }, [] { Trace("CalculatePermissionsForMapLevel"); }});
    TutorialTriggers::InstallReceivers(
        [](int level, GameDefines::eFtueStage stage) {
            Trace("CheckActivate " + std::to_string(level) + " " + std::string(engine::EnumName(stage)));
        },
        [](bool instantEndFlow) { Trace(std::string("EndCurrent ") + (instantEndFlow ? "true" : "false")); });
    LeaderboardUploads::InstallReceivers(
        [](const std::string& board, const std::string& user, uint64_t score, bool cumulative) {
            Trace("UploadScore " + board + " " + user + " " + std::to_string(score) + (cumulative ? " add" : ""));
        },
        [](const std::string& user) { Trace("UpdateUser " + user); });
    RoundAnalytics::Install({.levelEnd = [](int level, bool passed) {
        Trace("OnLevelEnd " + std::to_string(level) + (passed ? " passed" : " failed"));
    }});
    // The third answer is built from userName: Ann gives P7|Ann, and an empty name still gives the
    // non-empty P7|.
    PlatformProfile::InstallSource({[this] { return loggedIn; }, [this] { return platformEnabled; },
                                    [this] { return std::string("P7|") + userName; }});
    GameFlowRound::InstallOperations({
        [] { Trace(WithPlayScreen("StartRound")); },
        [] { Trace(WithPlayScreen("StartFtue")); },
        [] { Trace(WithPlayScreen("RoundStartCardInitialisation")); },
        [this] { return roundLevel; },
        [this](int level) {
            // Stored as well as traced, so the getter above returns what the flow set and a test
            // can read roundLevel directly.
            roundLevel = level;
            Trace("level " + std::to_string(level));
        },
        [](bool useObjectives) { Trace(std::string("use objectives ") + (useObjectives ? "true" : "false")); },
        [this](const GameFlowRound::Objectives& objectives) {
            // Compares by content with the design data for the current mapLevel, so the trace
            // names the level only when the flow passed that level's objectives.
            Trace(SameObjectives(objectives, GameData::GetLevelObjectives(mapLevel))
                      ? "objectives of level " + std::to_string(mapLevel)
                      : std::string("other objectives"));
        },
        [] { return ControllerRound::_pIsEvent(); },
        [](bool isEvent) { ControllerRound::_pIsEvent(isEvent); },
        [] { Trace("LeaveGameRound"); },
    });
}

// This body runs before the members are destroyed, so the captured fixture pointer is dropped from
// the services while the engine and the answer fields still exist.
GameFlowTests::~GameFlowTests() {
    FeatureUnlocks::InstallCheck({});
    PlayerCollections::InstallSource({});
    TutorialTriggers::InstallReceivers({}, {});
    LeaderboardUploads::InstallReceivers({}, {});
    RoundAnalytics::Install({});
    PlatformProfile::InstallSource({});
    GameFlowRound::InstallOperations({});
    FlowTrace().clear();
}

FlowUnderTest& GameFlowTests::CreateFlow() {
    _flow = engine::GameObject::Create("GameFlow").AddComponent<FlowUnderTest>();
    return *_flow;
}

FlowUnderTest& GameFlowTests::FlowIn(eGameFlowState state) {
    // Reuses an existing controller, because a second one would delete itself as a duplicate and
    // leave _flow pointing at it.
    if (_flow == nullptr) CreateFlow();
    _flow->ForceState(state);
    // Drops whatever creation recorded, so the trace starts with the step under test.
    FlowTrace().clear();
    return *_flow;
}

std::vector<std::string> GameFlowTests::Showing() const {
    std::vector<std::string> names;
    for (const engine::Ref<BraskEngine::ScreenBase>& screen : _facade->_pScreens()) {
        // An entry can be empty, so it is tested before use.
        if (screen && screen->_pIsShowing()) names.push_back(screen->GetName());
    }
    return names;
}

// The name must belong to a registered screen, as the lookup result is passed on unchecked.
void GameFlowTests::ShowPopup(std::string_view name) { _facade->ShowPopupOverlay(_facade->FindScreen(name)); }
