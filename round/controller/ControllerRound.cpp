#include "round/controller/ControllerRound.h"

ENGINE_REGISTER_TYPE(ControllerRound)

bool ControllerRound::_pIsEvent() { return Get(&ControllerRound::_isEvent, false); }
void ControllerRound::_pIsEvent(bool isEvent) { Set(&ControllerRound::_isEvent, isEvent); }
int ControllerRound::_pZone() { return Get(&ControllerRound::_zone, 0); }
int ControllerRound::_pBlockerLife() { return Get(&ControllerRound::_blockerLife, DEFAULT_BLOCKER_LIFE); }
int ControllerRound::_pBombCounter() { return Get(&ControllerRound::_bombCounter, 0); }
int ControllerRound::_pDynamiteCounter() { return Get(&ControllerRound::_dynamiteCounter, 0); }
float ControllerRound::_pVineGrowDelay() { return Get(&ControllerRound::_vineGrowDelay, DEFAULT_VINE_GROW_DELAY); }
double ControllerRound::_pScoreMultiplier() { return Get(&ControllerRound::_scoreMultiplier, 0.0); }
int ControllerRound::_pConveyorLevel() { return Get(&ControllerRound::_conveyorLevel, 0); }
int ControllerRound::_pMovesRemaining() { return Get(&ControllerRound::_movesRemaining, 0); }
void ControllerRound::_pMovesRemaining(int moves) { Set(&ControllerRound::_movesRemaining, moves); }

uint64_t ControllerRound::_pCoins() { return Get(&ControllerRound::_coins, uint64_t{0}); }
void ControllerRound::_pCoins(uint64_t coins) { Set(&ControllerRound::_coins, coins); }
uint64_t ControllerRound::_pGems() { return Get(&ControllerRound::_gems, uint64_t{0}); }
void ControllerRound::_pGems(uint64_t gems) { Set(&ControllerRound::_gems, gems); }
uint64_t ControllerRound::_pCards() { return Get(&ControllerRound::_cards, uint64_t{0}); }
void ControllerRound::_pCards(uint64_t cards) { Set(&ControllerRound::_cards, cards); }
uint64_t ControllerRound::_pBombs() { return Get(&ControllerRound::_bombs, uint64_t{0}); }
void ControllerRound::_pBombs(uint64_t bombs) { Set(&ControllerRound::_bombs, bombs); }
uint64_t ControllerRound::_pDynamite() { return Get(&ControllerRound::_dynamite, uint64_t{0}); }
void ControllerRound::_pDynamite(uint64_t dynamite) { Set(&ControllerRound::_dynamite, dynamite); }
uint64_t ControllerRound::_pVines() { return Get(&ControllerRound::_vines, uint64_t{0}); }
void ControllerRound::_pVines(uint64_t vines) { Set(&ControllerRound::_vines, vines); }
uint64_t ControllerRound::_pBubbleCards() { return Get(&ControllerRound::_bubbleCards, uint64_t{0}); }
void ControllerRound::_pBubbleCards(uint64_t cards) { Set(&ControllerRound::_bubbleCards, cards); }
uint64_t ControllerRound::_pBlockers() { return Get(&ControllerRound::_blockers, uint64_t{0}); }
void ControllerRound::_pBlockers(uint64_t blockers) { Set(&ControllerRound::_blockers, blockers); }
uint64_t ControllerRound::_pJokers() { return Get(&ControllerRound::_jokers, uint64_t{0}); }
void ControllerRound::_pJokers(uint64_t jokers) { Set(&ControllerRound::_jokers, jokers); }
uint64_t ControllerRound::_pUfoZaps() { return Get(&ControllerRound::_ufoZaps, uint64_t{0}); }
void ControllerRound::_pUfoZaps(uint64_t zaps) { Set(&ControllerRound::_ufoZaps, zaps); }
