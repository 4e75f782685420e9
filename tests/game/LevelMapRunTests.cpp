#include "frontend/levelflow/ScreenPopupLevelEnd.h"
#include "frontend/levelflow/ScreenPopupLevelInfo.h"
#include "frontend/map/ScreenMap.h"
#include "progress/collections/ControllerCollections.h"
#include "round/controller/ControllerRound.h"
#include "round/format/DisplayNumber.h"
#include "round/services/FrontEndScreens.h"
#include "tests/game/ScreenGameTestSupport.h"

#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"

#include "engine/core/Objects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

// A player's run over the front end: from the main menu through the map, the level info popup, a played
// level 1 and its level-end popup back to the map, where level 2 is open.

namespace {

using namespace screen_game_testing;

// The hub's tab bar, which the game flow needs before it shows the map, as the main menu's hub will bring it.
class StandInNavigationLayer final : public ScreenBaseProject<StandInNavigationLayer>,
                                     public FrontEndScreens::INavigationLayer {
    ENGINE_TYPE_INLINE(StandInNavigationLayer, ScreenBaseProject<StandInNavigationLayer>, "StandInNavigationLayer")
public:
    GameDefines::eNavigationTab _pActiveTab() const override { return _tab; }
    void _pActiveTab(GameDefines::eNavigationTab tab) override { _tab = tab; }

private:
    GameDefines::eNavigationTab _tab = GameDefines::eNavigationTab::HOME;
};

class LevelMapRunTests : public ScreenGameTests {
protected:
    void RegisterNavigationLayer() {
        BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
        engine::GameObject& prefab = engine::GameObject::Create(std::string(FrontEndScreens::LAYER_NAVIGATION), true);
        prefab.SetActive(false);
        prefab.AddComponent<engine::Canvas>();
        prefab.AddComponent<engine::CanvasGroup>();
        prefab.AddComponent<StandInNavigationLayer>()->_isLayer = true;
        facade->BeginRegisteringScreens();
        facade->LoadScreenPrefab(prefab.GetComponent<StandInNavigationLayer>());
        facade->EndRegisteringScreens();
        engine::Destroy(&prefab);
        _game.Step(FRAME);
    }
    // The main menu's start: the game flow goes to the level selection, which shows the map.
    void StartFromMainMenuToTheMap() {
        ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
        _game.StepFrames(10, FRAME);
    }
    // Plays level 1's one slot by pairs until the round ends.
    void PlayLevelOne() {
        for (int step = 0; step < 20000 && ControllerGameFlow::_pGameFlowState() == eGameFlowState::GAME_ROUND;
             ++step) {
            HandHolder& slot = Slot(0);
            if (slot._pHandType() >= eHandType::PAIR) {
                Tap(SlotPoint(0));
                continue;
            }
            const DisplayCard* pick = nullptr;
            for (const auto& entry : Screen()->_pConveyorCards()) {
                const DisplayCard* card = entry.Get();
                if (card == nullptr || !card->_card) continue;
                for (const auto& held : *slot._pHandCards()) {
                    if (held->card->_pValue() == card->_card->_pValue()) pick = card;
                }
            }
            const auto& belt = Screen()->_pConveyorCards();
            if (pick == nullptr && !belt.empty() && belt.back()->_desiredPosition.x < -450 && slot._pCardCount() < 4) {
                pick = belt.back().Get();
            }
            if (pick != nullptr) {
                Drag(CardPoint(pick), SlotPoint(0));
                continue;
            }
            _game.Step(FRAME);
        }
    }
    static engine::Vector2 PointOf(const engine::GameObject& object) {
        return engine::RectTransformUtility::WorldToScreenPoint(ScreenMap::_pInstance()->_pUiCamera(),
                                                                object.GetTransform().GetPosition());
    }
    static engine::GameObject* Part(engine::GameObject& root, const std::string& name) {
        for (engine::GameObject* child : root.GetChildren()) {
            if (child->GetName() == name) return child;
        }
        return nullptr;
    }
};

TEST_F(LevelMapRunTests, LevelOneIsPlayedFromTheMapAndTheMapOpensLevelTwo) {
    BootToMainMenu();
    RegisterNavigationLayer();
    // The player's map and level selection are open, as they are once the tutorial is over; the player is
    // on level 1.
    ControllerCollections::SetMapLevel(11);
    StartFromMainMenuToTheMap();
    ControllerCollections::SetMapLevel(1);
    ScreenMap* map = ScreenMap::_pInstance();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->_pIsShowing()) << "the level selection shows the map";
    StepFrames(5);
    ASSERT_TRUE(map->_levelMarkers[1]->_objCurrent->IsActiveSelf());
    ASSERT_TRUE(map->_levelMarkers[2]->_objLocked->IsActiveSelf());

    // A tap on level 1's marker opens its level info; its start button starts the round.
    Tap(PointOf(map->_levelMarkers[1]->GetGameObject()));
    ScreenPopupLevelInfo* info = ScreenPopupLevelInfo::_pInstance();
    ASSERT_TRUE(info->_pIsShowing());
    StepFrames(30);
    engine::GameObject* panel = Part(info->GetGameObject(), "Panel");
    ASSERT_NE(panel, nullptr);
    Tap(PointOf(*Part(*panel, "BtnStart")));
    StepUntil([] { return ControllerGameFlow::_pGameFlowState() == eGameFlowState::GAME_ROUND; }, 2);
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
    ASSERT_EQ(ControllerRound::_pLevel(), 1);
    StepUntil([] { return !Screen()->_pReadySetGo(); }, 10);

    PlayLevelOne();
    StepUntil([] { return ControllerGameFlow::_pGameFlowState() == eGameFlowState::LEVEL_COMPLETE; }, 10);
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::LEVEL_COMPLETE);

    // The level-end popup shows the completed level and its score, and applies it.
    ScreenPopupLevelEnd* end = ScreenPopupLevelEnd::_pInstance();
    ASSERT_TRUE(end->_pIsShowing());
    EXPECT_TRUE(end->_objPassed->IsActiveSelf());
    EXPECT_FALSE(end->_objButtonRestart->IsActiveSelf());
    EXPECT_EQ(end->_txtScore->GetText(), DisplayNumber::Grouped(ControllerRound::_pScore()));
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 2);
    EXPECT_GT(ControllerCollections::GetHighScore(1), 0u);

    // Continue goes back to the map, which plays level 2's unlock.
    StepFrames(30);
    Tap(PointOf(*Part(*Part(end->GetGameObject(), "Panel"), "BtnContinue")));
    StepUntil([map] { return map->_pIsShowing(); }, 2);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::LEVEL_SELECT);
    ASSERT_TRUE(map->_pIsShowing());
    EXPECT_FALSE(end->_pIsShowing());
    StepFrames(10);
    EXPECT_TRUE(map->_levelMarkers[2]->_objLocked->IsActiveSelf()) << "the unlock waits a second";
    _game.StepFrames(70, FRAME);
    EXPECT_TRUE(map->_levelMarkers[2]->_objCurrent->IsActiveSelf()) << "level 2 is open";
    EXPECT_TRUE(map->_levelMarkers[1]->_objCompleteTutorial->IsActiveSelf());
}

}  // namespace
