// A busy round on the real play screen of the shipped game: level 84, whose data turns every hazard on (vines,
// the UFO, bubbles, the volcano and fire, the fairy's shuffle, the avalanche), with a full belt of every card
// state (face down, gem, bomb, dynamite, bonus moves, blocker, joker, vine, bubble, fire, ice under the FREEZE
// boost), the oldest card dragged by a finger into the three slots in turn as it nears the saw, the slots
// emptied once all three are full. One benchmark iteration is 1,000 frames of the whole engine; the counter
// reports the time per frame, and the hazard counters show that each hazard acted.
#include "bench/ShippedGameBench.h"
#include "round/controller/ControllerRound.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/screens/ScreenGame.h"
#include "round/services/PlayerCollections.h"
#include "round/slots/HandHolder.h"

#include "engine/core/Transform.h"
#include "engine/input/InputSimulator.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/ui/RectTransformUtility.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

using eGameFlowState = ControllerGameFlow::eGameFlowState;

constexpr int FRAMES = 1000;
constexpr double FRAME = 1.0 / 120.0;
constexpr int SLOTS = 3;
// The level with every hazard, and its clock kept from running out between iterations.
constexpr int EVERY_HAZARD_LEVEL = 84;
constexpr float ROUND_SECONDS = 420;
constexpr float TAKE_BEFORE_SAW_X = -400;

using bench_support::BoostSwitch;

// Gives a newly dealt card the next of the card states in turn.
void Dress(DisplayCard& card, int kind) {
    switch (kind % 11) {
        case 0: card._showFront = false; break;
        case 1: card.InitialiseGem(true); break;
        case 2: card.InitialiseBomb(true, 2); break;
        case 3: card.InitialiseDynamite(true, 1); break;
        case 4: card.InitialiseBonusMoves(true, 3); break;
        case 5:
            card._card->_pValue(GameDefines::eValue::BLOCKER);
            card._blockerLife = 3;
            break;
        case 6: card._card->_pValue(GameDefines::eValue::JOKER); break;
        case 7:
            card._hasVine = true;
            card._vineLife = 2.5f;
            break;
        case 8:
            card._hasBubble = true;
            card._bubbleScaleTime = 0;
            break;
        case 9:
            card._fireLife = 3;
            card._fireSpread = 1;
            break;
        default: break;
    }
}

class FullBelt {
public:
    FullBelt() : _game(Settings()) {
        _game.Boot();
        for (int i = 0; i < 2000 && ControllerGameFlow::_pGameFlowState() != eGameFlowState::MAIN_MENU; ++i) Step();
        // The shipped collections install their source as the game boots; this one takes its place once the game
        // is up, so that the frontier level is the level with every hazard.
        PlayerCollections::Source source;
        source.mapLevel = [] { return EVERY_HAZARD_LEVEL; };
        // A nuke in stock keeps full slots from failing the round.
        source.getBoost = [](int) { return 1; };
        PlayerCollections::InstallSource(std::move(source));
        ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
        if (ControllerRound::_pLevel() != EVERY_HAZARD_LEVEL)
            throw std::runtime_error("the round is not the level with every hazard");
        for (int i = 0; i < 2000 && Screen().NumberOfCardsOnConveyor() < 6; ++i) Frame();
        BoostSwitch::Set(GameDefines::eBoost::FREEZE, true);
    }
    ~FullBelt() { PlayerCollections::InstallSource({}); }
    FullBelt(const FullBelt&) = delete;
    FullBelt& operator=(const FullBelt&) = delete;

    static ScreenGame& Screen() { return *ScreenGame::_pInstance(); }

    // One frame of play: new cards dressed, the oldest card taken into a slot before the saw.
    void Frame() {
        const auto& belt = Screen()._pConveyorCards();
        if (!belt.empty() && belt.front().Get() != _newest) {
            _newest = belt.front().Get();
            Dress(*_newest, _dealt++);
        }
        if (_finger == 0 && !belt.empty() && belt.back()->_desiredPosition.x < TAKE_BEFORE_SAW_X) {
            _dragged = belt.back().Get();
            _finger = 1;
        }
        switch (_finger) {
            case 1: _game.GetInput().SetTouch(0, PointOf(_dragged->GetTransform())); break;
            case 2: _game.GetInput().SetTouch(0, SlotPoint()); break;
            case 3: _game.GetInput().ReleaseTouch(0); break;
            default: break;
        }
        Step();
        CountSequences();
        if (_finger == 3) NextSlot();
        if (_finger > 0) _finger = _finger == 3 ? 0 : _finger + 1;
    }

    int Swirls() const { return _swirls; }
    int Avalanches() const { return _avalanches; }

private:
    // The fairy's swirls and the avalanches begun so far.
    void CountSequences() {
        if (ScreenGame::_pSwirlActive() && !_swirlWas) ++_swirls;
        if (ScreenGame::_pAvalancheActive() && !_avalancheWas) ++_avalanches;
        _swirlWas = ScreenGame::_pSwirlActive();
        _avalancheWas = ScreenGame::_pAvalancheActive();
    }
    static engine::EngineSettings Settings() { return bench_support::ShippedGameSettings("round_screen_bench"); }
    void Step() { _game.Step(FRAME); }
    static engine::Vector2 PointOf(const engine::Transform& transform) {
        return engine::RectTransformUtility::WorldToScreenPoint(Screen()._pUiCamera(), transform.GetPosition());
    }
    engine::Vector2 SlotPoint() const { return Screen().GetHandHolderScreenPoint(_slot, engine::Vector3::ZERO); }
    void NextSlot() {
        if (Screen().GetHandHolderCardCount(_slot) < HandHolder::MAX_CARDS) return;
        _slot = (_slot + 1) % SLOTS;
        if (_slot != 0) return;
        for (int slot = 0; slot < SLOTS; ++slot) Screen().GetHandHolder(slot)->Initialise(slot);
    }

    engine::Engine _game;
    DisplayCard* _newest = nullptr;
    DisplayCard* _dragged = nullptr;
    int _dealt = 0;
    int _finger = 0;
    int _slot = 0;
    int _swirls = 0;
    int _avalanches = 0;
    bool _swirlWas = false;
    bool _avalancheWas = false;
};

void BM_FullBeltOnThePlayScreen(benchmark::State& state) {
    FullBelt belt;
    for (auto _ : state) {
        ControllerRound::_pGameTime(ROUND_SECONDS);
        for (int frame = 0; frame < FRAMES; ++frame) belt.Frame();
        if (ControllerGameFlow::_pGameFlowState() != eGameFlowState::GAME_ROUND) {
            state.SkipWithError("the round ended");
            break;
        }
    }
    // Seconds per frame (shown with its SI prefix, "29u" for 29 microseconds).
    state.counters["time_per_frame"] =
        benchmark::Counter(FRAMES, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["belt_cards"] = FullBelt::Screen().NumberOfCardsOnConveyor();
    state.counters["level"] = ControllerRound::_pLevel();
    state.counters["swirls"] = belt.Swirls();
    state.counters["avalanches"] = belt.Avalanches();
    state.counters["ufo_zaps"] = static_cast<double>(ControllerRound::_pUfoZaps());
    state.counters["bubble_float_cards"] = static_cast<double>(ControllerRound::_pFloatCards());
}
BENCHMARK(BM_FullBeltOnThePlayScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
