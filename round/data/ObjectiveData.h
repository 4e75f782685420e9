#pragma once

#include "round/data/Objective.h"

#include "engine/core/TypeBuilder.h"

#include <vector>

// The data asset of objective descriptions, searched by objective type.
class ObjectiveData {
public:
    const std::vector<Objective>& _pObjectives() const { return _objectives; }

    static void Describe(engine::RecordBuilder<ObjectiveData>& r) { ENGINE_FIELD(r, _objectives); }

private:
    std::vector<Objective> _objectives;
};
