/*
 * Builds a small running game around the real round controller and drives it as a player would.
 * The fixture starts an engine on a temporary copy of the assets, creates the objects a round
 * needs and installs callbacks that write the round's service calls into lists. A test starts a
 * round with StartLevel or StartEvent, adds slots, then moves cards with Drop and claims with Tap.
 * Requests that come back to the play screen end in RoundScreen's trace, whose order tests can
 * compare. The service callbacks point into the fixture, so it removes them before it goes away.
 */
#pragma once

#include "round/cards/ControllerDeck.h"
#include "round/cards/ControllerDisplayCardPool.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/screens/ScreenGame.h"
#include "round/services/FeatureUnlocks.h"
#include "round/services/PlayerCollections.h"
#include "round/services/RoundAnalytics.h"
#include "round/services/SelectedEvent.h"
#include "round/services/TutorialTriggers.h"
#include "tests/round/DataTestSupport.h"
#include "tests/round/HandSlotTestSupport.h"

#include "online/config/RemoteConfigFacade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Camera.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A play screen for the round controller: its part of a move ticks every slot and then runs the round's
// hazard steps in the game's order, as the play screen does; it offers the hazards the cards a test
// gives and records, in order, what the round asks of it.
class RoundScreen final : public ScreenGame {
    ENGINE_TYPE_INLINE(RoundScreen, ScreenGame, "RoundScreen")
public:
    // Plain pointers in the order the slots were added; the screen does not delete them.
    std::vector<HandHolder*> slots;
    // A test fills these with the cards a hazard may pick from. An empty list means that the
    // hazard is offered no target.
    std::vector<DisplayCard*> vineCards, bubbleCards, ufoCards, fireCards;
    // Holds the round's choice between the call that sets it and later calls that ask for it; a
    // test may also set it directly.
    DisplayCard* ufoSelected = nullptr;
    // Grows for the whole life of the screen. Starting another round does not empty it, so a test
    // that looks at one step has to clear it first.
    std::vector<std::string> trace;

    // Writes the base screen's intro flags directly, as no intro runs here. Played rounds use
    // (false, true): not running, already played.
    void SetIntro(bool readySetGo, bool played) {
        _readySetGo = readySetGo;
        _readySetGoPlayed = played;
    }
    // The enum value is the index into the base's array, so it has to be one that names an entry
    // there.
    void SetBoost(GameDefines::eBoost boost, bool active) { _boostActive[static_cast<size_t>(boost)] = active; }
    // The slot goes into two lists: slots serves the loops of this class and _handHolders serves
    // the base class. Filling only one would let the two disagree about which slots exist. Adding
    // a slot twice would tick and count it twice.
    void AddSlot(HandHolder& slot) {
        slots.push_back(&slot);
        _handHolders.emplace_back(&slot);
    }
    // Compares whole entries, so "Vine" does not find "Vine candidates".
    size_t Count(const std::string& entry) const {
        size_t count = 0;
        for (const std::string& e : trace) count += e == entry ? 1 : 0;
        return count;
    }

    void OnCardDroppedToHand(const std::shared_ptr<Card>& cardDropped) override {
        // The slots have to handle the card before the hazards run, so that the hazards meet the
        // slots as the move left them.
        for (HandHolder* slot : slots) slot->OnCardDropped(cardDropped);
        // Written before UpdateHazards, so this entry heads the hazard entries of its move and
        // separates one move from the next in the trace.
        trace.push_back("hazards, " + std::to_string(ControllerRound::_pMovesRemaining()) + " moves left");
        if (ControllerRound* round = ControllerRound::_pInstance()) round->UpdateHazards();
    }
    // Only records the request. The slots stay as the test made them, with no rack cards added.
    void PopulateHandHolders(const std::string& handString) override { trace.push_back("Rack " + handString); }
    std::vector<DisplayCard*> GetAllPotentialVineableCards() override { return Offer("Vine", vineCards); }
    std::vector<DisplayCard*> GetAllPotentialBubbleCards() override { return Offer("Bubble", bubbleCards); }
    std::vector<DisplayCard*> GetAllPotentialUfoZappableCards() override { return Offer("UfoTarget", ufoCards); }
    std::vector<DisplayCard*> GetAllPotentialFireCards() override { return Offer("Fire", fireCards); }
    void UFONewPosition() override { trace.emplace_back("UFONewPosition"); }
    DisplayCard* UFOGetSelectedCard() override { return ufoSelected; }
    void UFOSetSelectedCard(DisplayCard* card) override { ufoSelected = card; }
    void UFOSetFiring() override { trace.emplace_back("UFOSetFiring"); }
    void VolcanoErupt() override { trace.emplace_back("VolcanoErupt"); }
    void FairyNewPosition(int index) override { trace.push_back("Fairy " + std::to_string(index)); }
    void FairyShowPrecastVFX(bool show) override { trace.push_back(show ? "Glow on" : "Glow off"); }
    void FairyMagicBlastVFX() override { trace.emplace_back("MagicBlast"); }
    void AvalancheStartStage1() override { trace.emplace_back("Avalanche1"); }
    void AvalancheStartStage2() override { trace.emplace_back("Avalanche2"); }
    // std::to_string writes a float with six decimals, so a timer of 8 is recorded as "Pulse
    // 8.000000".
    void StartMultiplierPulse(float timer) override { trace.push_back("Pulse " + std::to_string(timer)); }
    void SwirlStart() override { trace.emplace_back("Swirl"); }
    void CreateBubbleEffects(DisplayCard* /*displayCard*/, int count) override {
        trace.push_back("BubbleEffects " + std::to_string(count));
    }

    // The overrides below that have empty bodies leave no trace entry, so a test cannot tell from
    // the trace whether they were called.
    void RemoveConveyorCard(DisplayCard* /*displayCard*/) override {}
    int GetHandHoldersTotalCardCount() const override {
        int total = 0;
        for (const HandHolder* slot : slots) total += slot->CardCount();
        return total;
    }
    // Spreads the points by index, so index 2 gives (200, 900) and effects aimed at different
    // slots can be told apart. The other point getters answer a default point.
    engine::Vector2 GetNukeScreenPoint(int index) const override { return {100.0f * static_cast<float>(index), 900}; }
    engine::Vector2 GetHandHolderScreenPoint(int /*index*/, const engine::Vector3& /*offset*/) const override {
        return {};
    }
    engine::Vector2 GetCoinScreenPoint() const override { return {}; }
    engine::Vector2 GetGemScreenPoint() const override { return {}; }
    engine::Vector2 GetTimerScreenPoint() const override { return {}; }
    void ReleaseBubble(DisplayCard* /*displayCard*/) override {}
    void OnBtnDeadSpace() override {}
    void FireRocket(int /*index*/) override {}
    void BoostUsed(int /*index*/) override {}
    void PulseCoins() override {}
    void PulseGems() override {}
    void PulseTimer() override {}

private:
    // Records the question even if the list is empty, so a test can see that a hazard looked for a
    // target and found none. The list is returned as a copy, so changes the round makes to it do
    // not reach the test's own list.
    std::vector<DisplayCard*> Offer(const std::string& hazard, const std::vector<DisplayCard*>& cards) {
        trace.push_back(hazard + " candidates");
        return cards;
    }
};

// The round controller over the game's design data: the levels of the default data set keep their
// indices, and the test levels follow them (TestLevel(k) is the index of the k-th). The game flow is in
// GAME_ROUND; the deck, the card pool, the play screen with its UI camera and the effects layer exist; the
// services the round asks are recorded.
class RoundTests : public ::testing::Test {
public:
    // Levels appended to the default data set, in this order.
    static constexpr const char* TEST_LEVELS = R"([
        {"Name": "T0 bonus moves", "BonusMoves": "3 -2 x 5", "GemsPerDeck": 2, "BlindPerDeck": 100},
        {"Name": "T1 hazards", "VineMoves": 3, "UfoMoves": 4, "BubbleMoves": 3, "BubbleHold": 2, "FireMoves": 5,
         "ShuffleMoves": 10, "FairyMoves": 4, "AvalancheMoves": 8, "AvalancheHold": 2},
        {"Name": "T2 bad counts", "GemsPerDeck": -2, "BombsPerDeck": -1, "DynamitePerDeck": -1, "BlindPerDeck": -4,
         "BlockersPerDeck": -1, "JokersPerDeck": -3, "ConveyorHandsPerLevel": 0, "NumberOfHands": 7},
        {"Name": "T3 more bad counts", "ConveyorHandsPerLevel": -5, "NumberOfHands": -1},
        {"Name": "T4 limits", "TimeLimit": 60, "MovesLimit": 10, "BonusMoves": "3"},
        {"Name": "T5 avalanche hold 0", "AvalancheMoves": 3, "AvalancheHold": 0},
        {"Name": "T6 every move", "VineMoves": 1, "UfoMoves": 1, "BubbleMoves": 1, "FireMoves": 1,
         "ShuffleMoves": 1, "AvalancheMoves": 1, "AvalancheHold": 0},
        {"Name": "T7 claims", "ConveyorHandsPerLevel": 2, "ScoreMultiplierCooldown": 8, "ShuffleMoves": 10,
         "FairyMoves": 4},
        {"Name": "T8 every move, ten moves", "VineMoves": 1, "UfoMoves": 1, "BubbleMoves": 1, "FireMoves": 1,
         "ShuffleMoves": 1, "AvalancheMoves": 1, "AvalancheHold": 0, "MovesLimit": 10}
    ])";

    // Settings runs before the engine exists: it fills the temporary folder, and the engine is
    // then built on it.
    RoundTests() : _engine(Settings(_assets)) {
        // A fixed seed makes the random draws repeat from run to run, so a failing test fails
        // again in the same way.
        engine::Random::InitState(19);
        // The facade has to be created first, because Init is called on its instance two lines
        // further down. The step then lets the engine process both objects before the round's own
        // objects are added.
        engine::Instantiate(*engine::Resources::Current().LoadTemplate("Config/RemoteConfigFacade"));
        engine::Instantiate(*engine::Resources::Current().LoadTemplate("Data/GameData"));
        BraskEngine::BaaS::RemoteConfigFacade::_pInstance()->Init({});
        _engine.Step();
        engine::GameObject::Create("UICamera").AddComponent<engine::Camera>();
        flow = engine::GameObject::Create("GameFlow").AddComponent<TestGameFlow>();
        flow->SetGameFlowState(ControllerGameFlow::eGameFlowState::GAME_ROUND);
        deck = engine::GameObject::Create("Deck").AddComponent<ControllerDeck>();
        pool = engine::GameObject::Create("Pool").AddComponent<ControllerDisplayCardPool>();
        round = engine::GameObject::Create("Round").AddComponent<ControllerRound>();
        screen = engine::GameObject::Create("Play", true).AddComponent<RoundScreen>();
        screen->RegisterScreen();
        effects = engine::GameObject::Create("Effects", true).AddComponent<TestEffectsLayer>();
        effects->RegisterScreen();
        belt = &engine::GameObject::Create("Belt", true);
        // The check reads the fixture's flags when it is called, not now, so a test can lock a
        // feature at any time after construction.
        FeatureUnlocks::InstallCheck([this](GameDefines::eFeature feature) { return IsUnlocked(feature); });
        PlayerCollections::InstallSource(
            {.levelToZone = [this](int level) { return level / 25 + zoneOffset; },
             .setHighScore =
                 [this](int level, uint64_t score, bool forceSet) {
                     highScores.push_back({level, score, forceSet});
                 },
             .addCoins = [this](uint64_t amount) { wallet.push_back("coins " + std::to_string(amount)); },
             .addGems = [this](uint64_t amount) { wallet.push_back("gems " + std::to_string(amount)); }});
        // Calls become short texts such as "level_start 1" or "objectiveComplete 1 COLLECT_HANDS",
        // which tests compare as whole lists. A test that installs other receivers afterwards no
        // longer fills this list.
        RoundAnalytics::Install({[this](int level) { analytics.push_back("level_start " + std::to_string(level)); },
                                 [this](const std::string& id) { analytics.push_back("EventRoundStart " + id); },
                                 [this](int level, GameDefines::eLevelObjective objective) {
                                     analytics.push_back("objectiveComplete " + std::to_string(level) + " " +
                                                         std::string(engine::EnumName(objective)));
                                 }});
        TutorialTriggers::InstallReceivers(
            [this](int level, GameDefines::eFtueStage stage) {
                // The level comes first, then the stage's enum name, as in "1 START_LEVEL".
                tutorial.push_back(std::to_string(level) + " " + std::string(engine::EnumName(stage)));
            },
            {});
        // The lambda returns a copy of the current choice on each call, so a test sets
        // selectedEvent before StartEvent. Left empty, it means that no event was chosen.
        SelectedEvent::InstallSource([this] { return selectedEvent; });
    }

    // The callbacks hold this fixture's address. This body runs before the members are destroyed,
    // so the recorder lists are still alive when the callbacks are removed, and the engine, which
    // goes later, can no longer reach them.
    ~RoundTests() override {
        FeatureUnlocks::InstallCheck({});
        PlayerCollections::InstallSource({});
        RoundAnalytics::Install({});
        TutorialTriggers::InstallReceivers({}, {});
        SelectedEvent::InstallSource({});
    }

    // The project's assets, with the test levels after the default levels.
    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        const engine::EngineSettings project = ProjectAssetSettings();
        // The whole tree is copied, so that the edit below changes only the temporary copy and the
        // project's own file stays as it is.
        std::filesystem::copy(
            project.assetsPath, assets.Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        const std::filesystem::path config = assets.Path() / "resources/Config/balancing.json";
        nlohmann::json balancing = nlohmann::json::parse(std::ifstream(config));
        // Appending keeps the indices of the default levels and gives the test levels the next
        // ones in their listed order. TestLevel depends on this, so a new test level belongs at
        // the end.
        for (const nlohmann::json& level : nlohmann::json::parse(TEST_LEVELS)) balancing["Levels"].push_back(level);
        assets.Write("resources/Config/balancing.json", balancing.dump());
        return TempAssetSettings(assets);
    }

    static int DefaultLevelCount() {
        // Counts in the project's file, not in the temporary copy, which also holds the test
        // levels and would give a number that is too high.
        const engine::EngineSettings project = ProjectAssetSettings();
        std::ifstream file(project.assetsPath / "resources/Config/balancing.json");
        return static_cast<int>(nlohmann::json::parse(file)["Levels"].size());
    }
    // The first test level has k = 0. With 100 default levels, TestLevel(4) would be 104.
    static int TestLevel(int k) { return DefaultLevelCount() + k; }

    bool IsUnlocked(GameDefines::eFeature feature) const {
        // Only the score multiplier has its own flag; any other feature gets the answer of
        // collectionsUnlocked.
        return feature == GameDefines::eFeature::SCORE_MULTIPLIER ? multiplierUnlocked : collectionsUnlocked;
    }

    // What the map and the level-info popup set before the game flow starts a level round.
    void StartLevel(int level, bool useObjectives = true) {
        ControllerRound::_pLevel(level);
        ControllerRound::_pObjectives(GameData::GetLevelObjectives(level));
        ControllerRound::_pUseObjectives(useObjectives);
        ControllerRound::_pIsEvent(false);
        // Comes last, because the level, the objectives and the two flags have to be in place when
        // the round starts.
        round->StartRound();
    }

    // A level round with objectives of the test's own.
    void StartLevel(int level, std::vector<Level::LevelObjective> objectives) {
        ControllerRound::_pLevel(level);
        // The list was taken by value, so it can be moved on without touching the caller's.
        ControllerRound::_pObjectives(std::move(objectives));
        ControllerRound::_pUseObjectives(true);
        ControllerRound::_pIsEvent(false);
        round->StartRound();
    }

    // What the event popup sets before the game flow starts an event round.
    void StartEvent() {
        // Sets only the two flags. The level and objectives of an earlier StartLevel stay in the
        // controller's static state, which lets tests check what an event does after a level.
        ControllerRound::_pUseObjectives(false);
        ControllerRound::_pIsEvent(true);
        round->StartRound();
    }

    HandHolder& AddSlot(int index) {
        HandHolder& slot = MakeHandSlot(index);
        // Registering matters as much as making the slot: without it the screen would neither pass
        // moves on to the slot nor count its cards.
        screen->AddSlot(slot);
        return slot;
    }
    TestDisplayCard& MakeCard(std::string_view code) { return MakeBeltCard(code, belt); }

    // The player drags the card over the slot and lets go: a move.
    static void Drop(HandHolder& slot, DisplayCard& card) {
        // The pointer data below is default-made and names no card, so the dragged card has to be
        // set before the slot's handlers run. The pointer then enters before the drop, as in a
        // real drag.
        ScreenGame::_pDraggedCard(&card);
        engine::PointerEventData data;
        slot.OnPointerEnter(data);
        slot.OnDrop(data);
    }
    // The player taps the slot: a claim.
    static void Tap(HandHolder& slot) {
        engine::PointerEventData data;
        slot.OnPointerClick(data);
    }

    // One call to the high score service. The entries are kept in call order, so their number also
    // shows how often a score was sent.
    struct HighScore {
        int level;
        uint64_t score;
        bool forceSet;
    };

    // Has to stay above _engine: members are built in this order and destroyed in reverse, so the
    // folder is filled before the engine opens it and outlives the engine.
    testing_support::TempFolder _assets;
    engine::Engine _engine;
    // Set in the constructor and not deleted here; the objects behind these pointers are created
    // through the engine.
    TestGameFlow* flow = nullptr;
    ControllerDeck* deck = nullptr;
    ControllerDisplayCardPool* pool = nullptr;
    ControllerRound* round = nullptr;
    RoundScreen* screen = nullptr;
    TestEffectsLayer* effects = nullptr;
    engine::GameObject* belt = nullptr;
    bool multiplierUnlocked = true;
    bool collectionsUnlocked = true;
    // Added to level / 25 in the zone source. Setting it to 1 moves level 10 from zone 0 to zone 1
    // without changing the level.
    int zoneOffset = 0;
    std::optional<SelectedEvent::Selection> selectedEvent;
    // The recorder lists are not emptied by a new round. A test that starts several has to clear
    // them in between or expect the entries of the earlier rounds too.
    std::vector<HighScore> highScores;
    std::vector<std::string> wallet;
    std::vector<std::string> analytics;
    std::vector<std::string> tutorial;
};
