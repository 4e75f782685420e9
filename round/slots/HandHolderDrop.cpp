/*
 * Brings cards into a slot, either dropped by the player through OnDrop or handed over through
 * AddCard. Both paths append an entry, evaluate the slot, then place the card on the arc and
 * refresh the highlight; that order matters because evaluation can reorder the cards. A dropped
 * joker first draws an outcome: as a blocker it enters the slot like another card, otherwise it is
 * spent and goes back to the deck.
 */
#include "round/cards/ControllerDeck.h"
#include "round/controller/ControllerRound.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/screens/ScreenGame.h"
#include "round/slots/HandHolder.h"
#include "round/sound/OneShotSound.h"

#include "framework/haptics/HapticManager.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <vector>

using BraskEngine::eHapticType;
using BraskEngine::HapticManager::DoHaptic;
using GameDefines::eBoost;
using GameDefines::eCardCanvasOrder;
using GameDefines::eHandType;
using GameDefines::eValue;

namespace {

// A joker's outcomes, each entry an equal chance: with a card that can take a special, two blockers,
// three dynamite, four fires and four bombs; without one, seven blockers; and a shuffle when the slots
// hold more than three cards.
constexpr int SHUFFLE_MIN_CARDS = 4;
constexpr int BLOCKER_CHANCES = 2;
constexpr int DYNAMITE_CHANCES = 3;
constexpr int FIRE_CHANCES = 4;
constexpr int BOMB_CHANCES = 4;
constexpr int BLOCKER_ONLY_CHANCES = 7;
// Fireballs of a joker start at one of the three nuke-launch anchors.
constexpr int NUKE_ANCHORS = 3;
constexpr float JOKER_FIREBALL_SCALE = 1.2f;

// Needs at least one candidate, as an empty list has no element to return.
template <class T>
T* Draw(const std::vector<T*>& candidates) {
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace

// Counts the display cards parented in the slot, not the entries of _handCards, and passes over
// children of other kinds. Without a container the count is 0.
int HandHolder::DisplayCardsInContainer() const {
    if (!_transCards) return 0;
    int count = 0;
    for (engine::GameObject* child : _transCards->GetGameObject().GetChildren()) {
        if (child->GetComponent<DisplayCard>() != nullptr) ++count;
    }
    return count;
}

void HandHolder::OnDrop(engine::PointerEventData& /*eventData*/) {
    ScreenGame* screen = ScreenGame::_pInstance();
    if (screen == nullptr || screen->GetBoostActive(static_cast<int>(eBoost::NUKE)) || !_droppableEnabled) return;
    // Remembered before the drop changes the slot, so ShowHandHighlight can tell a newly made hand
    // from one that was already there.
    const eHandType oldHandType = _handType;
    // A full slot refuses the card before it is taken off the conveyor, so the dragged card is
    // left as it was.
    if (DisplayCardsInContainer() >= MAX_CARDS) {
        _doHighlight = false;
        return;
    }
    DisplayCard* dragged = ScreenGame::_pDraggedCard();
    // Each slot owns one bit of the card's mask: a mask of 5 lets the card into slots 0 and 2, and
    // slot 2 tests 1 << 2 = 4.
    if (dragged != nullptr && (dragged->_handHolderMask & (1 << _index)) != 0) {
        screen->RemoveConveyorCard(dragged);
        PlayOneShotSound("GAME_CARDPLACED");
        DoHaptic(eHapticType::MEDIUM_IMPACT);
        // Asked before ChooseJokerFeature, which may change the card's value from JOKER to
        // BLOCKER.
        const bool wasJoker = dragged->_card && dragged->_card->_pValue() == eValue::JOKER;
        bool usedUp = false;
        if (wasJoker) {
            usedUp = ChooseJokerFeature(*dragged);
            ControllerRound::_pJokers(ControllerRound::_pJokers() + 1);
        }
        if (usedUp) {
            ReturnJokerUsedUp(*dragged, *screen);
        } else {
            // A joker that became a blocker laughs before it enters the slot.
            if (wasJoker) PlayOneShotSound("GAME_JOKERLAUGH");
            EnterCard(*dragged, wasJoker);
        }
    }
    // Also reached when no card was accepted; the hand type is then the same as before, so no
    // made-hand sound is due.
    ShowHandHighlight(oldHandType);
    _doHighlight = false;
}

void HandHolder::ReturnJokerUsedUp(DisplayCard& displayCard, ScreenGame& screen) {
    // Holds the card on its own, so it can still go to the deck after its display card went to the
    // pool.
    const std::shared_ptr<Card> card = displayCard._card;
    // The joker has left play: it is no longer the card being dragged.
    ScreenGame::_pDraggedCard(nullptr);
    ReturnToPool(displayCard);
    if (ControllerDeck* deck = ControllerDeck::_pInstance()) deck->ReturnUsedCard(card, true);
    // The null card tells the screen that a drop took place but left no card in the slot.
    screen.OnCardDroppedToHand(nullptr);
    if (ControllerRound* round = ControllerRound::_pInstance()) round->OnCardDroppedToHand();
    PlayOneShotSound("GAME_JOKERLAUGH");
}

void HandHolder::EnterCard(DisplayCard& displayCard, bool wasJoker) {
    if (_transCards) {
        PlaceInSlot(displayCard);
        displayCard._draggable = false;
        displayCard._inHand = true;
        displayCard._pHandHolder(this);
        displayCard._moveDelay = 0;
        displayCard._desiredScale = CARD_SCALE;
        displayCard._wasJoker = wasJoker;
    }
    ScreenGame::_pDraggedCard(nullptr);
    // The entry is made after the card is in the slot and is remembered as the last dropped card
    // before evaluation can change its position in the list.
    const std::shared_ptr<HandCard> entry = AppendEntry(displayCard);
    ScreenGame::_pLastDroppedCard(entry);
    PrepareAndEvaluate();
    // The arc position depends on the card's place in the list, which is settled only after the
    // evaluation above.
    PlaceOnArc(*entry);
    const std::shared_ptr<Card> card = entry->card;
    if (ScreenGame* screen = ScreenGame::_pInstance()) screen->OnCardDroppedToHand(card);
    if (ControllerRound* round = ControllerRound::_pInstance()) round->OnCardDroppedToHand();
}

// Callers check _transCards first, as it is used here without a test.
void HandHolder::PlaceInSlot(DisplayCard& displayCard) {
    displayCard.GetGameObject().SetParent(&_transCards->GetGameObject(), false);
    displayCard.Initialise(engine::Vector3::ZERO, true, true, false);
    displayCard.EnableRaycast(false);
    displayCard._canvasOrder = static_cast<int>(eCardCanvasOrder::HAND1);
    displayCard.DroppedToHand();
}

void HandHolder::PlaceOnArc(HandCard& entry) const {
    // Searches by identity, since sorting may have moved the entry away from the end. The entry
    // must be in the list, or the index would be one past the last card.
    const auto at = std::find_if(_handCards->begin(), _handCards->end(),
                                 [&entry](const std::shared_ptr<HandCard>& held) { return held.get() == &entry; });
    // Current and desired angle are set alike, so the new card does not sweep along the arc from
    // another angle; its approach comes from the radius set in AppendEntry.
    entry.arcCurrent = entry.arcDesired = GetArcValue(static_cast<int>(at - _handCards->begin()));
}

std::shared_ptr<HandHolder::HandCard> HandHolder::AppendEntry(DisplayCard& displayCard) {
    // Thrown before the list is touched, so a failed call leaves no half-filled entry behind.
    if (!displayCard._card) throw engine::NullReferenceError("[HandHolder] A display card without a card");
    if (!_handCards) _handCards.emplace();
    auto entry = std::make_shared<HandCard>();
    entry->card = displayCard._card;
    entry->displayCard = &displayCard;
    entry->radiusAdd = SLIDE_IN_RADIUS;
    _handCards->push_back(entry);
    return entry;
}

// Returns true if the joker is used up and false if it became a blocker that still has to enter
// the slot.
bool HandHolder::ChooseJokerFeature(DisplayCard& displayCard) {
    std::vector<DisplayCard*> plain;
    std::vector<DisplayCard*> nonBlockers;
    if (_handCards) {
        for (const std::shared_ptr<HandCard>& entry : *_handCards) {
            DisplayCard* card = entry->displayCard.Get();
            // Entries without a card and blockers are no targets. Since every plain card is also
            // in nonBlockers, a filled plain list means both lists can be drawn from.
            if (card == nullptr || !entry->card || IsBlocker(*entry)) continue;
            nonBlockers.push_back(card);
            if (!card->_hasDynamite && !card->_hasBomb && !card->_hasFire) plain.push_back(card);
        }
    }
    ScreenGame* screen = ScreenGame::_pInstance();
    // Counts the cards of all slots, so a shuffle can come up even if this slot is empty.
    const int total = screen != nullptr ? screen->GetHandHoldersTotalCardCount() : 0;

    std::vector<eJokerFeature> outcomes;
    if (total >= SHUFFLE_MIN_CARDS) outcomes.push_back(eJokerFeature::SHUFFLE);
    // An outcome is entered once per chance, so one even draw gives the weights. With a plain card
    // and a shuffle there are 1 + 2 + 3 + 4 + 4 = 14 entries, and fire has 4 chances in 14.
    const auto add = [&outcomes](eJokerFeature feature, int chances) {
        outcomes.insert(outcomes.end(), chances, feature);
    };
    if (!plain.empty()) {
        add(eJokerFeature::BLOCKER, BLOCKER_CHANCES);
        add(eJokerFeature::DYNAMITE, DYNAMITE_CHANCES);
        add(eJokerFeature::FIRE, FIRE_CHANCES);
        add(eJokerFeature::BOMB, BOMB_CHANCES);
    } else {
        add(eJokerFeature::BLOCKER, BLOCKER_ONLY_CHANCES);
    }

    // One of the two branches above has added blockers, so the list is not empty here.
    switch (outcomes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(outcomes.size())))]) {
        case eJokerFeature::BLOCKER:
            // The card itself changes, so it enters the slot and is evaluated as a blocker, with
            // the round's current blocker life.
            displayCard._card->_pValue(eValue::BLOCKER);
            displayCard._blockerLife = ControllerRound::_pBlockerLife();
            return false;
        case eJokerFeature::DYNAMITE:
            Draw(plain)->InitialiseDynamite(true, ControllerRound::_pDynamiteCounter());
            break;
        case eJokerFeature::BOMB: Draw(plain)->InitialiseBomb(true, ControllerRound::_pBombCounter()); break;
        case eJokerFeature::FIRE: {
            // Fire may strike a card that already carries a special, while dynamite and bombs go
            // to plain cards alone. It is offered only if a plain card exists, so this list is not
            // empty.
            DisplayCard* target = Draw(nonBlockers);
            if (screen != nullptr && screen->_pUiCamera() != nullptr && target != nullptr) {
                const engine::Vector2 source = screen->GetNukeScreenPoint(engine::Random::Range(0, NUKE_ANCHORS));
                ScreenLayerEffects::AddFireBallEffect(source, JOKER_FIREBALL_SCALE, target);
                PlayOneShotSound("GAME_FIREBALL_LAUNCH");
            }
            break;
        }
        case eJokerFeature::SHUFFLE:
            if (screen != nullptr) screen->SwirlStart();
            break;
    }
    return true;
}

void HandHolder::AddCard(DisplayCard* displayCard) {
    if (DisplayCardsInContainer() < MAX_CARDS) {
        const eHandType oldHandType = _handType;
        if (displayCard != nullptr) {
            if (_transCards) {
                // A rack or bubble card lies in this slot like a dropped one: it cannot be dragged, a vine
                // growing over it makes this slot evaluate again, and a blocker that was a joker goes back
                // to the deck as a joker.
                const bool wasJoker = displayCard->_wasJoker;
                PlaceInSlot(*displayCard);
                // The current scale is set along with the desired one, so the card has its slot
                // size at once; EnterCard sets the desired scale alone.
                displayCard->_scale = CARD_SCALE;
                displayCard->_desiredScale = CARD_SCALE;
                displayCard->_draggable = false;
                displayCard->_inHand = true;
                displayCard->_pHandHolder(this);
                displayCard->_wasJoker = wasJoker;
            }
            const std::shared_ptr<HandCard> entry = AppendEntry(*displayCard);
            PrepareAndEvaluate();
            PlaceOnArc(*entry);
        }
        ShowHandHighlight(oldHandType);
    }
    _doHighlight = false;
}
