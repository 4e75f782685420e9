#pragma once

#include <cstddef>

namespace engine {

// Counts of what the running engine has loaded in memory: the scene objects of its loaded scenes,
// active or not, and everything at all: those objects, their components and every live texture, mesh,
// material, shader and audio clip (LoadedInstances). Without a running engine there are no scene
// objects or components.
class LoadedObjects {
public:
    LoadedObjects() = delete;

    static size_t CountSceneObjects();
    static size_t CountAll();
};

}  // namespace engine
