/*
 * Shows the selected event with its leaderboard, timer and entry cost, and starts the event round.
 * OnShowScreen takes the event from ControllerEvents and resets the flags; OnFrame then steps the
 * leaderboard reading and refreshes the panel. The two buttons just set a flag and play a clip,
 * apart from the entry cost, which is taken at the press. OnFrame waits for the clip to finish
 * before it leaves the popup or switches the game flow to the round.
 */
#include "frontend/events/ScreenPopupEvent.h"

#include "frontend/common/BoardReading.h"
#include "frontend/common/ScreenTexts.h"
#include "frontend/mainmenu/ScreenLayerStats.h"
#include "online/analytics/game/ProjectAnalyticsFacade.h"
#include "progress/collections/ControllerCollections.h"
#include "progress/events/ControllerEvents.h"
#include "progress/events/CurrentEventData.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/data/TimedEvent.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/format/GlobalDefines.h"
#include "round/screens/ScreenGame.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/sound/SoundFacade.h"
#include "utilities/extensions/ExtensionMethods.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

ENGINE_REGISTER_TYPE(ScreenPopupEvent)

using BraskEngine::PopupHelpers::PlayClip;
using BraskEngine::PopupHelpers::PlaySound;

void ScreenPopupEvent::Describe(engine::TypeBuilder<ScreenPopupEvent>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _txtTitle);
    ENGINE_FIELD(type, _txtTimer);
    ENGINE_FIELD(type, _txtCost);
    ENGINE_FIELD(type, _txtLeaderboardRanks);
    ENGINE_FIELD(type, _txtLeaderboardNames);
    ENGINE_FIELD(type, _txtLeaderboardScores);
    ENGINE_FIELD(type, _objUnranked);
    ENGINE_FIELD(type, _txtLeaderboardBestRank);
    ENGINE_FIELD(type, _txtLeaderboardBestName);
    ENGINE_FIELD(type, _txtLeaderboardBestScore);
    ENGINE_FIELD(type, _objStart);
    ENGINE_FIELD(type, _btnStart);
    ENGINE_FIELD(type, _objSpinner);
    type.Method("OnBtnBack", &ScreenPopupEvent::OnBtnBack);
    type.Method("OnBtnStart", &ScreenPopupEvent::OnBtnStart);
}

// The board's name is built from the event id, so event 42 reads "event_42" and each event has its
// own board.
std::string ScreenPopupEvent::LeaderboardId(const CurrentEventData& eventData) {
    return "event_" + std::to_string(eventData._id);
}

void ScreenPopupEvent::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    // The popup is reused, so flags left from the last visit would end it at once or keep the new
    // event's scores from being read.
    _backPressed = _startPressed = _flowEnded = _requestedScores = _filteredScores = _displayedScores = false;
    BoardReading::Clear({&_txtLeaderboardRanks, &_txtLeaderboardNames, &_txtLeaderboardScores, _objUnranked.Get(),
                         _txtLeaderboardBestRank.Get(), _txtLeaderboardBestName.Get(), _txtLeaderboardBestScore.Get()});
    PlayClip(_anim.Get(), CLIP_IN);
    // The event is held for the whole visit; a later change of selection takes effect at the next
    // show.
    _currentEventData = ControllerEvents::_pSelectedEvent();
    if (_currentEventData && _txtTitle) {
        if (const TimedEvent* definition = GameData::GetTimedEvent(_currentEventData->_type)) {
            _txtTitle->SetText(ScreenTexts::Localise(definition->_pName()));
        }
    }
    // The panel is filled here as well as in OnFrame, so the previous event's cost and timer are
    // not shown first.
    RefreshPanel();
}

// Runs on each frame because the timer, the end of the event and the coin balance can change while
// the popup is open. Without an event the panel stays as it is.
void ScreenPopupEvent::RefreshPanel() {
    if (!_currentEventData) return;
    if (_txtTimer) _txtTimer->SetText(ControllerEvents::EventEndsString(*_currentEventData));
    GameDefines::GlobalDefines::SetObjectActive(_objStart.Get(), !_currentEventData->_ended);
    const TimedEvent* definition = GameData::GetTimedEvent(_currentEventData->_type);
    if (definition == nullptr) return;
    if (_txtCost) ExtensionMethods::SetTextAndRebuildParentLayout(*_txtCost, std::to_string(definition->_pEntryCost()));
    // A balance equal to the cost is enough, as in OnBtnStart: a cost of 500 enables the button at
    // 500 coins and disables it at 499.
    if (_btnStart) _btnStart->SetInteractable(ControllerCollections::_pCoins() >= definition->_pEntryCost());
}

void ScreenPopupEvent::UpdateScores() {
    BoardReading::Show({&_txtLeaderboardRanks, &_txtLeaderboardNames, &_txtLeaderboardScores, _objUnranked.Get(),
                        _txtLeaderboardBestRank.Get(), _txtLeaderboardBestName.Get(), _txtLeaderboardBestScore.Get()});
}

void ScreenPopupEvent::OnFrame() {
    ScreenBaseProject::OnFrame();
    // The three flags carry the progress of the reading from frame to frame. The texts are filled
    // in a frame where the step returns true. Without an event it gets an empty id and false.
    if (BoardReading::Step(_requestedScores, _filteredScores, _displayedScores,
                           _currentEventData ? LeaderboardId(*_currentEventData) : std::string(),
                           _currentEventData != nullptr)) {
        UpdateScores();
    }
    BoardReading::TurnSpinner(_objSpinner.Get(), _displayedScores);
    RefreshPanel();
    // Either leaving clip holds the exit back, while the in-clip does not. Without an animation
    // there is nothing to wait for.
    const bool clipsDone = !_anim || (!_anim->IsPlaying(CLIP_BACK) && !_anim->IsPlaying(CLIP_OUT));
    // Once the flow has ended, later frames must not end it or start the round a second time.
    if (_flowEnded || !clipsDone) return;
    if (_backPressed) {
        _flowEnded = true;
        EndFlow();
    }
    // The buttons lock each other out, so at most one of the two flags is set and one of these
    // branches runs.
    if (_startPressed) {
        _flowEnded = true;
        // The round is set up as an event without objectives, and not as a replay, before the
        // state change that leads into it.
        ControllerRound::_pUseObjectives(false);
        ControllerRound::_pIsEvent(true);
        if (ScreenGame* game = ScreenGame::_pInstance()) game->SetFromReplay(false);
        if (ControllerGameFlow* flow = ControllerGameFlow::_pInstance()) {
            flow->SetGameFlowState(ControllerGameFlow::eGameFlowState::GAME_ROUND);
        }
        EndFlow();
    }
}

// The start button is a frame old when a tap lands: an entry cost the balance no longer covers starts
// nothing and takes nothing.
void ScreenPopupEvent::OnBtnStart() {
    // The first press wins. A second one during the out-clip would take the entry cost again.
    if (_startPressed || _backPressed) return;
    const TimedEvent* definition = _currentEventData ? GameData::GetTimedEvent(_currentEventData->_type) : nullptr;
    if (definition != nullptr && ControllerCollections::_pCoins() < definition->_pEntryCost()) {
        engine::Log::Warning(std::string(LOG_TAG) + "Not enough coins to enter event " +
                             std::to_string(_currentEventData->_id));
        return;
    }
    _startPressed = true;
    // The clip starts in the same call that sets the flag; otherwise OnFrame would find no clip
    // playing and move on at once.
    PlayClip(_anim.Get(), CLIP_OUT);
    if (ScreenLayerStats* stats = ScreenLayerStats::_pInstance()) stats->AnimOut();
    if (definition == nullptr) return;
    // The cost is taken at the press, before the round begins, and the same amount is then handed
    // to ControllerCollections as the event cost.
    ControllerCollections::RemoveCoins(definition->_pEntryCost(), "Event", "EventEntry");
    ControllerCollections::_pEventCost(definition->_pEntryCost());
    PlaySound("GUI_BUYBOOST");
    PlaySound("GUI_MENU_OUT");
    if (BraskEngine::SoundFacade::_pExists()) BraskEngine::SoundFacade::_pInstance()->FadeMusicOut(0.5f);
    const ProjectAnalyticsFacade::EventInfo info{_currentEventData->_id, _currentEventData->_title};
    ProjectAnalyticsFacade::OnEventStartPressed(&info, definition->_pEntryCost());
}

void ScreenPopupEvent::OnBtnBack() {
    // A back press after start is ignored, since the entry is already under way.
    if (_backPressed || _startPressed) return;
    _backPressed = true;
    PlayClip(_anim.Get(), CLIP_BACK);
    PlaySound("GUI_MENU_OUT");
}

void ScreenPopupEvent::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    // The press is consumed even when OnBtnBack ignores it, so it does not reach another handler
    // during a leaving clip.
    isHandled = true;
    OnBtnBack();
}
