#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class GameObject;

// Where an object stands in tree order within its scene: the sibling index of each object from its
// root down to the object. Paths compare (lexicographically) as the objects' pre-order does.
std::vector<size_t> SiblingPath(const GameObject& object);

}  // namespace engine
