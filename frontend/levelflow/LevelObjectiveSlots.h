#pragma once

#include "frontend/levelflow/LevelObjectiveSlot.h"

#include "round/data/Level.h"

#include "engine/core/Ref.h"

#include <memory>
#include <vector>

// Fills the objective rows of a popup for a level: row i shows the level's objective i with the round's
// progress for it (complete flag, progress text, "UNKNOWN" without one, and fraction) and is shown; a row
// without an objective is hidden. Answers the level's record, null without rows or without a record.
namespace LevelObjectiveSlots {

std::shared_ptr<const Level> InitialiseLevelObjectiveSlots(const std::vector<engine::Ref<LevelObjectiveSlot>>& rows,
                                                           int level, LevelObjectiveSlot::ePlacement placement,
                                                           bool showProgress);

}  // namespace LevelObjectiveSlots
