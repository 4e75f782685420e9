/*
 * Shows the board of the selected event and keeps its time text up to date. OnShowScreen resets
 * the state and takes hold of the event, then OnFrame moves the board reading on step by step
 * until UpdateScores can fill the rows. Both back presses set one flag, and OnFrame ends the popup
 * when the back clip is over. The clips and the board's name come from ScreenPopupEvent, so a
 * change there reaches this popup too.
 */
#include "frontend/events/ScreenPopupEventResults.h"

#include "frontend/common/BoardReading.h"
#include "frontend/common/ScreenTexts.h"
#include "frontend/events/ScreenPopupEvent.h"
#include "progress/events/ControllerEvents.h"
#include "progress/events/CurrentEventData.h"
#include "round/data/GameData.h"
#include "round/data/TimedEvent.h"

#include "framework/screens/PopupHelpers.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/widgets/Text.h"

ENGINE_REGISTER_TYPE(ScreenPopupEventResults)

using BraskEngine::PopupHelpers::PlayClip;
using BraskEngine::PopupHelpers::PlaySound;

void ScreenPopupEventResults::Describe(engine::TypeBuilder<ScreenPopupEventResults>& type) {
    ENGINE_FIELD(type, _anim);
    ENGINE_FIELD(type, _txtTitle);
    ENGINE_FIELD(type, _txtTime);
    ENGINE_FIELD(type, _txtLeaderboardRanks);
    ENGINE_FIELD(type, _txtLeaderboardNames);
    ENGINE_FIELD(type, _txtLeaderboardScores);
    ENGINE_FIELD(type, _objUnranked);
    ENGINE_FIELD(type, _txtLeaderboardBestRank);
    ENGINE_FIELD(type, _txtLeaderboardBestName);
    ENGINE_FIELD(type, _txtLeaderboardBestScore);
    ENGINE_FIELD(type, _objSpinner);
    type.Method("OnBtnBack", &ScreenPopupEventResults::OnBtnBack);
}

void ScreenPopupEventResults::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    // The three score flags are reset together, so the board is requested afresh at each show.
    _backPressed = _requestedScores = _filteredScores = _displayedScores = false;
    // Comes before the early return below, so the board is cleared even when no event is selected.
    // UpdateScores passes the same widgets in the same order; a widget added to one belongs in the
    // other.
    BoardReading::Clear({&_txtLeaderboardRanks, &_txtLeaderboardNames, &_txtLeaderboardScores, _objUnranked.Get(),
                         _txtLeaderboardBestRank.Get(), _txtLeaderboardBestName.Get(), _txtLeaderboardBestScore.Get()});
    PlayClip(_anim.Get(), ScreenPopupEvent::CLIP_IN);
    // Taken once per show: selecting another event later does not change which board this popup
    // reads.
    _currentEventData = ControllerEvents::_pSelectedEvent();
    if (!_currentEventData) return;
    // An event type without a definition leaves the title as it was, and the time and board still
    // work.
    if (const TimedEvent* definition = GameData::GetTimedEvent(_currentEventData->_type); definition && _txtTitle) {
        _txtTitle->SetText(ScreenTexts::Localise(definition->_pName()));
    }
    if (_txtTime) _txtTime->SetText(ControllerEvents::EventEndsString(*_currentEventData));
}

void ScreenPopupEventResults::UpdateScores() {
    BoardReading::Show({&_txtLeaderboardRanks, &_txtLeaderboardNames, &_txtLeaderboardScores, _objUnranked.Get(),
                        _txtLeaderboardBestRank.Get(), _txtLeaderboardBestName.Get(), _txtLeaderboardBestScore.Get()});
}

void ScreenPopupEventResults::OnFrame() {
    ScreenBaseProject::OnFrame();
    // LeaderboardId takes a reference, so the pointer is tested before it is followed. Without an
    // event the step gets an empty name, and its last argument tells it that there is no event.
    if (BoardReading::Step(_requestedScores, _filteredScores, _displayedScores,
                           _currentEventData ? ScreenPopupEvent::LeaderboardId(*_currentEventData) : std::string(),
                           _currentEventData != nullptr)) {
        UpdateScores();
    }
    BoardReading::TurnSpinner(_objSpinner.Get(), _displayedScores);
    // Renewed every frame, because the text depends on the time; the write in OnShowScreen covers
    // the moment before the first frame.
    if (_currentEventData && _txtTime) _txtTime->SetText(ControllerEvents::EventEndsString(*_currentEventData));
    if (_backPressed && (!_anim || !_anim->IsPlaying(ScreenPopupEvent::CLIP_BACK))) EndFlow();
}

void ScreenPopupEventResults::OnBtnBack() {
    if (_backPressed) return;
    _backPressed = true;
    PlayClip(_anim.Get(), ScreenPopupEvent::CLIP_BACK);
    PlaySound("GUI_MENU_OUT");
}

void ScreenPopupEventResults::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    // Claimed even while the popup is already closing, so a second press does not reach another
    // handler.
    isHandled = true;
    OnBtnBack();
}
