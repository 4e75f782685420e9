#pragma once

#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the mesh filter on its object with its materials (as data: the headless engine
// draws nothing).
class MeshRenderer : public Renderer {
    ENGINE_TYPE(MeshRenderer, Renderer)
public:
    MeshRenderer() = default;
};

}  // namespace engine
