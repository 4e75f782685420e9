#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One line segment of the debug views.
struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
};

// One run of immediate-mode geometry between GL::Begin and GL::End: its vertices with their colours,
// and the material pass it was drawn with.
struct ImmediateBatch {
    enum class Mode { Lines, Triangles, Quads };

    Mode mode = Mode::Lines;
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::string material;
    int pass = -1;
    // How many matrices were pushed around it.
    int matrixDepth = 0;
};

// What the debug views of one engine were given in the current frame: debug lines (Debug::DrawLine),
// gizmo lines (Gizmos::DrawLine) and immediate-mode geometry (GL). The headless engine draws none of
// it; it keeps the frame's records for tests and back ends. The first record of a new frame drops those
// of earlier frames.
class DebugDrawing {
public:
    void AddDebugLine(const DebugLine& line, int64_t frame);
    void AddGizmoLine(const DebugLine& line, int64_t frame);
    void AddImmediate(ImmediateBatch batch, int64_t frame);

    // The records of frame `frame`; none when it recorded nothing.
    std::vector<DebugLine> DebugLines(int64_t frame) const;
    std::vector<DebugLine> GizmoLines(int64_t frame) const;
    std::vector<ImmediateBatch> Immediate(int64_t frame) const;

    // The gizmo colour, and the immediate-mode state GL keeps between its calls.
    Color gizmoColor = Color::WHITE;
    Color glColor = Color::WHITE;
    std::string glMaterial;
    int glPass = -1;
    int glMatrixDepth = 0;
    bool glOpen = false;
    ImmediateBatch glBatch;

private:
    void Roll(int64_t frame);

    int64_t _frame = -1;
    std::vector<DebugLine> _debugLines;
    std::vector<DebugLine> _gizmoLines;
    std::vector<ImmediateBatch> _immediate;
};

// The engine's debug-line facility: a coloured segment in world space for the current frame.
class Debug {
public:
    Debug() = delete;
    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color::WHITE);
};

// The engine's gizmo lines: segments in the current gizmo colour.
class Gizmos {
public:
    Gizmos() = delete;
    static Color GetColor();
    static void SetColor(const Color& color);
    static void DrawLine(const Vector3& from, const Vector3& to);
};

}  // namespace engine
