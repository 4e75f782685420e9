#pragma once

#include "round/cards/GameDefines.h"
#include "round/data/FixedRecord.h"

#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

// Scoring of one hand type: the hand's own score, the score of each of its cards by value and the
// coins it pays.
class HandScore : public FixedRecord {
public:
    GameDefines::eHandType _pHandType() const { return _handType; }
    int64_t _pBaseScore() const { return _baseScore; }
    // Entry value - 1 is the score of a card of that value (ACE_LOW first, ACE last).
    const std::vector<int64_t>& _pCardScores() const { return _cardScores; }
    uint64_t _pCoinBonus() const { return _coinBonus; }

    static void Describe(engine::RecordBuilder<HandScore>& r) {
        ENGINE_FIELD(r, _handName);
        ENGINE_FIELD(r, _handType);
        ENGINE_FIELD(r, _baseScore);
        ENGINE_FIELD(r, _cardScores);
        ENGINE_FIELD(r, _coinBonus);
    }

private:
    std::string _handName;  // label in the editor
    GameDefines::eHandType _handType = GameDefines::eHandType::NO_HAND;
    int64_t _baseScore = 0;
    std::vector<int64_t> _cardScores;
    uint64_t _coinBonus = 0;
};
