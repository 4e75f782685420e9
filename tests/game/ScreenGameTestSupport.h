#pragma once

#include "round/cards/DisplayCard.h"
#include "round/data/GameData.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/flow/GameFlowRound.h"
#include "round/screens/ScreenGame.h"
#include "round/services/PlayerCollections.h"
#include "round/services/TutorialTriggers.h"
#include "round/slots/HandHolder.h"

#include "engine/core/Transform.h"
#include "engine/input/InputSimulator.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// The shipped game booted to its main menu, with the player's frontier level set, and a player's fingers
// on the play screen.
namespace screen_game_testing {

using eGameFlowState = ControllerGameFlow::eGameFlowState;
using GameDefines::eHandType;
using GameDefines::eValue;

constexpr double FRAME = 1.0 / 60.0;
// The game's target rate, at which the round's per-frame steps that are not scaled by time are tuned.
constexpr double FRAME_120 = 1.0 / 120.0;

// The belt's state, as the screen keeps it.
class BeltState : public ScreenGame {
public:
    static int DealCount() { return _pInstance()->*(&BeltState::_dealCount); }
    static float XPos() { return _pInstance()->*(&BeltState::_xPos); }
    static void FreezeFor(float seconds) { _pInstance()->*(&BeltState::_freezeConveyorTime) = seconds; }
    static float WarningAlpha() { return _pInstance()->*(&BeltState::_warningAlpha); }
    static float BladeSpinSpeed() { return _pInstance()->*(&BeltState::_bladeSpinSpeed); }
    static bool SpeedUpHeld() { return _pInstance()->*(&BeltState::_boostConveyorSpeed); }
};

// The screen point of a scene object.
inline engine::Vector2 ScreenPointOfObject(const engine::GameObject& object) {
    return engine::RectTransformUtility::WorldToScreenPoint(ScreenGame::_pInstance()->_pUiCamera(),
                                                            object.GetTransform().GetPosition());
}

class ScreenGameTests : public ::testing::Test {
public:
    ~ScreenGameTests() override { PlayerCollections::InstallSource({}); }

    // The game boots to its main menu on the shipped collections (the saved frontier level).
    void BootToMainMenu() {
        _game.Boot();
        for (int frame = 0; frame < 600 && ControllerGameFlow::_pGameFlowState() != eGameFlowState::MAIN_MENU;
             ++frame) {
            _game.Step(FRAME);
        }
        ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::MAIN_MENU);
        // The play screen's own tests run without the tutorial's scripts; the tutorial tests keep them.
        if (!_withTutorial) TutorialTriggers::InstallReceivers({}, {});
    }

    // The game boots to its main menu with the player's frontier level at `mapLevel`. The shipped
    // collections install their own source as the game boots; the fixture's takes its place once the game
    // is up, so that the frontier level is `mapLevel` and no feature unlocks with it.
    void BootToMainMenu(int mapLevel) {
        BootToMainMenu();
        if (testing::Test::HasFatalFailure()) return;
        PlayerCollections::Source source;
        source.mapLevel = [mapLevel] { return mapLevel; };
        PlayerCollections::InstallSource(std::move(source));
    }

    // The main menu's start: with the map still locked the game goes through LEVEL_SELECT into a round of
    // the frontier level, and the intro plays out.
    void StartFromMainMenu() {
        ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
        ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
        ASSERT_NE(Screen(), nullptr);
        ASSERT_TRUE(Screen()->_pIsShowing());
        for (int frame = 0; frame < 600 && Screen()->_pReadySetGo(); ++frame) _game.Step(FRAME);
        ASSERT_FALSE(Screen()->_pReadySetGo()) << "the intro ends";
    }

    // The new-feature popup of a level that presents one is closed with a tap; then the intro plays out.
    void StartFromMainMenuClosingTheFeaturePopup() {
        ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
        ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
        _game.StepFrames(30, FRAME);
        ASSERT_TRUE(Screen()->_pReadySetGo()) << "the intro waits for the popup";
        ASSERT_FALSE(Screen()->_pReadySetGoPlayed());
        Tap({540, 960});
        for (int frame = 0; frame < 600 && Screen()->_pReadySetGo(); ++frame) _game.Step(FRAME);
        ASSERT_FALSE(Screen()->_pReadySetGo()) << "the intro ends";
    }

    // The level-info popup's start of a level round (the map is not needed), then the intro plays out; a
    // new-feature popup is closed with a tap.
    void StartLevel(int level) {
        GameFlowRound::_pUseObjectives(true);
        GameFlowRound::_pIsEvent(false);
        GameFlowRound::_pLevel(level);
        GameFlowRound::_pObjectives(GameData::GetLevelObjectives(level));
        ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::GAME_ROUND);
        ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
        StepUntil([] { return !Screen()->_pReadySetGo(); }, 1);
        if (Screen()->_pReadySetGo() && !Screen()->_pReadySetGoPlayed()) Tap({540, 960});
        StepUntil([] { return !Screen()->_pReadySetGo(); }, 10);
        ASSERT_FALSE(Screen()->_pReadySetGo()) << "the intro ends";
    }

    // The slots the level plays with.
    static std::vector<HandHolder*> ActiveSlots() {
        std::vector<HandHolder*> slots;
        for (int index = 0; index < Screen()->GetNumHandHolders(); ++index) {
            HandHolder* slot = Screen()->GetHandHolder(index);
            if (slot != nullptr && slot->GetGameObject().IsActiveSelf()) slots.push_back(slot);
        }
        return slots;
    }

    // Plays the round by pairs: a belt card that pairs with a slot card goes into that slot, a card about
    // to reach the saw goes into the emptiest slot, and every pair or better is claimed with a tap.
    void PlayRoundByPairs(int maxSteps) {
        for (int step = 0; step < maxSteps && ControllerGameFlow::_pGameFlowState() == eGameFlowState::GAME_ROUND;
             ++step) {
            const std::vector<HandHolder*> slots = ActiveSlots();
            const auto claimable = std::find_if(slots.begin(), slots.end(), [](const HandHolder* slot) {
                return slot->_pHandType() >= eHandType::PAIR;
            });
            if (claimable != slots.end()) {
                Tap(SlotPoint((*claimable)->_pIndex()));
                continue;
            }
            if (!DropAPairingCard(slots)) _game.Step(FRAME);
        }
    }

    bool DropAPairingCard(const std::vector<HandHolder*>& slots) {
        for (const auto& entry : Screen()->_pConveyorCards()) {
            const DisplayCard* card = entry.Get();
            if (card == nullptr || !card->_card) continue;
            for (const HandHolder* slot : slots) {
                if (slot->_pCardCount() >= HandHolder::MAX_CARDS) continue;
                for (const auto& held : *slot->_pHandCards()) {
                    if (held->card->_pValue() != card->_card->_pValue()) continue;
                    Drag(CardPoint(card), SlotPoint(slot->_pIndex()));
                    return true;
                }
            }
        }
        const auto& belt = Screen()->_pConveyorCards();
        if (belt.empty() || belt.back()->_desiredPosition.x >= -450) return false;
        const auto emptiest = std::min_element(
            slots.begin(), slots.end(),
            [](const HandHolder* a, const HandHolder* b) { return a->_pCardCount() < b->_pCardCount(); });
        if (emptiest == slots.end() || (*emptiest)->_pCardCount() >= HandHolder::MAX_CARDS - 1) return false;
        Drag(CardPoint(belt.back().Get()), SlotPoint((*emptiest)->_pIndex()));
        return true;
    }

    // Steps at the game's target rate.
    void Step120(double seconds) { _game.StepSeconds(seconds, FRAME_120); }
    void StepUntil120(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME_120) && !done(); ++frame) _game.Step(FRAME_120);
    }

    static ScreenGame* Screen() { return ScreenGame::_pInstance(); }
    static HandHolder& Slot(int index) { return *Screen()->GetHandHolder(index); }
    static engine::Vector2 SlotPoint(int index) {
        return Screen()->GetHandHolderScreenPoint(index, engine::Vector3::ZERO);
    }
    static int BeltIndexOf(const DisplayCard* card) {
        const auto& cards = Screen()->_pConveyorCards();
        const auto found = std::find_if(cards.begin(), cards.end(), [card](const auto& c) { return c.Get() == card; });
        return found == cards.end() ? -1 : static_cast<int>(found - cards.begin());
    }
    static engine::Vector2 CardPoint(const DisplayCard* card) {
        return Screen()->GetConveyorCardScreenPoint(BeltIndexOf(card));
    }
    // Where any card is on the screen, in a slot or on the belt.
    static engine::Vector2 ScreenPointOf(const DisplayCard& card) {
        return engine::RectTransformUtility::WorldToScreenPoint(Screen()->_pUiCamera(),
                                                                card.GetTransform().GetPosition());
    }
    static DisplayCard* BeltCard(int index) { return Screen()->_pConveyorCards()[static_cast<size_t>(index)].Get(); }

    void StepUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME) && !done(); ++frame) _game.Step(FRAME);
    }
    // Waits until the belt holds at least `count` cards.
    void WaitForBeltCards(int count) {
        StepUntil([count] { return Screen()->NumberOfCardsOnConveyor() >= count; }, 60);
        ASSERT_GE(Screen()->NumberOfCardsOnConveyor(), count);
    }

    // A finger presses at `from`, moves to `to` and lifts there: three frames.
    void Drag(engine::Vector2 from, engine::Vector2 to, int finger = 0) {
        _game.GetInput().SetTouch(finger, from);
        _game.Step(FRAME);
        _game.GetInput().SetTouch(finger, to);
        _game.Step(FRAME);
        _game.GetInput().ReleaseTouch(finger);
        _game.Step(FRAME);
    }
    void StepFrames(int frames) { _game.StepFrames(frames, FRAME); }
    // The program quits and starts again on the same device folder: `_game` is then the new run, not booted.
    void Restart() {
        _game.Quit();
        _run.reset();
        _run.emplace(testing_support::ShippedGameSettings(_data.Path()));
    }
    void Tap(engine::Vector2 point) {
        _game.GetInput().SetTouch(0, point);
        _game.GetInput().ReleaseTouch(0);
        _game.StepFrames(2, FRAME);
    }

    bool _withTutorial = false;
    testing_support::TempFolder _data;
    std::optional<engine::Engine> _run{std::in_place, testing_support::ShippedGameSettings(_data.Path())};
    engine::Engine& _game = *_run;
};

}  // namespace screen_game_testing
