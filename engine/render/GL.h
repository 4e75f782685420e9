#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;

// Immediate-mode geometry of the running engine: between Begin and End, vertices in the current
// colour, drawn with the material pass set last (Material::SetPass). The headless engine records each
// run (engine/render/DebugDrawing.h). Without a running engine every call does nothing.
//   material->SetPass(0);  GL::PushMatrix();  GL::Begin(GL::TRIANGLES);  GL::Vertex(a); ...  GL::End();
class GL {
public:
    static constexpr int LINES = 1;
    static constexpr int TRIANGLES = 4;
    static constexpr int QUADS = 7;

    GL() = delete;

    static void PushMatrix();
    static void PopMatrix();
    // Another mode is taken as LINES.
    static void Begin(int mode);
    static void End();
    static void Color(const engine::Color& color);
    static void Vertex(const Vector3& vertex);
    // Called by Material::SetPass.
    static void SetPass(const Material& material, int pass);
};

}  // namespace engine
