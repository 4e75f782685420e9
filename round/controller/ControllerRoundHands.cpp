/*
 * Books a played hand and keeps the running totals that follow from it: score, conveyor level,
 * multiplier and the tallies per hand type and suit. HandPlayed does most of this in one pass,
 * while UpdateScoreMultiplier runs the multiplier's timer down between hands and drops it back to
 * 1 at zero. The tallies gathered here are what ObjectiveCounter reads. EndRoundUpdateCollections
 * passes the score, coins and gems on to PlayerCollections.
 */
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/format/WholeCount.h"
#include "round/screens/ScreenGame.h"
#include "round/services/FeatureUnlocks.h"
#include "round/services/PlayerCollections.h"
#include "round/sound/OneShotSound.h"

#include "engine/runtime/Time.h"

#include <algorithm>

using GameDefines::eBoost;
using GameDefines::eFeature;
using GameDefines::eHandType;
using GameDefines::eValue;

namespace {

// INVALID covers an empty hand, a null entry and an entry without a card. Only the front card is
// looked at, so a low ace further back goes unnoticed.
eValue FirstCardValue(const HandHolder::HandCardList& playedHand) {
    if (playedHand.empty() || !playedHand.front() || !playedHand.front()->card) return eValue::INVALID;
    return playedHand.front()->card->_pValue();
}

}  // namespace

void ControllerRound::HandPlayed(double handScore, int handType, int suit, const HandHolder::HandCardList& playedHand,
                                 int pairValue) {
    _bestHandScore = std::max(_bestHandScore, WholeCount(handScore));
    _score += handScore;
    ++_handsPlayed;
    ++_conveyorHands;

    if (ControllerGameFlow::_pGameFlowState() == ControllerGameFlow::eGameFlowState::GAME_ROUND) {
        const int handsPerLevel = std::max(1, _conveyorHandsPerLevel);
        // Hands are counted in every game state but turned into levels only in GAME_ROUND, so
        // several levels can fall due at once: with 3 hands per level and 7 counted, two levels
        // are gained and 1 hand is carried over.
        while (_conveyorHands >= handsPerLevel) {
            _conveyorHands -= handsPerLevel;
            ++_conveyorLevel;
            PlayOneShotSound("GAME_LEVELUP", LEVELUP_SOUND_DELAY);
        }
        if (FeatureUnlocks::CheckPermission(eFeature::SCORE_MULTIPLIER)) {
            if (ScreenGame* screen = ScreenGame::_pInstance()) screen->StartMultiplierPulse(MULTIPLIER_PULSE_TIME);
            const GameData* data = GameData::_pInstance();
            const double cap = data != nullptr ? data->_pScoreMultiplierMaxAmount() : DEFAULT_SCORE_MULTIPLIER_CAP;
            // At the cap the multiplier stops growing, but the timer below still restarts, so a
            // further hand holds it for another full cooldown.
            if (cap > _scoreMultiplier) _scoreMultiplier += 1;
            _scoreMultiplierTimer = _scoreMultiplierCooldown;
            _scoreMultiplierTimerMax = _scoreMultiplierCooldown;
            PlayOneShotSound("GAME_MULTIPLIERUP", MULTIPLIERUP_SOUND_DELAY);
        }
    }

    if (handType >= 0 && handType < HAND_TYPE_COUNT) {
        const auto type = static_cast<eHandType>(handType);
        const bool royal = type == eHandType::ROYAL_FLUSH;
        const auto straightFlush = static_cast<size_t>(eHandType::STRAIGHT_FLUSH);
        ++_handsByType[static_cast<size_t>(handType)];
        // A royal flush also counts as a straight flush, so it advances the objectives of both
        // types.
        if (royal) ++_handsByType[straightFlush];
        if (suit >= 0 && suit < SUIT_COUNT) {
            ++_handsByTypeSuit[static_cast<size_t>(handType)][static_cast<size_t>(suit)];
            if (royal) ++_handsByTypeSuit[straightFlush][static_cast<size_t>(suit)];
        }
        const bool aceLowFirst = FirstCardValue(playedHand) == eValue::ACE_LOW;
        if (type == eHandType::STRAIGHT_FLUSH && aceLowFirst) ++_handsALowStraightFlush;
        if (type == eHandType::STRAIGHT && aceLowFirst) ++_handsALowStraight;
        if (type == eHandType::PAIR &&
            (pairValue == static_cast<int>(eValue::ACE) || pairValue == static_cast<int>(eValue::ACE_LOW))) {
            ++_handsAA;
        }
    }

    // A hand played during the fairy's last moves calls the shuffle off: with _fairyMoves at 4, a
    // hand played at 4 or less restarts the countdown, while one played at 5 leaves it running.
    if (_hasShuffle && _shuffleCurrentMoves <= _fairyMoves) {
        _shuffleCurrentMoves = _shuffleMoves;
        if (ScreenGame* screen = ScreenGame::_pInstance()) {
            screen->FairyNewPosition(0);
            screen->FairyShowPrecastVFX(false);
        }
    }
}

void ControllerRound::CollectSuit(int suit) {
    if (suit >= 0 && suit < SUIT_COUNT) ++_suits[static_cast<size_t>(suit)];
}

float ControllerRound::GetConveyorSpeed() const {
    return _conveyorBaseSpeed + _conveyorSpeedIncrement * static_cast<float>(_conveyorLevel);
}

void ControllerRound::UpdateScoreMultiplier() {
    if (_scoreMultiplierDecrease) {
        // The clamp makes the timer land on exactly 0, which the equality test below depends on.
        _scoreMultiplierTimer = std::max(0.0f, _scoreMultiplierTimer - engine::Time::DeltaTime());
        if (_scoreMultiplierTimer == 0) _scoreMultiplier = 1;
    }
    const ScreenGame* screen = ScreenGame::_pInstance();
    const bool frenzy = screen != nullptr && screen->GetBoostActive(static_cast<int>(eBoost::FRENZY));
    // FRENZY doubles only the value compared with the recorded maximum: a multiplier of 4 is
    // recorded as 8 while _scoreMultiplier stays 4.
    const double effective = frenzy ? _scoreMultiplier * 2 : _scoreMultiplier;
    _scoreMultiplierMaxValue = std::max(_scoreMultiplierMaxValue, effective);
}

void ControllerRound::BoostUsed(int boostIndex) {
    if (boostIndex >= 0 && boostIndex < BOOST_COUNT) ++_boostsUsed[static_cast<size_t>(boostIndex)];
}

int ControllerRound::GetBoostUsedCount(int boostIndex) const {
    return boostIndex >= 0 && boostIndex < BOOST_COUNT ? _boostsUsed[static_cast<size_t>(boostIndex)] : 0;
}

void ControllerRound::EndRoundUpdateCollections(bool /*passed*/) {
    if (!_isEvent) PlayerCollections::SetHighScore(_level, WholeCount(_score), false);
    // The unlock gates coins and gems of a level round; an event pays its gems without it and pays
    // no coins.
    const bool collections = FeatureUnlocks::CheckPermission(eFeature::ENDLEVEL_COLLECTIONS);
    if (!_isEvent && collections) PlayerCollections::AddCoins(_coins);
    if (_isEvent || collections) PlayerCollections::AddGems(_gems);
}
