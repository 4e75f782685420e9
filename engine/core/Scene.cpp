#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) roots.push_back(root.get());
    return roots;
}

}  // namespace engine
