/*
 * Climbs from the object to its root collecting sibling indices, then reverses them so that
 * comparison starts at the root.
 */
#include "engine/ui/TreeOrder.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

std::vector<size_t> SiblingPath(const GameObject& object) {
    std::vector<size_t> path;
    for (const GameObject* level = &object; level != nullptr; level = level->GetParent()) {
        path.push_back(level->GetSiblingIndex());
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace engine
