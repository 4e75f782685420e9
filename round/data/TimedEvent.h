#pragma once

#include "round/data/SpriteName.h"

#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

// One kind of timed competitive event: its texts, entry cost, prizes by final ranking and the round
// settings of its rounds.
class TimedEvent {
public:
    const std::string& _pName() const { return _name; }
    const std::string& _pDescription() const { return _description; }
    const std::string& _pDescriptionShort() const { return _descriptionShort; }
    uint64_t _pEntryCost() const { return _entryCost; }
    // Indexed by eEventRanking.
    const std::vector<uint64_t>& _pPrizeCoins() const { return _prizeCoins; }
    const std::vector<uint64_t>& _pPrizeGems() const { return _prizeGems; }
    const SpriteName& _pSpritePanel() const { return _spritePanel; }
    int _pNumberOfHands() const { return _numberOfHands; }
    float _pConveyorBaseSpeed() const { return _conveyorBaseSpeed; }
    float _pConveyorSpeedIncrement() const { return _conveyorSpeedIncrement; }
    int _pConveyorHandsPerLevel() const { return _conveyorHandsPerLevel; }
    int _pBlindsPerDeck() const { return _blindsPerDeck; }
    int _pJokersPerDeck() const { return _jokersPerDeck; }
    bool _pCumulativeScores() const { return _cumulativeScores; }
    int _pUnlockLevel() const { return _unlockLevel; }

    static void Describe(engine::RecordBuilder<TimedEvent>& r) {
        r.Field("_eventNameForEditor", &TimedEvent::_eventNameForEditor)
            .Field("_name", &TimedEvent::_name)
            .Field("_description", &TimedEvent::_description)
            .Field("_descriptionShort", &TimedEvent::_descriptionShort)
            .Field("_entryCost", &TimedEvent::_entryCost)
            .Field("_prizeCoins", &TimedEvent::_prizeCoins)
            .Field("_prizeGems", &TimedEvent::_prizeGems)
            .Field("_spritePanel", &TimedEvent::_spritePanel)
            .Field("_numberOfHands", &TimedEvent::_numberOfHands)
            .Field("_conveyorBaseSpeed", &TimedEvent::_conveyorBaseSpeed)
            .Field("_conveyorSpeedIncrement", &TimedEvent::_conveyorSpeedIncrement)
            .Field("_conveyorHandsPerLevel", &TimedEvent::_conveyorHandsPerLevel)
            .Field("_blindsPerDeck", &TimedEvent::_blindsPerDeck)
            .Field("_jokersPerDeck", &TimedEvent::_jokersPerDeck)
            .Field("_cumulativeScores", &TimedEvent::_cumulativeScores)
            .Field("_unlockLevel", &TimedEvent::_unlockLevel);
    }

private:
    std::string _eventNameForEditor;  // label in the editor only
    std::string _name;                // text keys; the name is also the round's event name
    std::string _description;
    std::string _descriptionShort;  // "[A]" stands for the first coin prize
    uint64_t _entryCost = 0;
    std::vector<uint64_t> _prizeCoins;
    std::vector<uint64_t> _prizeGems;
    SpriteName _spritePanel;
    int _numberOfHands = 3;
    float _conveyorBaseSpeed = 0.4f;
    float _conveyorSpeedIncrement = 0.1f;
    int _conveyorHandsPerLevel = 1;
    int _blindsPerDeck = 26;
    int _jokersPerDeck = 0;
    bool _cumulativeScores = false;
    int _unlockLevel = 0;
};
