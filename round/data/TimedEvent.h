/*
 * Holds the settings of one timed event as plain data: the engine fills the private fields through
 * Describe, and the rest of the code reads them through const accessors. Nothing is checked or
 * converted here, so text keys and placeholders come out as stored, and the initial values below
 * apply to fields that are not filled.
 */
#pragma once

#include "round/data/FixedRecord.h"
#include "round/data/SpriteName.h"

#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

// One kind of timed competitive event: its texts, entry cost, prizes by final ranking and the round
// settings of its rounds.
class TimedEvent : public FixedRecord {
public:
    const std::string& _pName() const { return _name; }
    const std::string& _pDescription() const { return _description; }
    // Returned with its "[A]" placeholder still in place; the reader has to substitute it.
    const std::string& _pDescriptionShort() const { return _descriptionShort; }
    uint64_t _pEntryCost() const { return _entryCost; }
    // Indexed by eEventRanking.
    const std::vector<uint64_t>& _pPrizeCoins() const { return _prizeCoins; }
    // A list separate from the coin prizes. Nothing here keeps the two the same length, so check
    // this one's own size before indexing.
    const std::vector<uint64_t>& _pPrizeGems() const { return _prizeGems; }
    // May be the empty name, which stands for no picture.
    const SpriteName& _pSpritePanel() const { return _spritePanel; }
    int _pNumberOfHands() const { return _numberOfHands; }
    float _pConveyorBaseSpeed() const { return _conveyorBaseSpeed; }
    float _pConveyorSpeedIncrement() const { return _conveyorSpeedIncrement; }
    int _pConveyorHandsPerLevel() const { return _conveyorHandsPerLevel; }
    int _pBlindsPerDeck() const { return _blindsPerDeck; }
    int _pJokersPerDeck() const { return _jokersPerDeck; }
    bool _pCumulativeScores() const { return _cumulativeScores; }
    int _pUnlockLevel() const { return _unlockLevel; }

    // A new setting needs a line here as well as its member, or it keeps its initial value.
    static void Describe(engine::RecordBuilder<TimedEvent>& r) {
        ENGINE_FIELD(r, _eventNameForEditor);
        ENGINE_FIELD(r, _name);
        ENGINE_FIELD(r, _description);
        ENGINE_FIELD(r, _descriptionShort);
        ENGINE_FIELD(r, _entryCost);
        ENGINE_FIELD(r, _prizeCoins);
        ENGINE_FIELD(r, _prizeGems);
        ENGINE_FIELD(r, _spritePanel);
        ENGINE_FIELD(r, _numberOfHands);
        ENGINE_FIELD(r, _conveyorBaseSpeed);
        ENGINE_FIELD(r, _conveyorSpeedIncrement);
        ENGINE_FIELD(r, _conveyorHandsPerLevel);
        ENGINE_FIELD(r, _blindsPerDeck);
        ENGINE_FIELD(r, _jokersPerDeck);
        ENGINE_FIELD(r, _cumulativeScores);
        ENGINE_FIELD(r, _unlockLevel);
    }

private:
    // Described like the other fields but given no accessor, so game code cannot read it from
    // here.
    std::string _eventNameForEditor;  // label in the editor only
    std::string _name;                // text keys; the name is also the round's event name
    std::string _description;
    std::string _descriptionShort;  // "[A]" stands for the first coin prize
    uint64_t _entryCost = 0;
    // Empty until filled, so code that wants the first prize for "[A]" must allow for there being
    // none.
    std::vector<uint64_t> _prizeCoins;
    std::vector<uint64_t> _prizeGems;
    SpriteName _spritePanel;
    // These initial values give a usable round to an event that sets none of them: three hands, 26
    // blinds per deck and no jokers.
    int _numberOfHands = 3;
    float _conveyorBaseSpeed = 0.4f;
    float _conveyorSpeedIncrement = 0.1f;
    int _conveyorHandsPerLevel = 1;
    int _blindsPerDeck = 26;
    int _jokersPerDeck = 0;
    bool _cumulativeScores = false;
    int _unlockLevel = 0;
};
