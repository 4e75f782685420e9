#include "tools/levelcheck/LevelCheck.h"

#include "tools/levelcheck/HazardWatch.h"
#include "tools/levelcheck/LevelPlayer.h"

#include "online/analytics/game/ProjectAnalyticsFacade.h"
#include "progress/collections/ControllerCollections.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/data/TimedEvent.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/flow/GameFlowRound.h"
#include "round/screens/ScreenGame.h"
#include "round/services/SelectedEvent.h"
#include "round/services/TutorialTriggers.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/EngineSettings.h"

#include <algorithm>
#include <cstdio>

using eGameFlowState = ControllerGameFlow::eGameFlowState;

namespace level_check {

namespace {

// Game time the game gets to reach its main menu and to play the intro, and frames to settle between rounds.
constexpr double BOOT_SECONDS = 20;
constexpr int SETTLE_FRAMES = 4;
constexpr double INTRO_SECONDS = 20;
// The intro waits on a level's new-feature popup: a tap anywhere closes it after this long.
constexpr double POPUP_TAP_SECONDS = 0.5;
constexpr double END_SEQUENCE_SECONDS = 30;
constexpr engine::Vector2 SCREEN_CENTRE{540, 960};
constexpr int CHECK_EVENT_ID = 900000;
constexpr auto LAST_FUNNEL_STEP = ProjectAnalyticsFacade::eFtueFunnelEventID::FTUE_Level_12_Event_Enter_Name;
// More timed-event kinds than this are not looked for.
constexpr int MAX_EVENT_KINDS = 64;

// A fixed seed per round, so that a round deals and plays the same on every run.
int SeedOf(const RoundPlan& plan) {
    return (plan.isEvent ? 5000 : 1000) + 2 * plan.index + (plan.boostsStocked ? 1 : 0);
}

eGameFlowState State() { return ControllerGameFlow::_pGameFlowState(); }

bool IsPlaying(eGameFlowState state) {
    return state == eGameFlowState::GAME_ROUND || state == eGameFlowState::PAUSE_OBJECTIVE;
}

std::string LevelName(int level) {
    char name[16];
    std::snprintf(name, sizeof name, "L%02d", level);
    return name;
}

engine::EngineSettings Settings(const std::filesystem::path& assets, const std::filesystem::path& persistentData) {
    engine::EngineSettings settings = engine::EngineSettings::Load(assets);
    settings.persistentDataPath = persistentData;
    return settings;
}

}  // namespace

LevelCheck::LevelCheck(const std::filesystem::path& assets, const std::filesystem::path& persistentData, double frame)
    : _game(Settings(assets, persistentData)), _frame(frame) {
    _game.Boot();
    const int bootFrames = FramesFor(BOOT_SECONDS, _frame);
    for (int i = 0; i < bootFrames && State() != eGameFlowState::MAIN_MENU; ++i) _game.Step(_frame);
    _ready = State() == eGameFlowState::MAIN_MENU;
    // The player reaches each level as one who has been through the tutorial, whose lessons the check
    // leaves out: the tutorial's funnel stands at its last step, so that a level's own step (level 9's
    // royal flush) finds no earlier step missing.
    engine::DeviceStore::SetInt(ProjectAnalyticsFacade::LAST_FTUE_FUNNEL_EVENT_KEY,
                                static_cast<int32_t>(LAST_FUNNEL_STEP));
}

LevelCheck::~LevelCheck() { _game.Quit(); }

int LevelCheck::LevelCount() { return GameData::GetLevelCount(); }

int LevelCheck::EventKindCount() {
    int count = 0;
    while (count < MAX_EVENT_KINDS && GameData::GetTimedEvent(count) != nullptr) ++count;
    return count;
}

void LevelCheck::BackToMainMenu() {
    if (State() != eGameFlowState::MAIN_MENU)
        ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::MAIN_MENU);
    _game.StepFrames(SETTLE_FRAMES, _frame);
}

void LevelCheck::PrepareCollections(const RoundPlan& plan) {
    // The player stands at the level's place on the map, with what it unlocks, and holds the boosts or not.
    ControllerCollections::SetMapLevel(plan.isEvent ? GameData::_pHighestLevel() : plan.index);
    ControllerCollections::CalculatePermissionsForMapLevel();
    for (int boost = 0; boost < ControllerCollections::BOOST_COUNT; ++boost) {
        ControllerCollections::SetBoost(boost, plan.boostsStocked ? BOOST_STOCK : 0);
    }
}

void LevelCheck::StartRound(const RoundPlan& plan) {
    // The lessons of the first levels wait for the moves their finger shows, which the simple player does
    // not follow; the check plays the levels' data without the tutorial's scripts (the lessons have tests
    // of their own).
    TutorialTriggers::InstallReceivers({}, {});
    GameFlowRound::_pIsEvent(plan.isEvent);
    GameFlowRound::_pUseObjectives(!plan.isEvent);
    GameFlowRound::_pLevel(plan.isEvent ? 0 : plan.index);
    GameFlowRound::_pObjectives(plan.isEvent ? std::nullopt : GameData::GetLevelObjectives(plan.index));
    if (plan.isEvent) {
        const int type = plan.index;
        // The service numbers its events; the check's event ids stand clear of the seeded ones.
        SelectedEvent::InstallSource([type] {
            return std::optional<SelectedEvent::Selection>({type, std::to_string(CHECK_EVENT_ID + type)});
        });
    } else {
        SelectedEvent::InstallSource({});
    }
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::GAME_ROUND);
}

void LevelCheck::WaitForTheIntro() {
    const int introFrames = FramesFor(INTRO_SECONDS, _frame);
    const int tapFrame = FramesFor(POPUP_TAP_SECONDS, _frame);
    for (int frame = 0; frame < introFrames && IsPlaying(State()); ++frame) {
        const ScreenGame* screen = ScreenGame::_pInstance();
        if (screen == nullptr || !screen->_pReadySetGo()) return;
        if (frame == tapFrame && !screen->_pReadySetGoPlayed()) {
            _game.GetInput().SetTouch(0, SCREEN_CENTRE);
            _game.GetInput().ReleaseTouch(0);
        }
        _game.Step(_frame);
    }
}

RoundResult LevelCheck::Play(const RoundPlan& plan) {
    RoundResult result;
    result.boostsStocked = plan.boostsStocked;
    const std::shared_ptr<const Level> level = plan.isEvent ? nullptr : GameData::GetLevel(plan.index);
    if (plan.isEvent) {
        const TimedEvent* timedEvent = GameData::GetTimedEvent(plan.index);
        result.name = "E" + std::to_string(plan.index) + " " + (timedEvent != nullptr ? timedEvent->_pName() : "?");
    } else {
        result.name = LevelName(plan.index);
    }
    if (!_ready || ControllerGameFlow::_pInstance() == nullptr) {
        result.errors.emplace_back("the game did not reach its main menu");
        return result;
    }

    HazardWatch watch;
    if (level) {
        watch.Configure(*level);
        result.starScores = level->_pStarScores();
        if (level->_pHasMovesLimit()) result.movesLimit = level->_pMovesLimit();
        if (level->_pHasTimeLimit()) result.secondsLimit = level->_pTimeLimit();
    }
    result.secondsAllowed = (result.secondsLimit > 0 ? result.secondsLimit : UNTIMED_ROUND_SECONDS) + GRACE_SECONDS;

    BackToMainMenu();
    engine::Random::InitState(SeedOf(plan));
    const engine::LogCapture log;
    PrepareCollections(plan);
    StartRound(plan);
    WaitForTheIntro();

    LevelPlayer player(_game, watch, {plan.boostsStocked, _frame});
    // The player plays up to the round's limit, then takes the hands off: the round must end by itself
    // within the grace time (the belt's cards reach the saw, the clock runs out).
    while (IsPlaying(State()) && player.SecondsPlayed() < result.secondsAllowed - GRACE_SECONDS) player.PlayTurn();
    while (IsPlaying(State()) && player.SecondsPlayed() < result.secondsAllowed) player.Wait();
    result.secondsUsed = player.SecondsPlayed();
    result.movesUsed = result.movesLimit > 0 ? result.movesLimit - ControllerRound::_pMovesRemaining() : player.Drops();
    result.score = static_cast<uint64_t>(std::max(0.0, ControllerRound::_pScore()));

    const int endFrames = FramesFor(END_SEQUENCE_SECONDS, _frame);
    for (int frame = 0; frame < endFrames; ++frame) {
        const eGameFlowState state = State();
        if (state == eGameFlowState::LEVEL_COMPLETE || state == eGameFlowState::GAME_OVER || IsPlaying(state)) break;
        _game.Step(_frame);
    }
    result.ended = State() == eGameFlowState::LEVEL_COMPLETE || State() == eGameFlowState::GAME_OVER;
    result.won = State() == eGameFlowState::LEVEL_COMPLETE;
    result.stars = static_cast<int>(std::count_if(result.starScores.begin(), result.starScores.end(),
                                                  [&result](uint64_t stars) { return result.score >= stars; }));
    result.hazards = watch.Describe();
    result.hazardsNeverMet = watch.NeverMet();
    result.claims = player.Claims();
    result.drops = player.Drops();
    result.boostsUsed = player.BoostsUsed();
    for (const engine::LogMessage& message : log.Messages()) {
        if (message.type == engine::LogType::Warning) {
            result.warnings.push_back(message.message);
        } else if (message.type != engine::LogType::Log) {
            result.errors.push_back(message.message);
        }
    }
    BackToMainMenu();
    SelectedEvent::InstallSource({});
    return result;
}

}  // namespace level_check
