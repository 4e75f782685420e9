#pragma once

#include "utilities/json/JsonNode.h"

// Base of the design-data records that a data asset holds and that nothing configures from JSON
// (timed events, upgrades, objective descriptions, hand scores, hand descriptions): their Configure
// reads nothing and answers false. Of the records a data asset holds, only Level is configured.
class FixedRecord {
public:
    // Reads nothing; false: nothing changed.
    bool Configure(const BraskEngine::JsonNodePtr& json) {
        (void)json;
        return false;
    }
};
