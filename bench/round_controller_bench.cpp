// A busy round through the round controller: every hazard kind on a short period, a full belt of cards
// the hazards pick from, three slots filling to five cards and claimed in turn, many objectives
// tracked, the multiplier running and a new pass of the deck drawn when the deck runs out. One benchmark
// iteration is 1,000 frames; the counter reports the time per frame.
#include "round/cards/ControllerDeck.h"
#include "round/cards/DisplayCard.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/screens/ScreenGame.h"
#include "round/services/FeatureUnlocks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Both the inner loop and the time_per_frame counter use this count, so changing it alters the
// length of an iteration but keeps the counter a time for one frame.
constexpr int FRAMES = 1000;
constexpr int BELT_CARDS = 40;
// The slots exist here only as card counts in slotCards; no HandHolder object is made for them.
constexpr int SLOTS = 3;

// A belt card whose overridden calls do nothing, so the hazards can pick it and act on it without
// the work of a displayed card.
class BenchCard final : public DisplayCard {
    ENGINE_TYPE_INLINE(BenchCard, DisplayCard, "BenchCard")
public:
    void Initialise(const engine::Vector3&, bool, bool, bool) override {}
    void SetDesiredPosition(const engine::Vector3&, bool) override {}
    void EnableRaycast(bool) override {}
    void DroppedToHand() override {}
    void InitialiseGem(bool) override {}
    void InitialiseBomb(bool, int) override {}
    void InitialiseDynamite(bool, int) override {}
    void InitialiseBonusMoves(bool, int) override {}
    void ExplodeCard(bool) override {}
    void UfoZapCard() override {}
    void FireballDestroy() override {}
    void PrePoolReturn() override {}
};

// Stands in for the game flow: a state change is only stored, so entering GAME_ROUND sets off
// nothing else.
class BenchFlow final : public ControllerGameFlow {
    ENGINE_TYPE_INLINE(BenchFlow, ControllerGameFlow, "BenchFlow")
public:
    void SetGameFlowState(eGameFlowState newState) override { _gameFlowState = newState; }

protected:
    // Registers this object as the flow instance, which code asking for the current flow then
    // gets.
    void OnCreate() override { _instance = this; }
};

// The play screen's part of a move and the hazard candidates: every belt card.
class BenchScreen final : public ScreenGame {
    ENGINE_TYPE_INLINE(BenchScreen, ScreenGame, "BenchScreen")
public:
    std::vector<DisplayCard*> belt;
    DisplayCard* ufoCard = nullptr;

    // Runs the six hazard updates for one move. The card is ignored, which is why the benchmark
    // can pass null.
    void OnCardDroppedToHand(const std::shared_ptr<Card>&) override {
        ControllerRound* round = ControllerRound::_pInstance();
        round->UpdateVines();
        round->UpdateUfo();
        round->UpdateBubbles();
        round->UpdateFire();
        round->UpdateShuffle();
        round->UpdateAvalanche();
    }
    // These four getters return the vector by value, so each call copies the 40 pointers and that
    // copy is part of the measured time.
    std::vector<DisplayCard*> GetAllPotentialVineableCards() override { return belt; }
    std::vector<DisplayCard*> GetAllPotentialBubbleCards() override { return belt; }
    std::vector<DisplayCard*> GetAllPotentialUfoZappableCards() override { return belt; }
    std::vector<DisplayCard*> GetAllPotentialFireCards() override { return belt; }
    DisplayCard* UFOGetSelectedCard() override { return ufoCard; }
    void UFOSetSelectedCard(DisplayCard* card) override { ufoCard = card; }
    // Nothing leaves the belt, so the hazards have the same 40 candidates in every frame.
    void RemoveConveyorCard(DisplayCard*) override {}
    int GetHandHoldersTotalCardCount() const override { return 0; }
    engine::Vector2 GetNukeScreenPoint(int) const override { return {}; }
    engine::Vector2 GetHandHolderScreenPoint(int, const engine::Vector3&) const override { return {}; }
    engine::Vector2 GetCoinScreenPoint() const override { return {}; }
    engine::Vector2 GetGemScreenPoint() const override { return {}; }
    engine::Vector2 GetTimerScreenPoint() const override { return {}; }
    void SwirlStart() override {}
    void ReleaseBubble(DisplayCard*) override {}
    void CreateBubbleEffects(DisplayCard*, int) override {}
    void OnBtnDeadSpace() override {}
    void FireRocket(int) override {}
    void BoostUsed(int) override {}
    void PulseCoins() override {}
    void PulseGems() override {}
    void PulseTimer() override {}
};

// The busiest level of the default data set's kinds: every hazard on a short period.
class BusyRound final : public ControllerRound {
    ENGINE_TYPE_INLINE(BusyRound, ControllerRound, "BusyRound")
public:
    // Must run after StartRound, so that these values are the ones in force whatever the start has
    // set. Each chained assignment gives a hazard's period and its current count the same value:
    // vines get 2 and 2, the shuffle 5 and 5.
    void MakeBusy() {
        _hasVines = _hasUfo = _hasBubbles = _hasFire = _hasShuffle = _hasAvalanche = true;
        _vineMoves = _vineCurrentMoves = 2;
        _ufoMoves = _ufoCurrentMoves = 3;
        _bubbleMoves = _bubbleCurrentMoves = 2;
        _fireMoves = _fireCurrentMoves = 3;
        _shuffleMoves = _shuffleCurrentMoves = 5;
        _fairyMoves = 2;
        _avalancheMoves = _avalancheCurrentMoves = 4;
        _avalancheHold = 1;
        _gemsPerDeck = 4;
        _bombsPerDeck = 2;
        _dynamitePerDeck = 2;
        _blindsPerDeck = 8;
        _bonusMovesValues = {3, 2, 1};
        _bonusMovesPerDeck = 3;
    }
};

void BM_BusyRound(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject::Create("UICamera");
    engine::GameObject::Create("GameFlow")
        .AddComponent<BenchFlow>()
        ->SetGameFlowState(ControllerGameFlow::eGameFlowState::GAME_ROUND);
    ControllerDeck* deck = engine::GameObject::Create("Deck").AddComponent<ControllerDeck>();
    BusyRound* round = engine::GameObject::Create("Round").AddComponent<BusyRound>();
    BenchScreen* screen = engine::GameObject::Create("Play", true).AddComponent<BenchScreen>();
    screen->RegisterScreen();
    for (int i = 0; i < BELT_CARDS; ++i) {
        screen->belt.push_back(engine::GameObject::Create("Card" + std::to_string(i)).AddComponent<BenchCard>());
    }
    // The check is installed through a static call and outlives the engine made here, hence the
    // reset at the end of the function.
    FeatureUnlocks::InstallCheck([](GameDefines::eFeature) { return true; });

    // Twelve default objectives, handed over with their flag before StartRound so that the round
    // starts with them in place.
    std::vector<Level::LevelObjective> objectives(12);
    ControllerRound::_pObjectives(objectives);
    ControllerRound::_pUseObjectives(true);
    round->StartRound();
    round->MakeBusy();
    round->InitCardTypeIndices();
    engine.Step();

    // The deal index, slot counts and frame number live outside the measured loop, so an iteration
    // continues the round where the last one stopped.
    int dealIndex = 0;
    std::vector<int> slotCards(SLOTS, 0);
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < FRAMES; ++i, ++frame) {
            // Frames go to slots 0, 1, 2 in turn. Slot 0 gets its fifth card at frame 12, slot 1
            // at 13 and slot 2 at 14, so three hands are claimed in every 15 frames.
            const int slot = frame % SLOTS;
            deck->DealCard(dealIndex);
            // An index of zero after the deal marks a new pass of the deck, for which the card
            // type and blind indices are drawn again.
            if (dealIndex == 0) {
                round->InitCardTypeIndices();
                round->InitBlindIndices();
            }
            screen->OnCardDroppedToHand(nullptr);
            round->OnCardDroppedToHand();
            if (++slotCards[static_cast<size_t>(slot)] == HandHolder::MAX_CARDS) {
                // Five cards over four suits: suits 0 to 3 are collected once each, then suit 0 a
                // second time.
                for (int c = 0; c < HandHolder::MAX_CARDS; ++c) round->CollectSuit(c % 4);
                round->HandPlayed(120.0 + frame, frame % 10, frame % 4, {}, 14);
                slotCards[static_cast<size_t>(slot)] = 0;
            }
            engine.Step(1.0 / 120.0);
        }
    }
    // The rate is frames per second, and kInvert turns it into seconds per frame: 10 iterations in
    // 0.5 s are 20,000 frames per second, shown as 50u.
    state.counters["time_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * FRAMES,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // An empty check replaces the one that opens every feature, so it does not carry over to code
    // run later in the process.
    FeatureUnlocks::InstallCheck({});
}
// With 1,000 frames in an iteration, the milliseconds printed for it read directly as microseconds
// per frame.
BENCHMARK(BM_BusyRound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
