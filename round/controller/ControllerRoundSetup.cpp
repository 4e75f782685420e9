/*
 * Prepares a round, first its settings and later its cards. StartRound clears the previous round's
 * state, loads settings from a level record, a timed event or fallback constants, and then has
 * ControllerDeck build the deck. RoundStartCardInitialisation comes after that, since it fills the
 * hands and then decides which deck positions carry gems, bombs, dynamite, bonus moves or blinds.
 * Those choices sit in _cardTypeIndex and _blindIndex, both indexed by deck position. Counts that
 * come from design data are checked on the way in.
 */
#include "round/cards/ControllerDeck.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/data/TimedEvent.h"
#include "round/screens/ScreenGame.h"
#include "round/services/PlayerCollections.h"
#include "round/services/RoundAnalytics.h"
#include "round/services/SelectedEvent.h"
#include "round/services/TutorialTriggers.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/text/InvariantText.h"

#include <algorithm>
#include <string_view>
#include <utility>

using GameDefines::eCardType;

namespace {

// Settings of a level round without a level record, and of an event round before its timed event.
constexpr float FALLBACK_CONVEYOR_BASE_SPEED = 0.5f;
// Added once per conveyor level: with the base speed above, level 3 runs at 0.5 + 3 * 0.1 = 0.8.
constexpr float FALLBACK_CONVEYOR_SPEED_INCREMENT = 0.1f;
constexpr int FALLBACK_HANDS_PER_LEVEL = 5;
// Every claimed hand raises the conveyor level unless the timed event brings its own number.
constexpr int EVENT_HANDS_PER_LEVEL = 1;
constexpr float FALLBACK_MULTIPLIER_COOLDOWN = 8;
constexpr float EVENT_MULTIPLIER_COOLDOWN = 5;
constexpr int FALLBACK_GEMS_PER_DECK = 2;
// Serves as the starting counter for both bombs and dynamite.
constexpr int FALLBACK_SPECIAL_COUNTER = 10;
constexpr int FALLBACK_BLOCKER_LIFE = 3;
constexpr float FALLBACK_VINE_GROW_DELAY = 2;
constexpr int FALLBACK_BUBBLE_HOLD = 2;
constexpr int FALLBACK_FIRE_LIFE = 5;
constexpr int FALLBACK_FIRE_SPREAD = 3;
constexpr int FALLBACK_FAIRY_MOVES = 4;
constexpr int FALLBACK_AVALANCHE_HOLD = 2;
// A level's time limit starts just below the next whole second, so the clock shows the limit for
// nearly a second.
constexpr float TIME_LIMIT_ROUNDING = 0.999f;

std::string Prefixed(const std::string& text) { return std::string(ControllerRound::DEBUG_LOG_PREFIX) + text; }

// A count of special cards per deck from the design data; a negative one is refused.
int DeckCount(int count, const char* what) {
    // The name passed in what serves only the warning, so that the faulty setting can be found in
    // the data.
    if (count >= 0) return count;
    engine::Log::Warning(Prefixed(std::string("Negative count per deck: var='") + what +
                                  "', new=" + std::to_string(count) + "; used as 0"));
    return 0;
}

// Claimed hands per conveyor level; below 1 the level-up of a claim would never end.
int HandsPerLevel(int hands) {
    if (hands >= 1) return hands;
    engine::Log::Warning(Prefixed("Hands per conveyor level below 1: new=" + std::to_string(hands) + "; used as 1"));
    return 1;
}

// Active hand slots; the play screen has three.
int NumberOfHands(int hands) {
    // A value out of range is replaced by the default and not moved to the nearest limit. 0 is
    // accepted.
    if (hands >= 0 && hands <= ControllerRound::MAX_NUMBER_OF_HANDS) return hands;
    engine::Log::Warning(Prefixed("Number of hands outside 0.." + std::to_string(ControllerRound::MAX_NUMBER_OF_HANDS) +
                                  ": new=" + std::to_string(hands) + "; used as " +
                                  std::to_string(ControllerRound::DEFAULT_NUMBER_OF_HANDS)));
    return ControllerRound::DEFAULT_NUMBER_OF_HANDS;
}

}  // namespace

void ControllerRound::StartRound() {
    // The reset has to come first: it empties the deck strings and sets the default number of
    // hands, which the setup then overwrites. The deck comes last because it is built from those
    // strings and from the blocker and joker counts.
    ResetRound();
    if (_isEvent) {
        SetUpEventRound();
    } else {
        SetUpLevelRound();
    }
    BuildDeck();
    // Cleared so that objectives completed through the debug switch do not carry over into this
    // round.
    _debugCompleteObjectives = false;
}

void ControllerRound::ResetRound() {
    _score = 0;
    _scoreMultiplierTimer = 0;
    _scoreMultiplier = 1;
    // Starts below the multiplier's lowest value; the first UpdateScoreMultiplier raises it to at
    // least 1.
    _scoreMultiplierMaxValue = 0;
    _scoreMultiplierDecrease = true;
    _handsPlayed = 0;
    _movesMade = 0;
    _coins = 0;
    _gems = 0;
    _cards = 0;
    _bombs = _dynamite = _blockers = _vines = _bestHandScore = _ufoZaps = _bubbleCards = _floatCards = _floatAces =
        _jokers = 0;
    _boostsUsed.fill(0);
    _suits.fill(0);
    _handsByType.fill(0);
    for (auto& bySuit : _handsByTypeSuit) bySuit.fill(0);
    _handsALowStraight = 0;
    _handsALowStraightFlush = 0;
    _handsAA = 0;
    // Derived from _level, which must therefore be set before the round starts.
    _zone = PlayerCollections::LevelToZone(_level);
    _conveyorHands = 0;
    _conveyorLevel = 0;
    _numberOfHands = DEFAULT_NUMBER_OF_HANDS;
    // ApplyNoLevel does not touch these three strings, so without this a round lacking a level
    // record would inherit the deck of the round before.
    _fullDeckString.clear();
    _cannedDeckString.clear();
    _handString.clear();
}

void ControllerRound::SetUpEventRound() {
    // The event's fixed settings are those of a level without a record, but for these.
    const bool isTutorial = _isTutorial;
    ApplyNoLevel();
    // ApplyNoLevel sets the flag to false, so the value chosen before the round is saved across
    // that call and put back.
    _isTutorial = isTutorial;
    _conveyorHandsPerLevel = EVENT_HANDS_PER_LEVEL;
    _scoreMultiplierCooldown = EVENT_MULTIPLIER_COOLDOWN;
    _gemsPerDeck = 0;
    // An event sets no blocker life of its own, yet a joker played in it can become a blocker: it takes
    // the neutral life rather than whatever the round before left.
    _blockerLife = DEFAULT_BLOCKER_LIFE;
    _vineGrowDelay = DEFAULT_VINE_GROW_DELAY;
    _fireLife = 0;
    _fireSpread = 0;
    // The flags are derived from the move counts only in SetUpLevelRound, which an event does not
    // pass through. They are cleared here so that the hazards of an earlier level do not go on
    // ticking.
    _hasVines = _hasUfo = _hasBubbles = _hasFire = _hasShuffle = _hasAvalanche = false;
    _vineCurrentMoves = _ufoCurrentMoves = _bubbleCurrentMoves = _fireCurrentMoves = _shuffleCurrentMoves =
        _avalancheCurrentMoves = 0;

    const std::optional<SelectedEvent::Selection> selected = SelectedEvent::Get();
    // Without a selected event the round keeps the settings made above and no event start is
    // reported.
    if (!selected) return;
    if (const TimedEvent* timedEvent = GameData::GetTimedEvent(selected->type)) {
        _eventName = timedEvent->_pName();
        _conveyorBaseSpeed = timedEvent->_pConveyorBaseSpeed();
        _conveyorSpeedIncrement = timedEvent->_pConveyorSpeedIncrement();
        _conveyorHandsPerLevel = HandsPerLevel(timedEvent->_pConveyorHandsPerLevel());
        _blindsPerDeck = DeckCount(timedEvent->_pBlindsPerDeck(), "BlindsPerDeck");
        _jokersPerDeck = DeckCount(timedEvent->_pJokersPerDeck(), "JokersPerDeck");
        // Overrides the default from ResetRound and ApplyNoLevel. The per-deck counts and hands
        // per level above are checked in the same way, while the two speeds are taken as they are.
        _numberOfHands = NumberOfHands(timedEvent->_pNumberOfHands());
    }
    // Reported for any selected event, even if GameData has no record for its type and the fixed
    // settings stay in force.
    RoundAnalytics::OnEventRoundStart(selected->id);
}

void ControllerRound::SetUpLevelRound() {
    if (_useObjectives) {
        // The four lists get one entry per objective and are replaced as a whole, so flags and
        // progress of an earlier round are gone. UpdateObjectiveProgress relies on an index
        // meaning the same objective in all of them.
        const size_t count = _objectives ? _objectives->size() : 0;
        _objectivesComplete.emplace(count, false);
        _objectivesProgress.emplace(count, 0);
        _objectivesProgressString.emplace(count);
        _objectivesProgressValue.emplace(count, 0.0f);
    }
    if (const std::shared_ptr<const Level> level = GameData::GetLevel(_level)) {
        ApplyLevel(*level);
    } else {
        ApplyNoLevel();
    }
    // An interval of 0 moves switches a hazard off. This runs after either branch, so a round
    // without a level record, where all intervals are 0, gets no hazards.
    _hasVines = _vineMoves != 0;
    _hasUfo = _ufoMoves != 0;
    _hasBubbles = _bubbleMoves != 0;
    _hasFire = _fireMoves != 0;
    _hasShuffle = _shuffleMoves != 0;
    _hasAvalanche = _avalancheMoves != 0;
    // Counters start at the full interval, so with _vineMoves at 5 the first vine is due on the
    // fifth UpdateHazards call.
    _vineCurrentMoves = _vineMoves;
    _ufoCurrentMoves = _ufoMoves;
    _bubbleCurrentMoves = _bubbleMoves;
    _fireCurrentMoves = _fireMoves;
    _shuffleCurrentMoves = _shuffleMoves;
    _avalancheCurrentMoves = _avalancheMoves;
    RoundAnalytics::OnLevelStart(_level);
}

// Copies the record into the round's own fields, so play does not read the level again through it.
// Deck counts, hands per level and the number of hands are checked; the other numbers are taken
// unchanged.
void ControllerRound::ApplyLevel(const Level& level) {
    _conveyorBaseSpeed = level._pConveyorBaseSpeed();
    _conveyorSpeedIncrement = level._pConveyorSpeedIncrement();
    _conveyorHandsPerLevel = HandsPerLevel(level._pConveyorHandsPerLevel());
    _numberOfHands = NumberOfHands(level._pNumberOfHands());
    _scoreMultiplierCooldown = level._pScoreMultiplierCooldown();
    _hasTimeLimit = level._pHasTimeLimit();
    _gameTime = level._pTimeLimit() + TIME_LIMIT_ROUNDING;
    _gameTimeElapsed = 0;
    _hasMovesLimit = level._pHasMovesLimit();
    _movesRemaining = level._pMovesLimit();
    _gemsPerDeck = DeckCount(level._pGemsPerDeck(), "GemsPerDeck");
    _bombsPerDeck = DeckCount(level._pBombsPerDeck(), "BombsPerDeck");
    _bombCounter = level._pBombCounter();
    _dynamitePerDeck = DeckCount(level._pDynamitePerDeck(), "DynamitePerDeck");
    _dynamiteCounter = level._pDynamiteCounter();
    _blindsPerDeck = DeckCount(level._pBlindsPerDeck(), "BlindPerDeck");
    // Sets both the list of values and _bonusMovesPerDeck, so the level needs no separate count.
    ParseBonusMoves(level._pBonusMoves());
    _blockersPerDeck = DeckCount(level._pBlockersPerDeck(), "BlockersPerDeck");
    _blockerLife = level._pBlockerLife();
    _vineMoves = level._pVineMoves();
    _vineMaxLife = level._pVineMaxLife();
    _vineGrowRate = level._pVineGrowRate();
    _vineGrowDelay = level._pVineGrowDelay();
    _ufoMoves = level._pUfoMoves();
    _bubbleMoves = level._pBubbleMoves();
    _bubbleHold = level._pBubbleHold();
    _fireMoves = level._pFireMoves();
    _fireLife = level._pFireLife();
    _fireSpread = level._pFireSpread();
    _shuffleMoves = level._pShuffleMoves();
    _fairyMoves = level._pFairyMoves();
    _avalancheMoves = level._pAvalancheMoves();
    _avalancheHold = level._pAvalancheHold();
    _jokersPerDeck = DeckCount(level._pJokersPerDeck(), "JokersPerDeck");
    _fullDeckString = level._pFullDeck();
    _cannedDeckString = level._pCannedDeck();
    _handString = level._pRack();
    _showConveyorButton = level._pConveyorButton();
    _isTutorial = level._pIsTutorial();
}

// Sets the same fields as ApplyLevel except the three deck strings, which ResetRound has already
// emptied. A setting added to one of the two belongs in the other as well, or it keeps its value
// from the previous round. Event rounds also start from here.
void ControllerRound::ApplyNoLevel() {
    _conveyorBaseSpeed = FALLBACK_CONVEYOR_BASE_SPEED;
    _conveyorSpeedIncrement = FALLBACK_CONVEYOR_SPEED_INCREMENT;
    _conveyorHandsPerLevel = FALLBACK_HANDS_PER_LEVEL;
    _numberOfHands = DEFAULT_NUMBER_OF_HANDS;
    _scoreMultiplierCooldown = FALLBACK_MULTIPLIER_COOLDOWN;
    _hasTimeLimit = false;
    _gameTime = 0;
    _gameTimeElapsed = 0;
    _hasMovesLimit = false;
    _movesRemaining = 0;
    _gemsPerDeck = FALLBACK_GEMS_PER_DECK;
    _bombsPerDeck = 0;
    _bombCounter = FALLBACK_SPECIAL_COUNTER;
    _dynamitePerDeck = 0;
    _dynamiteCounter = FALLBACK_SPECIAL_COUNTER;
    _blindsPerDeck = 0;
    // Empty text clears the values left by an earlier level and sets the count to 0.
    ParseBonusMoves("");
    _blockersPerDeck = 0;
    _blockerLife = FALLBACK_BLOCKER_LIFE;
    _vineMoves = 0;
    _vineMaxLife = DEFAULT_VINE_MAX_LIFE;
    _vineGrowRate = DEFAULT_VINE_GROW_RATE;
    _vineGrowDelay = FALLBACK_VINE_GROW_DELAY;
    _ufoMoves = 0;
    _bubbleMoves = 0;
    _bubbleHold = FALLBACK_BUBBLE_HOLD;
    _fireMoves = 0;
    _fireLife = FALLBACK_FIRE_LIFE;
    _fireSpread = FALLBACK_FIRE_SPREAD;
    _shuffleMoves = 0;
    _fairyMoves = FALLBACK_FAIRY_MOVES;
    _avalancheMoves = 0;
    _avalancheHold = FALLBACK_AVALANCHE_HOLD;
    _jokersPerDeck = 0;
    _showConveyorButton = true;
    _isTutorial = false;
}

// Splits the text at single spaces and keeps the pieces that parse as integers. "3 x 10" gives the
// values 3 and 10 and a count of 2, so the count always matches the list.
void ControllerRound::ParseBonusMoves(const std::string& bonusMoves) {
    _bonusMovesValues.clear();
    _bonusMovesPerDeck = 0;
    if (bonusMoves.empty()) return;
    const std::string_view pieces(bonusMoves);
    size_t begin = 0;
    while (true) {
        // For the last piece find returns npos, which min turns into the text's length; that also
        // ends the loop below. After a trailing space begin equals the length, which substr still
        // accepts and answers with an empty piece.
        const size_t end = std::min(pieces.find(' ', begin), pieces.size());
        if (const std::optional<int32_t> value = engine::text::ParseInt32(pieces.substr(begin, end - begin))) {
            _bonusMovesValues.push_back(*value);
            ++_bonusMovesPerDeck;
        }
        if (end >= pieces.size()) break;
        begin = end + 1;
    }
}

void ControllerRound::BuildDeck() const {
    // Without a deck controller nothing is built, and the later card initialisation then returns
    // early unless a deck has appeared.
    if (ControllerDeck* deck = ControllerDeck::_pInstance()) {
        deck->CreateDeck(_fullDeckString, _cannedDeckString, _blockersPerDeck, _jokersPerDeck);
    }
}

void ControllerRound::RoundStartCardInitialisation() {
    if (!_isEvent) {
        // The hands must be filled before the card types are dealt out, because specials already
        // in a hand are taken off the deck's share. An event leaves the hand holders as they are.
        if (ScreenGame* screen = ScreenGame::_pInstance()) screen->PopulateHandHolders(_handString);
    }
    InitCardTypeIndices();
    InitBlindIndices();
}

void ControllerRound::StartFtue() {
    if (!_isEvent) TutorialTriggers::CheckActivate(_level, GameDefines::eFtueStage::START_LEVEL);
}

// Lists the deck positions that hold real cards, in ascending order. No value means that there is
// no deck to work on, while an empty list means a deck without real cards.
std::optional<std::vector<int>> ControllerRound::RealCardIndices() const {
    ControllerDeck* controller = ControllerDeck::_pInstance();
    const Deck* deck = controller != nullptr ? controller->_pDeck() : nullptr;
    if (deck == nullptr || deck->_pCards() == nullptr) return std::nullopt;
    std::vector<int> real;
    const int size = deck->DeckSize();
    for (int i = 0; i < size; ++i) {
        if (deck->IsCardReal(i)) real.push_back(i);
    }
    return real;
}

// Swaps the entry at each real position with one at a randomly drawn real position. Entries at
// other positions never move, so a special or a blind cannot land on a card that is not real.
// Drawing the same position twice leaves the entry in place.
template <class T>
void ControllerRound::SpreadOver(std::vector<T>& entries, const std::vector<int>& realIndices) {
    const int count = static_cast<int>(realIndices.size());
    for (int i = 0; i < count; ++i) {
        const int j = engine::Random::Range(0, count);
        const auto a = static_cast<size_t>(realIndices[static_cast<size_t>(i)]);
        const auto b = static_cast<size_t>(realIndices[static_cast<size_t>(j)]);
        // A plain copy of type T is needed because _blindIndex holds bool values: if it is a
        // std::vector<bool>, entries[a] yields a proxy and not a bool reference, which std::swap
        // is not made for.
        T swapped = entries[a];
        entries[a] = entries[b];
        entries[b] = swapped;
    }
}

void ControllerRound::InitCardTypeIndices() {
    const std::optional<std::vector<int>> real = RealCardIndices();
    if (!real) return;
    // The controller can be used without a null check here, because RealCardIndices gives a value
    // only if it found one.
    const size_t size = static_cast<size_t>(ControllerDeck::_pInstance()->GetDeckSize());
    _cardTypeIndex.assign(size, eCardType::REGULAR);

    int gems = _gemsPerDeck;
    int bombs = _bombsPerDeck;
    int dynamite = _dynamitePerDeck;
    int bonusMoves = _bonusMovesPerDeck;
    if (const ScreenGame* screen = ScreenGame::_pInstance()) {
        for (size_t i = 0; i < screen->_handHolders.size() && i < static_cast<size_t>(MAX_NUMBER_OF_HANDS); ++i) {
            const HandHolder* slot = screen->_handHolders[i].Get();
            if (slot == nullptr) continue;
            // What the hands already hold counts towards the deck's quota: with 2 gems per deck
            // and 1 in a hand, 1 is left to place. A result below 0 places none.
            gems -= slot->GemsInHand();
            bombs -= slot->BombsInHand();
            dynamite -= slot->DynamiteInHand();
            bonusMoves -= slot->BonusMovesInHand();
        }
    }

    size_t next = 0;
    for (const auto& [kind, budget] :
         {std::pair{eCardType::GEM, gems}, std::pair{eCardType::BOMB, bombs}, std::pair{eCardType::DYNAMITE, dynamite},
          std::pair{eCardType::BONUSMOVES, bonusMoves}}) {
        // Kinds fill the real positions from the front, so if these run out, the later kinds lose
        // out. With 2 gems, 1 bomb and real positions 0, 1, 3 and 4, gems go to 0 and 1, the bomb
        // to 3, and 4 stays regular until the spreading below mixes them.
        for (int k = 0; k < budget && next < real->size(); ++k) {
            _cardTypeIndex[static_cast<size_t>((*real)[next++])] = kind;
        }
    }
    SpreadOver(_cardTypeIndex, *real);

    const int values = static_cast<int>(_bonusMovesValues.size());
    for (int i = 0; i < values; ++i) {
        // The values are mixed separately from the card types, so the order written in the level
        // does not decide which bonus card gets which value.
        std::swap(_bonusMovesValues[static_cast<size_t>(i)],
                  _bonusMovesValues[static_cast<size_t>(engine::Random::Range(0, values))]);
    }
    // GetBonusMoves reads from the front again, now in the mixed order.
    _bonusMovesIndex = 0;

    // Must come after the spreading, which could move these gems away. The first two entries
    // become gems whatever they held before, on top of the quota worked out above.
    if (_level == GEM_TUTORIAL_LEVEL) {
        for (size_t i = 0; i < 2 && i < _cardTypeIndex.size(); ++i) _cardTypeIndex[i] = eCardType::GEM;
    }
}

void ControllerRound::InitBlindIndices() {
    const std::optional<std::vector<int>> real = RealCardIndices();
    if (!real) return;
    _blindIndex.assign(static_cast<size_t>(ControllerDeck::_pInstance()->GetDeckSize()), false);
    // Marks the first _blindsPerDeck real positions, or all of them if there are fewer, and leaves
    // the mixing to SpreadOver. That mixing is separate from the one for card types, so a special
    // card can also be blind.
    for (size_t k = 0; k < real->size() && static_cast<int>(k) < _blindsPerDeck; ++k) {
        _blindIndex[static_cast<size_t>((*real)[k])] = true;
    }
    SpreadOver(_blindIndex, *real);
}

int ControllerRound::GetBonusMoves() {
    // Each call uses up one value. With two values, the third call and later ones return 0,
    // although the index keeps advancing.
    const int index = _bonusMovesIndex++;
    if (index >= 0 && static_cast<size_t>(index) < _bonusMovesValues.size()) {
        return _bonusMovesValues[static_cast<size_t>(index)];
    }
    return 0;
}

uint64_t ControllerRound::GetSuit(int suit) const {
    // Uses the same bounds as CollectSuit, so a suit that is never counted reads as 0.
    return suit >= 0 && suit < SUIT_COUNT ? _suits[static_cast<size_t>(suit)] : 0;
}
