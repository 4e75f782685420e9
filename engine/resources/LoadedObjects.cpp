/*
 * Adds up live asset instances and the current world's objects. Assets are counted from their
 * instance lists, so they count even when no world exists, while the scene part is then zero.
 */
#include "engine/resources/LoadedObjects.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/resources/LoadedInstances.h"

namespace engine {

size_t LoadedObjects::CountSceneObjects() {
    const World* world = World::TryCurrent();
    return world != nullptr ? world->AllObjects(true).size() : 0;
}

size_t LoadedObjects::CountAll() {
    size_t count = LoadedInstances<Texture>::Count() + LoadedInstances<Mesh>::Count() +
                   LoadedInstances<Material>::Count() + LoadedInstances<Shader>::Count() +
                   LoadedInstances<AudioClip>::Count();
    if (const World* world = World::TryCurrent()) {
        // The 1 is the object itself: two objects with three components each add 8.
        for (const GameObject* object : world->AllObjects(true)) count += 1 + object->GetAllComponents().size();
    }
    return count;
}

}  // namespace engine
