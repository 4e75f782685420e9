#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <optional>
#include <vector>

namespace engine {
class Transform;
}

// The fixed places a flying hazard actor (the UFO, the fairy) moves between: the local positions of its
// place markers, the first of which is home.
namespace HazardPlaces {

// The local positions of the markers that exist, in marker order.
std::vector<engine::Vector3> ReadPositions(const std::vector<engine::Ref<engine::Transform>>& markers);

// A place other than home and other than `lastIndex`, drawn uniformly; none when there is no such place (fewer
// than two places, or two places with the actor already at the only one that is not home), so the draw always
// ends.
std::optional<int> DrawAwayFromHome(int count, int lastIndex);

}  // namespace HazardPlaces
