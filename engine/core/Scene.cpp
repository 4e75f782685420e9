/*
 * Lists and removes a scene's root objects while tolerating null holes: TakeRoot leaves one,
 * GetRootObjects skips it, and Roots erases them all, keeping the order.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

// Defined here because destroying the owned roots needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(GetRootCount());
    for (const auto& root : _roots) {
        if (root != nullptr) roots.push_back(root.get());
    }
    return roots;
}

std::vector<std::unique_ptr<GameObject>>& Scene::Roots() {
    if (_holes > 0) {
        std::erase(_roots, nullptr);
        _holes = 0;
        _leadingHoles = 0;
    }
    return _roots;
}

std::unique_ptr<GameObject> Scene::TakeRoot(const GameObject& root) {
    // Starting past the leading holes lets removal from the front match at the first comparison.
    const auto from = _roots.begin() + static_cast<std::ptrdiff_t>(_leadingHoles);
    const auto found =
        std::find_if(from, _roots.end(), [&root](const std::unique_ptr<GameObject>& r) { return r.get() == &root; });
    if (found == _roots.end()) return nullptr;
    std::unique_ptr<GameObject> taken = std::move(*found);
    ++_holes;
    while (_leadingHoles < _roots.size() && _roots[_leadingHoles] == nullptr) ++_leadingHoles;
    return taken;
}

}  // namespace engine
