#pragma once

#include "round/data/HandScore.h"

#include "engine/core/TypeBuilder.h"

#include <vector>

// The data asset of hand scores, searched by hand type.
class HandScoreData {
public:
    const std::vector<HandScore>& _pHandScores() const { return _handScores; }

    static void Describe(engine::RecordBuilder<HandScoreData>& r) { ENGINE_FIELD(r, _handScores); }

private:
    std::vector<HandScore> _handScores;
};
