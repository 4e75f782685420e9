#pragma once

#include "round/cards/GameDefines.h"
#include "round/data/FixedRecord.h"
#include "round/data/SpriteName.h"

#include "engine/core/TypeBuilder.h"

#include <string>

// Explanation of one hand type for the hand-help popup. An example hand is five card codes joined by
// "-"; its mask has one character per card, "0" for a card that is not part of the hand.
class HandInfo : public FixedRecord {
public:
    const std::string& _pHandName() const { return _handName; }
    GameDefines::eHandType _pHandType() const { return _handType; }
    const std::string& _pHandDescription() const { return _handDescription; }
    const SpriteName& _pHandSprite() const { return _handSprite; }
    const std::string& _pHandExample1() const { return _handExample1; }
    const std::string& _pHandExample2() const { return _handExample2; }
    const std::string& _pHandExample3() const { return _handExample3; }
    const std::string& _pHandExampleMask1() const { return _handExampleMask1; }
    const std::string& _pHandExampleMask2() const { return _handExampleMask2; }
    const std::string& _pHandExampleMask3() const { return _handExampleMask3; }

    static void Describe(engine::RecordBuilder<HandInfo>& r) {
        ENGINE_FIELD(r, _handName);
        ENGINE_FIELD(r, _handType);
        ENGINE_FIELD(r, _handDescription);
        ENGINE_FIELD(r, _handSprite);
        ENGINE_FIELD(r, _handExample1);
        ENGINE_FIELD(r, _handExample2);
        ENGINE_FIELD(r, _handExample3);
        ENGINE_FIELD(r, _handExampleMask1);
        ENGINE_FIELD(r, _handExampleMask2);
        ENGINE_FIELD(r, _handExampleMask3);
    }

private:
    std::string _handName;  // text key
    GameDefines::eHandType _handType = GameDefines::eHandType::NO_HAND;
    std::string _handDescription;  // text key
    SpriteName _handSprite;
    std::string _handExample1;
    std::string _handExample2;
    std::string _handExample3;
    std::string _handExampleMask1;
    std::string _handExampleMask2;
    std::string _handExampleMask3;
};
