/*
 * Drives the round's hazards by countdown, where one call of UpdateHazards is one tick for each
 * hazard that is switched on. The counters and their _has flags are set at round start; a hazard
 * acts when its counter runs out and then starts again from its configured interval. Target cards
 * come from lists supplied by ScreenGame, and PickCard draws one at random.
 */
#include "round/cards/DisplayCard.h"
#include "round/controller/ControllerRound.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/screens/ScreenGame.h"
#include "round/sound/OneShotSound.h"

#include "engine/math/Random.h"

DisplayCard* ControllerRound::PickCard(const std::vector<DisplayCard*>& cards) {
    // An empty list gives nullptr, which callers take as "no target now". The index relies on
    // Range leaving out its upper bound: 3 cards give 0, 1 or 2.
    if (cards.empty()) return nullptr;
    return cards[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(cards.size())))];
}

void ControllerRound::OnCardDroppedToHand() {
    // The remaining moves stop at 0 and fall only under a move limit, while _movesMade counts
    // every drop for the MOVES objective.
    if (_hasMovesLimit && _movesRemaining > 0) --_movesRemaining;
    ++_movesMade;
}

void ControllerRound::UpdateHazards() {
    UpdateVines();
    UpdateUfo();
    UpdateBubbles();
    UpdateFire();
    UpdateShuffle();
    UpdateAvalanche();
}

void ControllerRound::UpdateVines() {
    if (!_hasVines) return;
    // The counter restarts only once a vine has grown. Without a screen or a suitable card it
    // stays at 0 or below, so the next call tries again.
    if (--_vineCurrentMoves > 0) return;
    ScreenGame* screen = ScreenGame::_pInstance();
    if (screen == nullptr) return;
    DisplayCard* card = PickCard(screen->GetAllPotentialVineableCards());
    if (card == nullptr) return;
    card->_vineDisplayLife = 0;
    card->_hasVine = true;
    card->_vineDelayRegen = 0;
    card->_vineLife = _vineMaxLife;
    // The hand is evaluated after the vine fields are set, so that the evaluation sees the card in
    // its new state.
    if (HandHolder* slot = card->_pHandHolder()) slot->PrepareAndEvaluate();
    _vineCurrentMoves = _vineMoves;
}

void ControllerRound::UpdateUfo() {
    if (!_hasUfo) return;
    ScreenGame* screen = ScreenGame::_pInstance();
    if (screen == nullptr) return;
    --_ufoCurrentMoves;
    screen->UFONewPosition();
    if (_ufoCurrentMoves == 0) {
        DisplayCard* target = screen->UFOGetSelectedCard();
        // The target was marked one tick earlier, at counter 1. If the mark is gone by now there
        // is no shot, but the countdown restarts all the same.
        if (target != nullptr && target->_ufoTarget) {
            target->_ufoZap = true;
            screen->UFOSetFiring();
        }
        _ufoCurrentMoves = _ufoMoves;
    } else if (_ufoCurrentMoves == 1) {
        if (DisplayCard* card = PickCard(screen->GetAllPotentialUfoZappableCards())) {
            card->_ufoTarget = true;
            screen->UFOSetSelectedCard(card);
        }
    }
}

void ControllerRound::UpdateBubbles() {
    if (!_hasBubbles) return;
    if (--_bubbleCurrentMoves > 0) return;
    ScreenGame* screen = ScreenGame::_pInstance();
    if (screen == nullptr) return;
    DisplayCard* card = PickCard(screen->GetAllPotentialBubbleCards());
    if (card == nullptr) return;
    PlayOneShotSound("GAME_BUBBLE_APPEAR");
    card->_hasBubble = true;
    card->_bubbleScaleTime = 0;
    card->_bubbleCounter = _bubbleHold;
    _bubbleCurrentMoves = _bubbleMoves;
    screen->CreateBubbleEffects(card, BUBBLE_EFFECT_COUNT);
}

void ControllerRound::UpdateFire() {
    if (!_hasFire) return;
    --_fireCurrentMoves;
    ScreenGame* screen = ScreenGame::_pInstance();
    if (screen == nullptr) return;
    if (_fireCurrentMoves == VOLCANO_WARNING_MOVES) screen->VolcanoErupt();
    if (_fireCurrentMoves > 0) return;
    DisplayCard* card = PickCard(screen->GetAllPotentialFireCards());
    // Leaving here keeps the counter at 0 or below, so the launch is tried again on the next call.
    if (card == nullptr || screen->_pUiCamera() == nullptr) return;
    const int launchPoint = engine::Random::Range(0, FIREBALL_LAUNCH_POINTS);
    ScreenLayerEffects::AddFireBallEffect(screen->GetNukeScreenPoint(launchPoint), FIREBALL_SCALE, card);
    PlayOneShotSound("GAME_FIREBALL_LAUNCH");
    _fireCurrentMoves = _fireMoves;
}

void ControllerRound::UpdateShuffle() {
    if (!_hasShuffle) return;
    ScreenGame* screen = ScreenGame::_pInstance();
    if (screen == nullptr) return;
    --_shuffleCurrentMoves;
    if (_shuffleCurrentMoves == 0) {
        screen->SwirlStart();
        _shuffleCurrentMoves = _shuffleMoves;
        screen->FairyShowPrecastVFX(false);
        screen->FairyMagicBlastVFX();
        PlayOneShotSound("GAME_FAIRYMAGIC");
        return;
    }
    // With _shuffleMoves 10 and _fairyMoves 4, the first five calls pass 0, the next four pass -1,
    // and the tenth shuffles above instead. HandPlayed uses the same comparison to call the
    // shuffle off.
    screen->FairyNewPosition(_shuffleCurrentMoves <= _fairyMoves ? -1 : 0);
    const bool glow = _shuffleCurrentMoves == FAIRY_GLOW_MOVES;
    screen->FairyShowPrecastVFX(glow);
    if (glow) PlayOneShotSound("GAME_FAIRYMAGIC");
}

void ControllerRound::UpdateAvalanche() {
    if (!_hasAvalanche) return;
    ScreenGame* screen = ScreenGame::_pInstance();
    if (screen == nullptr) return;
    --_avalancheCurrentMoves;
    // With _avalancheMoves 6 and _avalancheHold 2, stage 1 starts on the fourth call and stage 2
    // on the sixth.
    if (_avalancheCurrentMoves == _avalancheHold) {
        screen->AvalancheStartStage1();
    } else if (_avalancheCurrentMoves == 0) {
        screen->AvalancheStartStage2();
        _avalancheCurrentMoves = _avalancheMoves;
    }
}
