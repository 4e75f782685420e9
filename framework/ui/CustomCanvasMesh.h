#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <memory>

namespace engine {
class CanvasRenderer;
class Material;
class Mesh;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

// Draws a mesh of one's own on a canvas: at its creation the canvas renderer gets the mesh and one
// material slot holding the material.
class CustomCanvasMesh final : public engine::Component {
    ENGINE_TYPE(CustomCanvasMesh, engine::Component)
public:
    static void Describe(engine::TypeBuilder<CustomCanvasMesh>& type);

    // Editor values.
    engine::Ref<engine::CanvasRenderer> _canvas;
    std::shared_ptr<engine::Mesh> _mesh;
    std::shared_ptr<engine::Material> _material;

protected:
    void OnCreate() override;
};

}  // namespace BraskEngine
