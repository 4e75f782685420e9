/*
 * Turns a tap on a slot into a claimed hand. OnPointerClick filters the tap, then ClaimHand walks
 * the slot's cards and ClaimEntry sends each to the vine, blocker or scoring step, which gather
 * their results in one ClaimTotals. After the walk the totals become a single score for the round
 * and the popup, and the slot's hand state is cleared, or evaluated again when a vine broke.
 * Coins, gems and bonus moves are not credited during the walk: each flight carries its amount to
 * a MovementEnd callback, which adds it to the round.
 */
#include "round/cards/ControllerDeck.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/data/Upgrade.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/format/DisplayNumber.h"
#include "round/format/WholeCount.h"
#include "round/screens/ScreenGame.h"
#include "round/services/FeatureUnlocks.h"
#include "round/services/PlayerUpgrades.h"
#include "round/services/TutorialSignals.h"
#include "round/slots/HandHolder.h"
#include "round/sound/OneShotSound.h"

#include "framework/haptics/HapticManager.h"

#include "engine/anim/Animation.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using BraskEngine::eHapticType;
using BraskEngine::HapticManager::DoHaptic;
using GameDefines::eBoost;
using GameDefines::eCollectableEffect;
using GameDefines::eHandType;
using GameDefines::eValue;

namespace {

// A claim deals each vine and blocker in the slot hits by the hand: a pair 1, two pair 2, three of a
// kind 3, every five-card hand and four of a kind 4.
int HitsOf(eHandType handType) {
    switch (handType) {
        case eHandType::PAIR: return 1;
        case eHandType::TWO_PAIR: return 2;
        case eHandType::THREE_OF_A_KIND: return 3;
        // The default also takes NO_HAND and INVALID, but OnPointerClick turns those away before
        // it calls ClaimHand.
        default: return 4;
    }
}

// The sound of a claimed hand; none for no hand.
const char* ClaimSoundOf(eHandType handType) {
    switch (handType) {
        case eHandType::PAIR: return "GAME_PLAYHAND_PAIR";
        case eHandType::TWO_PAIR: return "GAME_PLAYHAND_TWOPAIRS";
        case eHandType::THREE_OF_A_KIND: return "GAME_PLAYHAND_THREEOFAKIND";
        case eHandType::STRAIGHT: return "GAME_PLAYHAND_STRAIGHT";
        case eHandType::FLUSH: return "GAME_PLAYHAND_FLUSH";
        case eHandType::FULL_HOUSE: return "GAME_PLAYHAND_FULLHOUSE";
        case eHandType::FOUR_OF_A_KIND: return "GAME_PLAYHAND_FOUROFAKIND";
        case eHandType::STRAIGHT_FLUSH: return "GAME_PLAYHAND_STRAIGHTFLUSH";
        case eHandType::ROYAL_FLUSH: return "GAME_PLAYHAND_ROYALFLUSH";
        default: return nullptr;
    }
}

// The blocker sound that closes a claim waits for the cards' hits to show.
constexpr float BLOCKER_SOUND_DELAY = 0.2f;

// Flush-type hands record their suit (that of the slot's first card) for the round's statistics.
bool RecordsSuit(eHandType handType) {
    return handType == eHandType::FLUSH || handType == eHandType::STRAIGHT_FLUSH || handType == eHandType::ROYAL_FLUSH;
}

// A hit card is drawn larger and waits before it moves on; a broken vine's card larger still.
constexpr float HIT_SCALE = 1.3f;
constexpr float VINE_BROKEN_SCALE = 1.5f;
constexpr float HIT_MOVE_DELAY = 0.6f;

// Coin flights: thrown at 34 to 48 units per frame from a card, at 64 from the highlight frame, along four
// times the card's arc angle.
constexpr float CARD_COIN_SPEED_MIN = 34;
constexpr float CARD_COIN_SPEED_MAX = 48;
constexpr float HAND_COIN_SPEED = 64;
constexpr float COIN_ANGLE_FACTOR = 4;
constexpr float COIN_VELOCITY_SCALE = 0.92f;
constexpr float COIN_TIME_MIN = 1;
constexpr float COIN_TIME_MAX = 1.2f;
constexpr float COIN_LERP_START_MIN = 0.5f;
constexpr float COIN_LERP_START_MAX = 0.9f;
constexpr float COIN_END_SCALE = 0.75f;
// Gem and bonus-moves flights from a card.
constexpr float CARD_FLIGHT_DRIFT_X = 6.5f;
constexpr float CARD_FLIGHT_DRIFT_Y_MIN = 24;
constexpr float CARD_FLIGHT_DRIFT_Y_MAX = 30;
constexpr float CARD_FLIGHT_VELOCITY_SCALE = 0.96f;
constexpr float CARD_FLIGHT_TIME_MIN = 0.6f;
constexpr float CARD_FLIGHT_TIME_MAX = 0.9f;
constexpr float GEM_START_SCALE = 1.5f;
constexpr float GEM_END_SCALE = 0.8f;
// The bubble burst of a scored card in a bubble.
constexpr int CLAIM_BUBBLE_COUNT = 10;

// The level is looked up on each call, so a claim pays by the level the player has at that moment.
double UpgradeMultiplier(int upgradeIndex) {
    return GameData::GetUpgradeMultiplier(upgradeIndex, PlayerUpgrades::GetUpgradeLevel(upgradeIndex));
}

// The drift of a gem or bonus-moves flight: sideways either way, upwards.
engine::Vector2 DrawCardFlightVelocity() {
    const float x = engine::Random::Range(-CARD_FLIGHT_DRIFT_X, CARD_FLIGHT_DRIFT_X);
    const float y = engine::Random::Range(CARD_FLIGHT_DRIFT_Y_MIN, CARD_FLIGHT_DRIFT_Y_MAX);
    return {x, y};
}

float DrawCardCoinSpeed() { return engine::Random::Range(CARD_COIN_SPEED_MIN, CARD_COIN_SPEED_MAX); }

}  // namespace

// What a claim gathers over the slot's cards.
struct HandHolder::ClaimTotals {
    // Copied once at the start of the claim, so every card of the walk is scored against the same
    // hand.
    eHandType handType = eHandType::NO_HAND;
    bool paysCoins = false;
    bool isEvent = false;
    // Scores of the hand's cards and of destroyed blockers, before the base score and the
    // multipliers are applied.
    int64_t sum = 0;
    // Set for a PAIR alone; it stays 0 for other hands.
    int pairValue = 0;
    bool vineBroke = false;
    // Which blocker sound closes the claim: a destroyed blocker's, else a hit one's.
    bool blockerHit = false;
    bool blockerDestroyed = false;
    // The first gem card and the first bonus-moves card of the claim each play the collect sound once.
    bool gemCollected = false;
    bool bonusMovesCollected = false;
};

void HandHolder::OnPointerClick(engine::PointerEventData& /*eventData*/) { OnPointerClick(); }

// The tap is reported to the tutorial before any check. The hand is reported once the needed
// objects exist, even if claiming is disabled, so the tutorial also hears of taps that claim
// nothing.
void HandHolder::OnPointerClick() {
    TutorialSignals::ReportPotentialTap();
    ScreenGame* screen = ScreenGame::_pInstance();
    // ClaimHand and the steps below it use the card list, the game data and the screen without
    // testing them again, so a missing one has to end the tap here.
    if (!_handCards || ControllerDeck::_pInstance() == nullptr || GameData::_pInstance() == nullptr ||
        ControllerRound::_pInstance() == nullptr || ControllerGameFlow::_pInstance() == nullptr || screen == nullptr) {
        return;
    }
    TutorialSignals::ReportPotentialClaimedHand(_handType);
    if (!_claimHandEnabled || ControllerGameFlow::_pGameFlowState() != ControllerGameFlow::eGameFlowState::GAME_ROUND) {
        return;
    }
    // An active rocket takes the tap before the hand is looked at, so it can be fired at a slot
    // without a hand. An empty slot does not use it up: the tap goes on and the boost stays
    // active.
    if (screen->GetBoostActive(static_cast<int>(eBoost::ROCKET)) && CardCount() >= 1) {
        RocketSelect();
        return;
    }
    // This runs for any tap the rocket did not take, including one that goes on to claim a hand.
    screen->OnBtnDeadSpace();
    if (_handType == eHandType::INVALID || _handType == eHandType::NO_HAND) return;
    ClaimHand();
}

bool HandHolder::PaysCoins() {
    // ClaimHand asks once and keeps the answer in ClaimTotals, so the card, blocker and hand coins
    // of one claim are either all paid or all left out.
    return !ControllerRound::_pIsEvent() &&
           FeatureUnlocks::CheckPermission(GameDefines::eFeature::ENDLEVEL_COLLECTIONS);
}

// Needs a card list and a hand type that can be claimed, both of which OnPointerClick has checked.
// Whatever depends on the full slot is read before the walk, because the walk takes cards out.
void HandHolder::ClaimHand() {
    ClaimTotals totals;
    totals.handType = _handType;
    totals.paysCoins = PaysCoins();
    totals.isEvent = ControllerRound::_pIsEvent();
    // The round is told of the hand after its cards have left the slot, so the list is copied
    // first. The copy shares the entries and keeps them alive until HandPlayed has run.
    const HandCardList playedHand = *_handCards;
    const int hits = HitsOf(totals.handType);
    if (const char* claimSound = ClaimSoundOf(totals.handType)) PlayOneShotSound(claimSound);
    DoHaptic(eHapticType::MEDIUM_IMPACT);
    const int64_t baseScore = GameData::GetHandBaseScore(totals.handType);
    const uint64_t coinBonus = GameData::GetHandCoinBonus(totals.handType);
    const double handMultiplier = UpgradeMultiplier(Upgrade::HandTypeToUpgradeIndex(totals.handType));
    // The suit is read while the first card is still in the list; -1 stands for a hand that
    // records no suit or a first entry without a card.
    const int suit = RecordsSuit(totals.handType) && !_handCards->empty() && _handCards->front()->card
                         ? static_cast<int>(_handCards->front()->card->_pSuit())
                         : -1;

    // Walks from the back because ClaimEntry may remove the entry it is given. Removing index 4
    // leaves 0 to 3 in place, so the positions passed to InHand still match the mask; a forward
    // walk would skip the card after each removed one. Testing before the decrement lets the
    // unsigned index stop after 0, and an empty list is not entered.
    for (size_t i = _handCards->size(); i-- > 0;) ClaimEntry(i, hits, totals);

    // The hand's own bonus flies as one coin effect besides those of the cards: a bonus of 10 at a
    // multiplier of 1.5 makes 15. Its angle of 0 sends it straight up from the frame.
    const double handCoins = handMultiplier * static_cast<double>(coinBonus);
    if (handCoins > 0 && totals.paysCoins)
        CreateCoinEffect(_highlightFrame.Get(), 0, HAND_COIN_SPEED, WholeCount(handCoins));
    // Keeps the claimed type in the slot, since _handType is cleared further down.
    _playedHandType = totals.handType;

    ScreenGame* screen = ScreenGame::_pInstance();
    const bool frenzy = screen->GetBoostActive(static_cast<int>(eBoost::FRENZY));
    // Both multipliers apply to cards and base score together. With a sum of 30, a base of 20, a
    // score multiplier of 2 and a level multiplier of 1.5, the result is 50 * 2 * 1.5 = 150, and
    // frenzy makes it 300. Doubles are used because the multipliers can be fractions.
    double handScore = (static_cast<double>(totals.sum) + static_cast<double>(baseScore)) *
                       ControllerRound::_pScoreMultiplier() *
                       GameData::GetLevelScoreMultiplier(ControllerRound::_pConveyorLevel());
    if (frenzy) handScore *= 2;
    if (ControllerRound* round = ControllerRound::_pInstance()) {
        round->HandPlayed(handScore, static_cast<int>(totals.handType), suit, playedHand, totals.pairValue);
    }
    ShowScorePopup(handScore, frenzy);

    // The highlight is found by the claimed type, not by the cards, since the hand's cards have
    // already left the slot.
    HideHandHighlight(totals.handType);
    _handType = eHandType::NO_HAND;
    _handMask = 0;
    // A card freed of its vine stays in the slot, and HasVine now answers differently for it, so
    // the remaining cards may form a hand that was not there before. Passing NO_HAND as the old
    // type lets such a hand be heard as new.
    if (totals.vineBroke) {
        PrepareAndEvaluate();
        ShowHandHighlight(eHandType::NO_HAND);
    }
    // A destroyed blocker has set blockerHit as well, so the stronger case is tested first and one
    // sound at most is played, however many blockers were hit.
    if (totals.blockerDestroyed) {
        PlayOneShotSound("GAME_BLOCKERDESTROY", BLOCKER_SOUND_DELAY);
    } else if (totals.blockerHit) {
        PlayOneShotSound("GAME_BLOCKERCRACK", BLOCKER_SOUND_DELAY);
    }
}

void HandHolder::ClaimEntry(size_t index, int hits, ClaimTotals& totals) {
    // A copy of the pointer, not a reference into the list: LeavePlay removes the list's own
    // pointer and still uses the entry afterwards.
    const std::shared_ptr<HandCard> entry = (*_handCards)[index];
    DisplayCard* displayCard = entry->displayCard.Get();
    if (!entry->card || displayCard == nullptr) return;
    // The vine is tested first, so it shields whatever lies under it: a blocker with a vine loses
    // vine life and keeps its own, and a card with a vine is not scored.
    if (displayCard->_hasVine) {
        HitVine(*displayCard, hits, totals);
    } else if (entry->card->_pValue() == eValue::BLOCKER) {
        HitBlocker(entry, hits, totals);
    } else if (InHand(static_cast<int>(index))) {
        // Membership of the hand matters for this case alone. Vines and blockers are hit wherever
        // they lie in the slot, while other cards outside the hand stay untouched.
        ScoreCard(entry, totals);
    }
}

void HandHolder::HitVine(DisplayCard& displayCard, int hits, ClaimTotals& totals) {
    // A pair takes 1, so a vine with life 3 is left with 2; three of a kind brings it to 0 and
    // breaks it.
    displayCard._vineLife -= static_cast<float>(hits);
    displayCard._scale = HIT_SCALE;
    // Each hit sets the full delay again, so a vine that is hit repeatedly starts its wait over.
    displayCard._vineDelayRegen = ControllerRound::_pVineGrowDelay();
    displayCard._moveDelay = HIT_MOVE_DELAY;
    if (displayCard._vineLife <= 0) {
        displayCard._hasVine = false;
        // Replaces the smaller hit scale set above, so this has to come after it.
        displayCard._scale = VINE_BROKEN_SCALE;
        ControllerRound::_pVines(ControllerRound::_pVines() + 1);
        // The card itself stays in the slot. This flag makes ClaimHand evaluate the slot again
        // once the walk is over, when the list no longer changes.
        totals.vineBroke = true;
    }
    ScreenLayerEffects::AddVineBreak(ScreenPointOf(&displayCard));
}

void HandHolder::HitBlocker(const std::shared_ptr<HandCard>& entry, int hits, ClaimTotals& totals) {
    DisplayCard& displayCard = *entry->displayCard;
    displayCard._moveDelay = HIT_MOVE_DELAY;
    displayCard._blockerLife -= hits;
    displayCard._scale = HIT_SCALE;
    const engine::Vector2 point = ScreenPointOf(&displayCard);
    ScreenLayerEffects::AddBlockerDust(point);
    totals.blockerHit = true;
    // A blocker with life left stays in the slot. With life 3, two pair leaves 1 and it survives;
    // three of a kind leaves 0 and it goes on to be destroyed.
    if (displayCard._blockerLife >= 1) return;
    const GameData& data = *GameData::_pInstance();
    if (totals.paysCoins) {
        // The coins and the break effect take their position from the display card, so they are
        // made before LeavePlay hands it back to the pool.
        CreateCoinEffect(&displayCard.GetTransform(), entry->arcCurrent, DrawCardCoinSpeed(), data._pBlockerCoins());
    }
    ScreenLayerEffects::AddBlocker(point, &displayCard);
    ControllerRound::_pBlockers(ControllerRound::_pBlockers() + 1);
    LeavePlay(entry);
    // The score is unsigned and is capped at the largest signed value before the cast, which could
    // otherwise turn a huge score negative.
    totals.sum += static_cast<int64_t>(std::min<uint64_t>(data._pBlockerScore(), std::numeric_limits<int64_t>::max()));
    totals.blockerDestroyed = true;
}

// Everything that reads the card or its display card comes before LeavePlay, which gives both
// back. Called for cards of the hand that are neither vined nor blockers.
void HandHolder::ScoreCard(const std::shared_ptr<HandCard>& entry, ClaimTotals& totals) {
    DisplayCard& displayCard = *entry->displayCard;
    const Card& card = *entry->card;
    if (ControllerRound* round = ControllerRound::_pInstance()) round->CollectSuit(static_cast<int>(card._pSuit()));
    ControllerRound::_pCards(ControllerRound::_pCards() + 1);
    const int64_t cardScore = GameData::GetCardScore(totals.handType, static_cast<int>(card._pValue()));
    if (totals.paysCoins) {
        // The suit's multiplier is itself the number of coins the card pays, made whole by
        // WholeCount; it does not scale the card's score.
        const double suitMultiplier = UpgradeMultiplier(Upgrade::SuitToUpgradeIndex(card._pSuit()));
        CreateCoinEffect(&displayCard.GetTransform(), entry->arcCurrent, DrawCardCoinSpeed(),
                         WholeCount(suitMultiplier));
    }
    if (displayCard._hasGem) {
        // In an event the gem card still plays its sound, but no gem flies. As the credit is given
        // in GemMovementEnd, the round's gem count does not grow either.
        if (!totals.isEvent) CreateCardGemEffect(&displayCard);
        if (!totals.gemCollected) PlayOneShotSound("GEM_COLLECT");
        totals.gemCollected = true;
    }
    if (displayCard._hasBonusMoves) {
        CreateCardBonusMovesEffect(&displayCard);
        // The flag is tested before it is set, so the first such card sounds and later ones in the
        // same claim stay silent, while each still sends its own flight.
        if (!totals.bonusMovesCollected) PlayOneShotSound("GEM_COLLECT");
        totals.bonusMovesCollected = true;
    }
    if (displayCard._hasBomb) ControllerRound::_pBombs(ControllerRound::_pBombs() + 1);
    if (displayCard._hasDynamite) ControllerRound::_pDynamite(ControllerRound::_pDynamite() + 1);
    if (displayCard._hasBubble) {
        // Unlike gems and bonus moves, every bubble card of the claim plays its own pop.
        ControllerRound::_pBubbleCards(ControllerRound::_pBubbleCards() + 1);
        if (ScreenGame* screen = ScreenGame::_pInstance())
            screen->CreateBubbleEffects(&displayCard, CLAIM_BUBBLE_COUNT);
        PlayOneShotSound("GAME_BUBBLE_POP");
    }
    // Kept in a local because the card goes back to the deck in the next step.
    const int value = static_cast<int>(card._pValue());
    LeavePlay(entry);
    totals.sum += cardScore;
    if (totals.handType == eHandType::PAIR) totals.pairValue = value;
}

// The caller must hold its own pointer to the entry. A reference to the list's element would
// dangle after RemoveEntry, yet the card is still returned from the entry in the last step.
void HandHolder::LeavePlay(const std::shared_ptr<HandCard>& entry) {
    if (DisplayCard* displayCard = entry->displayCard.Get()) ReturnToPool(*displayCard);
    RemoveEntry(entry);
    ReturnUsedCard(*entry);
}

void HandHolder::ShowScorePopup(double handScore, bool frenzy) {
    if (_scorePopupHolder && _highlightFrame) {
        // The popup appears where the frame stood around the claimed hand, so this runs before a
        // new evaluation in ClaimHand can move the frame.
        _scorePopupHolder->SetAnchoredPosition(_highlightFrame->GetAnchoredPosition());
    }
    if (_scorePopup) _scorePopup->SetActive(true);
    if (_scorePopupAnim) _scorePopupAnim->Play();
    const std::string text = DisplayNumber::Grouped(handScore);
    // Both texts are written each time, one with the score and the other empty, so a score from an
    // earlier claim cannot show beside the new one.
    if (_txtScore) _txtScore->SetText(frenzy ? std::string() : text);
    if (_txtScoreFrenzy) _txtScoreFrenzy->SetText(frenzy ? text : std::string());
    if (_frenzyParticles) _frenzyParticles->SetActive(frenzy);
}

void HandHolder::RocketSelect() {
    PlayOneShotSound("GAME_BOOSTROCKET_SELECT");
    ScreenGame* screen = ScreenGame::_pInstance();
    if (screen == nullptr) return;
    ScreenLayerEffects::AddRocketSelect(screen->GetHandHolderScreenPoint(_index, engine::Vector3::ZERO));
    screen->FireRocket(_index);
    // The boost is cleared once the rocket is fired, so the next tap on a slot is free to claim
    // its hand.
    screen->_pBoostActive()[static_cast<size_t>(eBoost::ROCKET)] = false;
    screen->BoostUsed(static_cast<int>(eBoost::ROCKET));
}

void HandHolder::CreateCoinEffect(const engine::Transform* source, float angle, float velocity, uint64_t coinsValue) {
    const ScreenLayerEffects* layer = ScreenLayerEffects::_pInstance();
    const engine::Camera* camera = layer != nullptr ? layer->_pUiCamera() : nullptr;
    // Without a source or a camera the flight starts at the zero point, but it is still made,
    // because the coins are credited through it.
    const engine::Vector2 from = source != nullptr && camera != nullptr
                                     ? engine::RectTransformUtility::WorldToScreenPoint(camera, source->GetPosition())
                                     : engine::Vector2::ZERO;
    const ScreenGame* screen = ScreenGame::_pInstance();
    const engine::Vector2 to = screen != nullptr ? screen->GetCoinScreenPoint() : engine::Vector2::ZERO;
    // The angle is in radians and measured from straight up, hence sine for x and cosine for y. An
    // arc angle of 0.1 at speed 40 turns into 0.4 and gives about (15.6, 36.8).
    const engine::Vector2 launch{std::sin(COIN_ANGLE_FACTOR * angle) * velocity,
                                 std::cos(COIN_ANGLE_FACTOR * angle) * velocity};
    const float time = engine::Random::Range(COIN_TIME_MIN, COIN_TIME_MAX);
    const float lerpStartTime = engine::Random::Range(COIN_LERP_START_MIN, COIN_LERP_START_MAX);
    // The amount travels with the effect and comes back in CoinMovementEnd. Its size also sets the
    // start scale, so larger payouts look larger.
    ScreenLayerEffects::AddCollectableEffect(
        eCollectableEffect::COIN, from, to, launch, {COIN_VELOCITY_SCALE, COIN_VELOCITY_SCALE}, time, lerpStartTime,
        CoinsValueToScale(coinsValue), COIN_END_SCALE, coinsValue, {this, &HandHolder::CoinMovementEnd});
}

void HandHolder::CreateCardGemEffect(DisplayCard* displayCard) {
    const engine::Vector2 from = ScreenPointOf(displayCard);
    const ScreenGame* screen = ScreenGame::_pInstance();
    const engine::Vector2 to = screen != nullptr ? screen->GetGemScreenPoint() : engine::Vector2::ZERO;
    const engine::Vector2 velocity = DrawCardFlightVelocity();
    const float time = engine::Random::Range(CARD_FLIGHT_TIME_MIN, CARD_FLIGHT_TIME_MAX);
    // A gem flight is worth one gem, whatever card it comes from.
    ScreenLayerEffects::AddCollectableEffect(eCollectableEffect::GEM, from, to, velocity,
                                             {CARD_FLIGHT_VELOCITY_SCALE, CARD_FLIGHT_VELOCITY_SCALE}, time, 0,
                                             GEM_START_SCALE, GEM_END_SCALE, 1, {this, &HandHolder::GemMovementEnd});
}

void HandHolder::CreateCardBonusMovesEffect(DisplayCard* displayCard) {
    if (displayCard == nullptr) return;
    const engine::Vector2 from = ScreenPointOf(displayCard);
    const ScreenGame* screen = ScreenGame::_pInstance();
    const engine::Vector2 to = screen != nullptr ? screen->GetTimerScreenPoint() : engine::Vector2::ZERO;
    const engine::Vector2 velocity = DrawCardFlightVelocity();
    const float time = engine::Random::Range(CARD_FLIGHT_TIME_MIN, CARD_FLIGHT_TIME_MAX);
    // The moves go to the timer's place on the screen, and the amount is the card's own
    // _bonusMovesValue, read now because the display card returns to the pool soon after.
    ScreenLayerEffects::AddBonusMovesEffect(from, to, velocity,
                                            {CARD_FLIGHT_VELOCITY_SCALE, CARD_FLIGHT_VELOCITY_SCALE}, time, 0, 1, 1,
                                            displayCard->_bonusMovesValue, {this, &HandHolder::BonusMovesMovementEnd});
}

float HandHolder::CoinsValueToScale(uint64_t coinsValue) {
    // Tested from the largest step down, so the first match decides: 250 coins fail the first test
    // and get 1.8.
    if (coinsValue >= 1000) return 2.4f;
    if (coinsValue >= 100) return 1.8f;
    if (coinsValue >= 10) return 1.4f;
    return 1.0f;
}

void HandHolder::CoinMovementEnd(uint64_t amount) {
    // The total is read when the callback runs, not when the flight starts, so flights that
    // overlap add up instead of overwriting each other.
    ControllerRound::_pCoins(ControllerRound::_pCoins() + amount);
    if (ScreenGame* screen = ScreenGame::_pInstance()) screen->PulseCoins();
}

void HandHolder::GemMovementEnd(uint64_t amount) {
    ControllerRound::_pGems(ControllerRound::_pGems() + amount);
    if (ScreenGame* screen = ScreenGame::_pInstance()) screen->PulseGems();
}

void HandHolder::BonusMovesMovementEnd(int amount) {
    // Added in 64 bits so that the sum cannot overflow an int, then held between 0 and the largest
    // int: 3 moves with an amount of -5 end at 0.
    const int64_t moves = static_cast<int64_t>(ControllerRound::_pMovesRemaining()) + amount;
    ControllerRound::_pMovesRemaining(static_cast<int>(std::clamp<int64_t>(moves, 0, std::numeric_limits<int>::max())));
    if (ScreenGame* screen = ScreenGame::_pInstance()) screen->PulseTimer();
}
