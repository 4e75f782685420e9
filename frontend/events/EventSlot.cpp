/*
 * Fills one event card and keeps its state current. Initialise sets the parts that stay fixed for
 * an event, and UpdateSlot works out the changing ones on each frame from the event, the prize
 * table and the ids saved by PaidPrizes. The event, results and info buttons pass the event on to
 * ScreenEvents. The claim button works out the prize itself and hands it to ScreenPopupEventPrize.
 */
#include "frontend/events/EventSlot.h"

#include "frontend/common/HubLayers.h"
#include "frontend/common/ScreenTexts.h"
#include "frontend/events/PaidPrizes.h"
#include "frontend/events/ScreenEvents.h"
#include "frontend/events/ScreenPopupEventPrize.h"
#include "progress/events/ControllerEvents.h"
#include "progress/events/CurrentEventData.h"
#include "round/data/GameData.h"
#include "round/data/TimedEvent.h"
#include "round/format/GlobalDefines.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <string>

ENGINE_REGISTER_TYPE(EventSlot)

using GameDefines::eEventRanking;
using GameDefines::GlobalDefines;

void EventSlot::Describe(engine::TypeBuilder<EventSlot>& type) {
    ENGINE_FIELD(type, _txtTitle);
    ENGINE_FIELD(type, _txtTimer);
    ENGINE_FIELD(type, _txtDescription);
    ENGINE_FIELD(type, _imgPanel);
    ENGINE_FIELD(type, _objClaimPrize);
    ENGINE_FIELD(type, _objViewResults);
    ENGINE_FIELD(type, _objDescription);
    ENGINE_FIELD(type, _objCalculatingPrizes);
    ENGINE_FIELD(type, _objDidNotPlace);
    ENGINE_FIELD(type, _objPrizeClaimed);
    ENGINE_FIELD(type, _btnEvent);
    ENGINE_FIELD(type, _type);
    type.Method("OnBtnEvent", &EventSlot::OnBtnEvent);
    type.Method("OnBtnInfo", &EventSlot::OnBtnInfo);
    type.Method("OnBtnResults", &EventSlot::OnBtnResults);
    type.Method("OnBtnClaimPrize", &EventSlot::OnBtnClaimPrize);
}

// Cards are reused, so this may replace an earlier event. A null event gives the id 0 and stops
// UpdateSlot from changing the card.
void EventSlot::Initialise(std::shared_ptr<CurrentEventData> eventData) {
    _eventData = std::move(eventData);
    _id = _eventData ? _eventData->_id : 0;
    const TimedEvent* definition = _eventData ? GameData::GetTimedEvent(_eventData->_type) : nullptr;
    // An event without a definition keeps the card's earlier title, description and panel, but
    // OnFrame still updates its state and timer.
    if (definition == nullptr) return;
    if (_txtTitle) _txtTitle->SetText(ScreenTexts::Localise(definition->_pName()));
    if (_txtDescription) {
        const std::vector<uint64_t>& coins = definition->_pPrizeCoins();
        // The description names the prize of the first place, which is the front of the coin
        // table; an empty table shows 0.
        const std::string first = std::to_string(coins.empty() ? 0 : coins.front());
        _txtDescription->SetText(ScreenTexts::ReplaceAll(ScreenTexts::Localise(definition->_pDescriptionShort()), "[A]",
                                                         ScreenTexts::NumberForText(first)));
    }
    if (_imgPanel) _imgPanel->SetSprite(engine::Sprite::Find(definition->_pSpritePanel()));
    UpdateSlot();
}

void EventSlot::OnFrame() { UpdateSlot(); }

void EventSlot::UpdateSlot() {
    const ControllerEvents::PrizeTable* prizes = ControllerEvents::_pPrizes();
    if (!_eventData || prizes == nullptr) return;
    const bool ended = _eventData->_ended;
    const bool claimable = _eventData->_claimable;
    // The prize is looked up again on each call, so no pointer into the table outlives the frame.
    const auto found = prizes->find(_eventData->_id);
    const CurrentPrizeData* prize = found != prizes->end() ? found->second.get() : nullptr;
    // A missing or null prize entry counts the same as an unranked one. The result is needed
    // before the claimed test, which reads the save slot only for a claimable, placed prize that
    // is not yet marked as claimed.
    const bool placed =
        prize != nullptr && ControllerEvents::GetRanking(prize->_position, prize->_total) != eEventRanking::UNRANKED;
    // A prize paid on this device counts as claimed whatever the service still says.
    const bool claimed = prize != nullptr && (prize->_claimed || (claimable && placed && PaidPrizes::WasPaid(_id)));
    // The parts follow from four flags. A running event that is not claimable shows just the
    // description; once ended it shows the calculating part until it becomes claimable. Then the
    // results part appears with exactly one of three others: claim, claimed or did not place. For
    // example, ended, claimable, placed and unpaid shows results and claim, and recording the
    // payment swaps claim for claimed.
    GlobalDefines::SetObjectActive(_objDescription.Get(), !ended);
    GlobalDefines::SetObjectActive(_objViewResults.Get(), ended && claimable);
    GlobalDefines::SetObjectActive(_objCalculatingPrizes.Get(), ended && !claimable);
    GlobalDefines::SetObjectActive(_objClaimPrize.Get(), claimable && placed && !claimed);
    GlobalDefines::SetObjectActive(_objPrizeClaimed.Get(), claimable && placed && claimed);
    GlobalDefines::SetObjectActive(_objDidNotPlace.Get(), claimable && !placed);
    if (_btnEvent) _btnEvent->SetInteractable(!ended);
    if (_imgPanel) _imgPanel->SetColor(ended ? engine::Color{1, 1, 1, 0.7f} : engine::Color{1, 1, 1, 1});
    if (_txtTimer) _txtTimer->SetText(ControllerEvents::EventEndsString(*_eventData));
}

void EventSlot::OnBtnEvent() {
    if (ScreenEvents* screen = ScreenEvents::_pInstance()) screen->OnBtnEvent(_eventData);
}

void EventSlot::OnBtnInfo() {
    if (ScreenEvents* screen = ScreenEvents::_pInstance()) screen->OnBtnInfo(_eventData);
}

void EventSlot::OnBtnResults() {
    if (ScreenEvents* screen = ScreenEvents::_pInstance()) screen->OnBtnResults(_eventData);
}

// Works out the prize from the player's ranking and opens the prize popup with it. This method
// makes no wallet or PaidPrizes call; it passes the event id along with the amounts.
void EventSlot::OnBtnClaimPrize() {
    ScreenPopupEventPrize* popup = ScreenPopupEventPrize::_pInstance();
    const ControllerEvents::PrizeTable* prizes = ControllerEvents::_pPrizes();
    if (!_eventData || popup == nullptr || prizes == nullptr) return;
    const auto found = prizes->find(_eventData->_id);
    if (found == prizes->end() || !found->second) return;
    const CurrentPrizeData& prize = *found->second;
    const eEventRanking ranking = ControllerEvents::GetRanking(prize._position, prize._total);
    // These amounts stand unless the tables below replace them, so they also apply when the event
    // has no definition.
    uint64_t coins = FALLBACK_PRIZE_COINS;
    uint64_t gems = FALLBACK_PRIZE_GEMS;
    // The ranking is checked for a negative value before the cast, since that would turn it into a
    // huge index.
    if (const TimedEvent* definition = GameData::GetTimedEvent(_eventData->_type);
        definition != nullptr && static_cast<int>(ranking) >= 0) {
        const auto index = static_cast<size_t>(ranking);
        // Coins and gems are checked separately because their tables can differ in length. With
        // three coin entries and two gem entries, ranking 2 pays the third coin entry and the
        // fallback of 5 gems, with a warning.
        if (index < definition->_pPrizeCoins().size()) {
            coins = definition->_pPrizeCoins()[index];
        } else {
            engine::Log::Warning("[EventSlot] The prize table of event type " + std::to_string(_eventData->_type) +
                                 " has no coins for ranking " + std::to_string(index) + "; paying " +
                                 std::to_string(coins));
        }
        if (index < definition->_pPrizeGems().size()) {
            gems = definition->_pPrizeGems()[index];
        } else {
            engine::Log::Warning("[EventSlot] The prize table of event type " + std::to_string(_eventData->_type) +
                                 " has no gems for ranking " + std::to_string(index) + "; paying " +
                                 std::to_string(gems));
        }
    }
    // The popup is filled before it is shown, so it opens with this prize and not an earlier one.
    popup->Initialise(prize._position, ranking, coins, gems, _eventData->_id);
    HubLayers::ShowOverlay(popup);
}
