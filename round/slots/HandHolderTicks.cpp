/*
 * Counts down the bomb, dynamite, bubble and fire on a slot's cards after a card drop, and empties
 * or refills the slot for blasts, rockets, game over and shuffles. OnCardDropped walks the entries
 * from last to first; TickEntry runs the three checks on each, and TickResult carries bomb and
 * dynamite outcomes to the end of the walk, where they act once for the whole slot. All paths
 * share _handCards and _handType, so a path that removes cards also has to settle the hand type. A
 * shuffle runs as ShuffleInitialise, then one add per card, then ShuffleEnd, which alone evaluates
 * the new hand.
 */
#include "round/cards/ControllerDeck.h"
#include "round/controller/ControllerRound.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/screens/ScreenGame.h"
#include "round/slots/HandHolder.h"
#include "round/sound/OneShotSound.h"

#include "framework/haptics/HapticManager.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

using BraskEngine::eHapticType;
using BraskEngine::HapticManager::DoHaptic;
using GameDefines::eHandType;
using GameDefines::eValue;

namespace {

// A spreading fire's fireball and the impacts at a burning card: where it spreads from, and where it burns out.
constexpr float SPREAD_FIREBALL_SCALE = 0.8f;
constexpr float SPREAD_IMPACT_SCALE = 1.5f;
constexpr float BURN_OUT_IMPACT_SCALE = 2.5f;
// The swirl throws every card this far from the card container's origin.
constexpr float SWIRL_DISTANCE = 1600;

}  // namespace

// What one tick found over the slot's cards.
struct HandHolder::TickResult {
    // A later bomb overwrites an earlier one, and the walk goes downwards: with bombs going off at
    // indexes 3 and 1, the card at 1 is the centre.
    DisplayCard* blastCentre = nullptr;  // the card of the last bomb that went off
    // One flag for however many dynamites went off, so the slot evaluates and sounds once per
    // drop.
    bool dynamiteExploded = false;
};

// Without a screen, its UI camera or any cards nothing is ticked at all, so the counters stand
// still for that drop.
void HandHolder::OnCardDropped(const std::shared_ptr<Card>& cardDropped) {
    const ScreenGame* screen = ScreenGame::_pInstance();
    if (screen == nullptr || screen->_pUiCamera() == nullptr || CardCount() == 0) return;
    TickResult result;
    // From the last entry down; each step goes on at the next lower index of the list as it then stands.
    for (int i = CardCount() - 1; i >= 0; i = std::min(i, CardCount()) - 1) {
        // The copied pointer keeps the entry alive after a check has removed it from the list. If
        // a step at index 4 leaves only 2 entries, the loop goes on at min(4, 2) - 1 = 1.
        const std::shared_ptr<HandCard> entry = (*_handCards)[static_cast<size_t>(i)];
        if (entry->displayCard) TickEntry(entry, cardDropped, result);
    }
    // The blast comes first, so when a bomb and a dynamite went off together, the evaluation below
    // sees the slot as the blast left it.
    if (result.blastCentre != nullptr) BlowUpSlot(result.blastCentre);
    if (result.dynamiteExploded) {
        // Read before PrepareAndEvaluate, which may change _handType; ShowHandHighlight needs the
        // type from before.
        const eHandType oldHandType = _handType;
        SetAcesHigh();
        PrepareAndEvaluate();
        ShowHandHighlight(oldHandType);
        DoHaptic(eHapticType::HEAVY_IMPACT);
        PlayOneShotSound("GAME_BOMBEXPLOSION");
    }
}

void HandHolder::TickEntry(const std::shared_ptr<HandCard>& entry, const std::shared_ptr<Card>& cardDropped,
                           TickResult& result) {
    // The three checks act on the card of the entry as it was found, also when an earlier check has
    // taken the entry out of the slot.
    TickTimer(entry, cardDropped, result);
    TickBubble(entry);
    TickFire(entry);
}

// Bomb and dynamite share one counter. The card dropped just now is left out, so its countdown
// starts with the next drop; a counter of 1 reaches 0 here and goes off, while a counter of 2
// waits another drop. A bomb is only recorded, because it takes the whole slot with it, but a
// dynamite removes its own card at once.
void HandHolder::TickTimer(const std::shared_ptr<HandCard>& entry, const std::shared_ptr<Card>& cardDropped,
                           TickResult& result) {
    DisplayCard& displayCard = *entry->displayCard;
    if ((!displayCard._hasBomb && !displayCard._hasDynamite) || entry->card == cardDropped) return;
    displayCard._counter -= 1;
    if (displayCard._counter > 0) return;
    // No return here, since a card can carry a dynamite as well.
    if (displayCard._hasBomb) result.blastCentre = &displayCard;
    if (!displayCard._hasDynamite) return;
    ScreenLayerEffects::AddDynamiteExplosion(ScreenPointOf(&displayCard));
    result.dynamiteExploded = true;
    // A card already marked destroyed still shows its explosion and sets the flag, but must not go
    // back to the deck a second time.
    if (displayCard._isDestroyed) return;
    ReturnUsedCard(*entry);
    displayCard.ExplodeCard(true);
    // The hand is not evaluated here; OnCardDropped does it once after the walk.
    RemoveEntry(entry);
}

// Unlike the timer, this also counts on the card that was just dropped. When the bubble runs out,
// the card leaves the slot undestroyed and goes to the screen's ReleaseBubble, without
// ReturnUsedCard being called here.
void HandHolder::TickBubble(const std::shared_ptr<HandCard>& entry) {
    DisplayCard& displayCard = *entry->displayCard;
    if (!displayCard._hasBubble) return;
    displayCard._bubbleCounter -= 1;
    if (displayCard._bubbleCounter > 0) return;
    // The entry has to go before the evaluation, or the hand would still count the card that
    // floats away.
    RemoveEntry(entry);
    const eHandType oldHandType = _handType;
    DoHaptic(eHapticType::LIGHT_IMPACT);
    SetAcesHigh();
    PrepareAndEvaluate();
    ShowHandHighlight(oldHandType);
    if (ScreenGame* screen = ScreenGame::_pInstance()) screen->ReleaseBubble(&displayCard);
}

// Runs two separate countdowns, one until the fire spreads and one until the card burns away. With
// _fireSpread at 2 and _fireLife at 3, the second tick throws a fireball and the third destroys
// the card.
void HandHolder::TickFire(const std::shared_ptr<HandCard>& entry) {
    DisplayCard& displayCard = *entry->displayCard;
    if (!displayCard._hasFire) return;
    displayCard._fireSpread -= 1;
    ScreenGame* screen = ScreenGame::_pInstance();
    // The test is for exactly zero, so a fire spreads at most once as the counter runs on below
    // zero. If the screen or camera is missing on that tick, the spread is skipped, not put off.
    if (displayCard._fireSpread == 0 && screen != nullptr && screen->_pUiCamera() != nullptr) {
        const std::vector<DisplayCard*> candidates = screen->GetAllPotentialFireCards();
        // An empty list has no index to draw, so it gives no target; the fire then burns on
        // without spreading.
        DisplayCard* target =
            candidates.empty()
                ? nullptr
                : candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        if (target != nullptr) {
            const engine::Vector2 point = ScreenPointOf(&displayCard);
            ScreenLayerEffects::AddFireBallEffect(point, SPREAD_FIREBALL_SCALE, target);
            ScreenLayerEffects::AddFireBallImpactEffect(point, SPREAD_IMPACT_SCALE);
            PlayOneShotSound("GAME_FIREBALL_LAUNCH");
            DoHaptic(eHapticType::LIGHT_IMPACT);
        }
    }
    displayCard._fireLife -= 1;
    // A card that something else has already destroyed must not be returned and exploded again.
    if (displayCard._fireLife > 0 || displayCard._isDestroyed) return;
    ScreenLayerEffects::AddFireBallImpactEffect(ScreenPointOf(&displayCard), BURN_OUT_IMPACT_SCALE);
    PlayOneShotSound("GAME_FIREBALL_HIT");
    DoHaptic(eHapticType::HEAVY_IMPACT);
    // The burn counts a blocker before the deck gets the card back, as the UFO's zap does.
    displayCard.FireballDestroy();
    ReturnUsedCard(*entry);
    displayCard.ExplodeCard(true);
    // A card that its bubble has just carried off burns away on its own; the slot it left keeps its hand.
    if (!RemoveEntry(entry)) return;
    KillHighlights();
    // Clearing the type before evaluating treats the remaining cards as a new hand, whereas a
    // burst bubble compares against the type held before.
    _handType = eHandType::INVALID;
    SetAcesHigh();
    PrepareAndEvaluate();
    ShowHandHighlight(eHandType::INVALID);
}

// Destroys the slot's cards around the bomb's card and leaves the type INVALID without evaluating.
// Entries with no display card, or with one already destroyed, stay in the list.
void HandHolder::BlowUpSlot(DisplayCard* centre) {
    const ScreenGame* screen = ScreenGame::_pInstance();
    if (screen != nullptr && screen->_pUiCamera() != nullptr && centre != nullptr) {
        ScreenLayerEffects::AddRocketExplosion(ScreenPointOf(centre));
    }
    KillHighlights();
    _handType = eHandType::INVALID;
    // Counting down keeps the unvisited indexes valid while entries are removed, and testing
    // before the decrement stops the unsigned index from wrapping: three entries are visited as 2,
    // 1, 0.
    for (size_t i = _handCards->size(); i-- > 0;) {
        const std::shared_ptr<HandCard> entry = (*_handCards)[i];
        DisplayCard* displayCard = entry->displayCard.Get();
        if (displayCard == nullptr || displayCard->_isDestroyed) continue;
        if (IsBlocker(*entry)) {
            ControllerRound::_pBlockers(ControllerRound::_pBlockers() + 1);
            ScreenLayerEffects::AddBlocker(ScreenPointOf(displayCard), displayCard);
        }
        ReturnUsedCard(*entry);
        displayCard->ExplodeCard(true);
        RemoveEntry(entry);
    }
    _doHighlight = false;
    DoHaptic(eHapticType::HEAVY_IMPACT);
    PlayOneShotSound("GAME_BOMBEXPLOSION");
}

// RocketDestroy does not end the highlights itself, so they are killed here before the cards go.
void HandHolder::RocketHit() {
    KillHighlights();
    RocketDestroy();
}

// Clears the slot like a bomb, but also credits what the cards carried to the round's counts and
// leaves the type at NO_HAND instead of INVALID.
void HandHolder::RocketDestroy() {
    PlayOneShotSound("GAME_BOOSTROCKET_HIT");
    DoHaptic(eHapticType::HEAVY_IMPACT);
    const ScreenGame* screen = ScreenGame::_pInstance();
    ScreenLayerEffects::AddRocketExplosion(
        screen != nullptr ? screen->GetHandHolderScreenPoint(_index, engine::Vector3::ZERO) : engine::Vector2::ZERO);
    if (_handCards) {
        for (size_t i = _handCards->size(); i-- > 0;) {
            const std::shared_ptr<HandCard> entry = (*_handCards)[i];
            DisplayCard* displayCard = entry->displayCard.Get();
            if (displayCard == nullptr || displayCard->_isDestroyed) continue;
            // An entry without a card, or a hit without a screen, skips the counts and the return
            // to the deck; its display card is still exploded and removed.
            if (entry->card && ScreenGame::_pInstance() != nullptr) {
                const engine::Vector2 source = ScreenPointOf(displayCard);
                if (IsBlocker(*entry)) {
                    ControllerRound::_pBlockers(ControllerRound::_pBlockers() + 1);
                    ScreenLayerEffects::AddBlocker(source, displayCard);
                } else {
                    ScreenLayerEffects::AddEffectCard(source, entry->card->_pValue(), entry->card->_pSuit(),
                                                      displayCard);
                    // Only hazards that have not run out are counted. The three tests are
                    // independent, so a card with a live vine and a live bomb adds to both counts;
                    // a blocker adds to neither.
                    if (displayCard->_hasVine && displayCard->_vineLife > 0) {
                        ControllerRound::_pVines(ControllerRound::_pVines() + 1);
                    }
                    if (displayCard->_hasDynamite && displayCard->_counter > 0) {
                        ControllerRound::_pDynamite(ControllerRound::_pDynamite() + 1);
                    }
                    if (displayCard->_hasBomb && displayCard->_counter > 0) {
                        ControllerRound::_pBombs(ControllerRound::_pBombs() + 1);
                    }
                }
                ReturnUsedCard(*entry);
            }
            displayCard->ExplodeCard(false);
            RemoveEntry(entry);
        }
    }
    _handType = eHandType::NO_HAND;
}

// Resets the highlight and type only; the cards remain in the slot.
void HandHolder::NukeInitialise() {
    KillHighlights();
    _handType = eHandType::INVALID;
}

void HandHolder::GameOverInitialise() { NukeInitialise(); }

// Handles at most one card per call, the last in the list, and answers false only when the slot
// was already empty. A slot with one intact card answers true, then false on the next call.
bool HandHolder::GameOverDestroy() {
    if (CardCount() == 0) return false;
    const std::shared_ptr<HandCard> entry = _handCards->back();
    DisplayCard* displayCard = entry->displayCard.Get();
    if (displayCard != nullptr && displayCard->_isDestroyed) return true;
    ReturnUsedCard(*entry);
    if (displayCard != nullptr) displayCard->ExplodeCard(true);
    RemoveEntry(entry);
    return true;
}

void HandHolder::SwirlStart() {
    if (!_handCards) return;
    for (const std::shared_ptr<HandCard>& entry : *_handCards) {
        DisplayCard* displayCard = entry->displayCard.Get();
        if (displayCard == nullptr) continue;
        // A random direction on a full circle: angle 0 sends the card to (0, 1600), a quarter turn
        // to (1600, 0). The entries stay in the slot.
        const float angle = engine::Random::Range(0.0f, 2 * engine::Mathf::PI);
        displayCard->SetDesiredPosition({SWIRL_DISTANCE * std::sin(angle), SWIRL_DISTANCE * std::cos(angle), 0}, false);
    }
}

// Appends to the caller's list without clearing it, so several slots can be gathered into one. The
// slot is left empty, with its hand type untouched until ShuffleEnd.
void HandHolder::ShuffleInitialise(std::vector<DisplayCard*>& displayCards) {
    KillHighlights();
    if (!_handCards) return;
    for (const std::shared_ptr<HandCard>& entry : *_handCards) {
        if (DisplayCard* displayCard = entry->displayCard.Get()) displayCards.push_back(displayCard);
    }
    _handCards->clear();
}

void HandHolder::ShuffleAddDisplayCard(DisplayCard* displayCard) {
    if (displayCard != nullptr) AddDisplayCardKeepingPlace(*displayCard);
}

void HandHolder::AvalancheAddDisplayCard(DisplayCard* displayCard) {
    if (displayCard == nullptr) return;
    AddDisplayCardKeepingPlace(*displayCard);
    // Read after the card has its new parent, because a local position is relative to the parent.
    const engine::Vector3 local = displayCard->GetTransform().GetLocalPosition();
    displayCard->_dragPosition = {local.x, local.y};
}

void HandHolder::AddDisplayCardKeepingPlace(DisplayCard& displayCard) {
    if (_transCards) displayCard.GetGameObject().SetParent(&_transCards->GetGameObject(), true);
    // The card now lies in this slot: a vine growing over it makes this slot evaluate again.
    displayCard._inHand = true;
    displayCard._pHandHolder(this);
    AppendEntry(displayCard);
}

// Evaluates once after the cards are in, so half-filled hands are not judged on the way.
void HandHolder::ShuffleEnd() {
    SetAcesHigh();
    PrepareAndEvaluate();
    ShowHandHighlight(eHandType::NO_HAND);
}
