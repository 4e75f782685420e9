/*
 * Closes an event round: it shows the score, uploads it and leads the player back to the events.
 * The score has to be set before the show, because OnShowScreen both displays and submits it.
 * Continue just starts the out clip; the round is settled and the game flow switched in OnFrame,
 * once the clip has ended.
 */
#include "frontend/events/ScreenPopupEventRoundEnd.h"

#include "frontend/common/ScreenTexts.h"
#include "frontend/events/ScreenEvents.h"
#include "frontend/events/ScreenPopupEvent.h"
#include "frontend/mainmenu/ScreenLayerStats.h"
#include "progress/collections/ControllerCollections.h"
#include "progress/events/ControllerEvents.h"
#include "progress/events/CurrentEventData.h"
#include "progress/leaderboards/ControllerLeaderboards.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/data/TimedEvent.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/format/DisplayNumber.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/services/PlatformProfile.h"
#include "framework/sound/SoundFacade.h"

#include "engine/anim/Animation.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/widgets/Text.h"

ENGINE_REGISTER_TYPE(ScreenPopupEventRoundEnd)

using BraskEngine::PlatformProfile;
using BraskEngine::PopupHelpers::PlayClip;
using BraskEngine::PopupHelpers::PlaySound;

void ScreenPopupEventRoundEnd::Describe(engine::TypeBuilder<ScreenPopupEventRoundEnd>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _txtScore);
    ENGINE_FIELD(type, _txtEventName);
    type.Method("OnBtnContinue", &ScreenPopupEventRoundEnd::OnBtnContinue);
}

// A score set after the show reaches neither the text nor the upload.
void ScreenPopupEventRoundEnd::_pScore(uint64_t score) {
    if (ScreenPopupEventRoundEnd* popup = _pInstance()) popup->SetScore(score);
}

void ScreenPopupEventRoundEnd::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    _exiting = false;
    _continued = false;
    // Must come before SubmitScore, which takes the board's name and the scoring rule from this
    // event.
    _currentEventData = ControllerEvents::_pSelectedEvent();
    if (_txtEventName) _txtEventName->SetText(ScreenTexts::Localise(ControllerRound::_pEventName()));
    if (_txtScore) _txtScore->SetText(DisplayNumber::Grouped(static_cast<double>(_score)));
    SubmitScore();
    PlayClip(_anim.Get(), CLIP_IN);
    PlaySound("GUI_MENU_IN");
    if (BraskEngine::SoundFacade::_pExists()) BraskEngine::SoundFacade::_pInstance()->PlayMusic("MUSIC_LEVELEND", 0.2f);
}

// Returns without sending if the player, the services, the event or its definition is missing; the
// popup works the same either way. The definition decides whether the upload is marked as
// cumulative.
void ScreenPopupEventRoundEnd::SubmitScore() const {
    if (!PlatformProfile::_pIsLoggedIn() || !PlatformProfile::_pIsKavenorEnabled() ||
        !GameData::_pLeaderboardsEnabled() || ControllerCollections::_pUserName().empty() || !_currentEventData) {
        return;
    }
    const TimedEvent* definition = GameData::GetTimedEvent(_currentEventData->_type);
    ControllerLeaderboards* boards = ControllerLeaderboards::_pInstance();
    if (definition == nullptr || boards == nullptr) return;
    boards->UploadScore(ScreenPopupEvent::LeaderboardId(*_currentEventData),
                        PlatformProfile::GetUniqueLeaderboardProfileName(), _score, definition->_pCumulativeScores());
}

void ScreenPopupEventRoundEnd::OnFrame() {
    ScreenBaseProject::OnFrame();
    // Waits for the continue press and the end of the out clip, and lets the sequence below run
    // once per show, so a further frame cannot settle the round twice.
    if (!_exiting || _continued || (_anim && _anim->IsPlaying(CLIP_OUT))) return;
    _continued = true;
    if (ControllerRound* round = ControllerRound::_pInstance()) round->EndRoundUpdateCollections(true);
    EndFlow();
    // Set before the flow changes to level select, so the events screen already knows that the
    // player comes from a round. Each controller is optional, and a missing one skips just its own
    // step.
    if (ScreenEvents* events = ScreenEvents::_pInstance()) events->_pFromGame(true);
    if (ControllerGameFlow* flow = ControllerGameFlow::_pInstance()) {
        flow->SetGameFlowState(ControllerGameFlow::eGameFlowState::LEVEL_SELECT);
    }
    if (ScreenLayerStats* stats = ScreenLayerStats::_pInstance()) stats->AnimIn();
}

void ScreenPopupEventRoundEnd::OnBtnContinue() {
    if (_exiting) return;
    _exiting = true;
    PlayClip(_anim.Get(), CLIP_OUT);
}

void ScreenPopupEventRoundEnd::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    isHandled = true;
    OnBtnContinue();
}
