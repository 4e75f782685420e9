/*
 * Turns place markers into plain positions and draws a random index among them without retrying.
 */
#include "round/hazards/HazardPlaces.h"

#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace HazardPlaces {

std::vector<engine::Vector3> ReadPositions(const std::vector<engine::Ref<engine::Transform>>& markers) {
    std::vector<engine::Vector3> positions;
    positions.reserve(markers.size());
    for (const engine::Ref<engine::Transform>& marker : markers) {
        // A missing marker leaves no gap, so the places after it move down one index.
        if (marker) positions.push_back(marker->GetLocalPosition());
    }
    return positions;
}

std::optional<int> DrawAwayFromHome(int count, int lastIndex) {
    if (count < 2) return std::nullopt;
    // Places 1 .. count - 1, without the last one when it is among them.
    const bool lastIsCandidate = lastIndex >= 1 && lastIndex < count;
    const int candidates = count - 1 - (lastIsCandidate ? 1 : 0);
    if (candidates <= 0) return std::nullopt;
    const int drawn = 1 + engine::Random::Range(0, candidates);
    // Stepping over lastIndex keeps the draw even: with count 5 and lastIndex 2, drawn is 1 to 3
    // and becomes 1, 3 or 4.
    return lastIsCandidate && drawn >= lastIndex ? drawn + 1 : drawn;
}

}  // namespace HazardPlaces
