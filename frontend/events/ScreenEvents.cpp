/*
 * Builds the events list from a fixed pool of cards and opens the popups behind their buttons. The
 * pool is made when screens are registered; TryInitialise then fills it once the event client
 * reports success, tried on show and again on each frame. The flag _hasInitialised holds back
 * further fills until a show or ForceRefresh clears it. A card's button comes back here with its
 * event, which is stored as the selected event in ControllerEvents for the popups that read it
 * there.
 */
#include "frontend/events/ScreenEvents.h"

#include "frontend/common/BoardReading.h"
#include "frontend/common/HubLayers.h"
#include "frontend/events/EventSlot.h"
#include "frontend/events/ScreenPopupEvent.h"
#include "frontend/events/ScreenPopupEventInfo.h"
#include "frontend/events/ScreenPopupEventResults.h"
#include "frontend/events/ScreenPopupEventTrophies.h"
#include "online/analytics/game/ProjectAnalyticsFacade.h"
#include "progress/collections/ControllerCollections.h"
#include "progress/events/ControllerEvents.h"
#include "progress/events/CurrentEventData.h"
#include "round/data/GameData.h"
#include "round/data/TimedEvent.h"
#include "round/format/GlobalDefines.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/sound/SoundFacade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ScreenEvents)

using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::GlobalDefines;

namespace {

ProjectAnalyticsFacade::EventInfo InfoOf(const CurrentEventData& eventData) {
    return {eventData._id, eventData._title};
}

}  // namespace

void ScreenEvents::Describe(engine::TypeBuilder<ScreenEvents>& type) {
    ENGINE_FIELD(type, _slotTemplate);
    ENGINE_FIELD(type, _headerActiveTemplate);
    ENGINE_FIELD(type, _headerEndedTemplate);
    ENGINE_FIELD(type, _transContent);
    ENGINE_FIELD(type, _transSpinner);
    ENGINE_FIELD(type, _objTrophyButton);
    type.Method("OnBtnTrophies", &ScreenEvents::OnBtnTrophies);
}

// The caller must have checked _transContent, which is used here without a test. Without a
// template the pool stays empty and the list shows no cards.
void ScreenEvents::CreateSlots(int count, std::vector<engine::Ref<EventSlot>>& slots) {
    if (!_slotTemplate) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& card = engine::Instantiate(*_slotTemplate, &_transContent->GetGameObject());
        // Being inactive is what marks a card as free for InitialiseSlots.
        card.SetActive(false);
        slots.emplace_back(card.GetComponent<EventSlot>());
    }
}

void ScreenEvents::OnNewScreensRegistered() {
    ScreenBaseProject::OnNewScreensRegistered();
    HubLayers::Attach(*this);
    _activeSlots.clear();
    _endedSlots.clear();
    if (!_transContent) return;
    engine::GameObject* content = &_transContent->GetGameObject();
    // Headers and cards share one parent and are created in list order: running header, 5 cards,
    // ended header, 20 cards. No positions are set here, so a change of this order changes the
    // order of the children.
    if (_headerActiveTemplate) {
        _headerActive = &engine::Instantiate(*_headerActiveTemplate, content);
        _headerActive->SetActive(false);
    }
    CreateSlots(ACTIVE_SLOTS, _activeSlots);
    if (_headerEndedTemplate) {
        _headerEnded = &engine::Instantiate(*_headerEndedTemplate, content);
        _headerEnded->SetActive(false);
    }
    CreateSlots(ENDED_SLOTS, _endedSlots);
}

void ScreenEvents::InitialiseSlots() {
    if (!_transContent) return;
    // Hiding the children also returns the cards to the pool, because a card in use is recognised
    // by being active. The headers are hidden too and come back below if they are needed.
    for (engine::GameObject* child : _transContent->GetGameObject().GetChildren()) child->SetActive(false);
    bool anyRunning = false;
    bool anyEnded = false;
    if (const ControllerEvents::EventTable* events = ControllerEvents::_pEvents()) {
        for (const std::shared_ptr<CurrentEventData>& eventData : *events) {
            if (!eventData) continue;
            const TimedEvent* definition = GameData::GetTimedEvent(eventData->_type);
            // A locked event is skipped before the flags are set, so it does not bring up a header
            // either. With an unlock level of 10, map level 9 hides the event and 10 shows it.
            if (definition == nullptr || ControllerCollections::_pMapLevel() < definition->_pUnlockLevel()) continue;
            std::vector<engine::Ref<EventSlot>>& pool = eventData->_ended ? _endedSlots : _activeSlots;
            (eventData->_ended ? anyEnded : anyRunning) = true;
            // The event takes the first free card of its pool. When none is left it gets no card:
            // a sixth running event is not listed.
            for (const engine::Ref<EventSlot>& slot : pool) {
                if (!slot || slot->GetGameObject().IsActiveSelf()) continue;
                slot->GetGameObject().SetActive(true);
                slot->Initialise(eventData);
                break;
            }
        }
    }
    GlobalDefines::SetObjectActive(_headerActive.Get(), anyRunning);
    GlobalDefines::SetObjectActive(_headerEnded.Get(), anyEnded);
    GlobalDefines::SetObjectActive(_objTrophyButton.Get(), GameData::_pEventTrophyTableEnabled());
}

void ScreenEvents::TryInitialise() {
    // The list waits for the client's success state, so a show during a download leaves the list
    // as it was and a later frame fills it.
    if (_hasInitialised || ControllerEvents::_pEventsState() != ControllerEvents::eEventsState::SUCCESS) return;
    InitialiseSlots();
    _hasInitialised = true;
}

void ScreenEvents::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    // Clearing the flag makes each show rebuild the list, since events may have ended or been
    // unlocked in the meantime.
    _hasInitialised = false;
    TryInitialise();
    if (_fromGame) {
        // The flag is used up here, so that the next ordinary show does not open the event popup
        // again. That popup shows whichever event is still selected in ControllerEvents.
        _fromGame = false;
        HubLayers::ShowOverlay(ScreenPopupEvent::_pInstance());
    }
    if (BraskEngine::SoundFacade::_pExists()) BraskEngine::SoundFacade::_pInstance()->PlayMusic("MUSIC_FRONTEND_EVENT");
}

void ScreenEvents::OnFrame() {
    ScreenBaseProject::OnFrame();
    TryInitialise();
    BoardReading::TurnSpinner(_transSpinner ? &_transSpinner->GetGameObject() : nullptr, _hasInitialised);
}

void ScreenEvents::OnBtnEvent(const std::shared_ptr<CurrentEventData>& eventData) {
    // The selection comes before the overlay, because ScreenPopupEvent reads it when it is shown.
    // A null event is selected as well and only skips the analytics.
    ControllerEvents::_pSelectedEvent(eventData);
    HubLayers::ShowOverlay(ScreenPopupEvent::_pInstance());
    PlaySound("GUI_SELECT");
    if (eventData) {
        const ProjectAnalyticsFacade::EventInfo info = InfoOf(*eventData);
        ProjectAnalyticsFacade::OnEventCardPressed(&info);
    }
}

void ScreenEvents::OnBtnResults(const std::shared_ptr<CurrentEventData>& eventData) {
    // The event is selected before the results popup opens, in the same order as in OnBtnEvent.
    ControllerEvents::_pSelectedEvent(eventData);
    HubLayers::ShowOverlay(ScreenPopupEventResults::_pInstance());
    PlaySound("GUI_SELECT");
    if (eventData) {
        const ProjectAnalyticsFacade::EventInfo info = InfoOf(*eventData);
        ProjectAnalyticsFacade::OnEventResultsPressed(&info);
    }
}

// Unlike the other two card buttons, this one leaves the selected event alone and gives the popup
// the definition directly.
void ScreenEvents::OnBtnInfo(const std::shared_ptr<CurrentEventData>& eventData) {
    const TimedEvent* definition = eventData ? GameData::GetTimedEvent(eventData->_type) : nullptr;
    if (definition == nullptr) return;
    if (ScreenPopupEventInfo* info = ScreenPopupEventInfo::_pInstance()) info->Initialise(definition);
    HubLayers::ShowOverlay(ScreenPopupEventInfo::_pInstance());
    PlaySound("GUI_SELECT");
    // The event can be dereferenced here: a definition was found, which requires a non-null event.
    const ProjectAnalyticsFacade::EventInfo info = InfoOf(*eventData);
    ProjectAnalyticsFacade::OnEventInfoPressed(&info);
}

void ScreenEvents::OnBtnTrophies() {
    HubLayers::ShowOverlay(ScreenPopupEventTrophies::_pInstance());
    PlaySound("GUI_SELECT");
}

// Back on this tab leads to the hub's home screen, unless another handler has already taken the
// press.
void ScreenEvents::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    isHandled = true;
    HubLayers::GoHome();
}
