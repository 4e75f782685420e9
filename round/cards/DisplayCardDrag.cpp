#include "round/cards/DisplayCard.h"
#include "round/controller/ControllerRound.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/screens/ScreenGame.h"
#include "round/services/TutorialSignals.h"

#include "framework/haptics/HapticManager.h"
#include "framework/screens/PopupHelpers.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/events/EventSystem.h"

#include <optional>

using BraskEngine::eHapticType;
using BraskEngine::HapticManager::DoHaptic;
using GameDefines::eCardCanvasOrder;
using eGameFlowState = ControllerGameFlow::eGameFlowState;

namespace {

bool InGameRound() { return ControllerGameFlow::_pGameFlowState() == eGameFlowState::GAME_ROUND; }

}  // namespace

void DisplayCard::OnPointerClick(engine::PointerEventData& /*eventData*/) { TutorialSignals::ReportPotentialTap(); }

void DisplayCard::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    TutorialSignals::ReportPotentialTap();
    if (ControllerRound::_pHasMovesLimit() && ControllerRound::_pMovesRemaining() <= 0) return;
    if (!_draggable || !InGameRound()) return;
    // The play screen drags one card at a time: a second finger does not lift another card.
    const DisplayCard* dragged = ScreenGame::_pDraggedCard();
    if (dragged != nullptr && dragged != this && dragged->_dragging) return;
    _dragging = true;
    ScreenGame::_pDraggedCard(this);
    // The slot under the finger receives the drop.
    EnableRaycast(false);
    DoHaptic(eHapticType::LIGHT_IMPACT);
    _zRot = 0;
    BraskEngine::PopupHelpers::PlaySound("GAME_CARDDRAG");
    SetLayerOrders(eCardCanvasOrder::BOMB_DRAGGING);
}

void DisplayCard::OnDrag(engine::PointerEventData& eventData) {
    if (!_draggable || !_dragging) return;
    const ScreenGame* screen = ScreenGame::_pInstance();
    if (screen == nullptr) return;
    if (!InGameRound()) {
        ForceEndDrag();
        return;
    }
    const engine::RectTransform* belt = screen->_pRectTransConveyor();
    if (belt == nullptr) return;
    const std::optional<engine::Vector2> local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *belt, eventData.position, screen->_pUiCamera());
    if (local) _dragPosition = *local;
}

void DisplayCard::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    if (_draggable && _dragging) EndDrag();
}

void DisplayCard::EndDrag() {
    _dragging = false;
    ScreenGame::_pDraggedCard(nullptr);
    BraskEngine::PopupHelpers::PlaySound("GAME_CARDDRAG");
    EnableRaycast(true);
    SetLayerOrders(eCardCanvasOrder::BOMB_INITIAL);
}

void DisplayCard::ForceEndDrag() {
    if (!_dragging) return;
    // The finger's drag ends through the event system, which sends this card its end-drag and no drop; a
    // drag the event system does not know of ends here.
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->CancelDrag(GetGameObject());
    if (_dragging && _draggable) EndDrag();
}

void DisplayCard::OnApplicationPause(bool /*paused*/) { ForceEndDrag(); }

void DisplayCard::OnApplicationFocus(bool /*focused*/) { ForceEndDrag(); }
