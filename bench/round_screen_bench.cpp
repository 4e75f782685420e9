// A full belt on the real play screen of the shipped game: a round of level 11 with every card state on
// the belt (face down, gem, bomb, dynamite, bonus moves, blocker, joker, vine, bubble, fire, ice under the
// FREEZE boost), the oldest card dragged by a finger into the three slots in turn as it nears the saw, the
// slots emptied once all three are full. One benchmark iteration is 1,000 frames of the whole engine; the
// counter reports the time per frame.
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
#include <vector>

namespace {

using eGameFlowState = ControllerGameFlow::eGameFlowState;

constexpr int FRAMES = 1000;
constexpr double FRAME = 1.0 / 120.0;
constexpr int SLOTS = 3;
constexpr float TAKE_BEFORE_SAW_X = -400;

// The screen's boosts, as the boost buttons set them.
class BoostSwitch : public ScreenGame {
public:
    static void Set(GameDefines::eBoost boost, bool active) {
        (_pInstance()->*(&BoostSwitch::_boostActive))[static_cast<size_t>(boost)] = active;
        // An active boost runs until its timer ends it: long enough for every iteration.
        (_pInstance()->*(&BoostSwitch::_boostTimer))[static_cast<size_t>(boost)] = active ? 1e9f : 0.0f;
    }
};

std::filesystem::path AssetsFolder() {
    if (const char* source = std::getenv("PROJECT_SOURCE_DIR")) return std::filesystem::path(source) / "assets";
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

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
        // Installed once the shipped collections have installed theirs as the game booted.
        PlayerCollections::Source source;
        source.mapLevel = [] { return 11; };
        // A nuke in stock keeps full slots from failing the round.
        source.getBoost = [](int) { return 1; };
        PlayerCollections::InstallSource(std::move(source));
        ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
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
        if (_finger == 3) NextSlot();
        if (_finger > 0) _finger = _finger == 3 ? 0 : _finger + 1;
    }

private:
    static engine::EngineSettings Settings() {
        engine::EngineSettings settings = engine::EngineSettings::Load(AssetsFolder());
        settings.persistentDataPath = std::filesystem::temp_directory_path() / "round_screen_bench";
        return settings;
    }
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
};

void BM_FullBeltOnThePlayScreen(benchmark::State& state) {
    FullBelt belt;
    for (auto _ : state) {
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
}
BENCHMARK(BM_FullBeltOnThePlayScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
