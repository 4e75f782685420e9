/*
 * Records debug lines, gizmo lines and immediate-mode batches for the current frame. The static
 * calls look up the running engine's DebugDrawing through Current and do nothing, or answer white,
 * when there is none. Records carry one shared frame stamp, which Roll advances before anything is
 * added. The gizmo colour and the GL state are not part of that roll, so they persist across
 * frames until changed. A batch is gathered between Begin and End and joins the records only at
 * End.
 */
#include "engine/render/DebugDrawing.h"

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {

DebugDrawing* Current() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? &engine->GetRender().DebugViews() : nullptr;
}

}  // namespace

void DebugDrawing::Roll(int64_t frame) {
    // The three lists share one stamp, so the first record of any kind empties them all: a gizmo
    // line in frame 8 also drops the debug lines of frame 7.
    if (frame == _frame) return;
    _frame = frame;
    _debugLines.clear();
    _gizmoLines.clear();
    _immediate.clear();
}

void DebugDrawing::AddDebugLine(const DebugLine& line, int64_t frame) {
    Roll(frame);
    _debugLines.push_back(line);
}

void DebugDrawing::AddGizmoLine(const DebugLine& line, int64_t frame) {
    Roll(frame);
    _gizmoLines.push_back(line);
}

void DebugDrawing::AddImmediate(ImmediateBatch batch, int64_t frame) {
    Roll(frame);
    _immediate.push_back(std::move(batch));
}

std::vector<DebugLine> DebugDrawing::DebugLines(int64_t frame) const {
    // Reading never rolls, so old records can still be held. After lines in frame 7, asking for
    // frame 8 gives an empty list although _debugLines is not empty.
    return frame == _frame ? _debugLines : std::vector<DebugLine>{};
}

std::vector<DebugLine> DebugDrawing::GizmoLines(int64_t frame) const {
    return frame == _frame ? _gizmoLines : std::vector<DebugLine>{};
}

std::vector<ImmediateBatch> DebugDrawing::Immediate(int64_t frame) const {
    return frame == _frame ? _immediate : std::vector<ImmediateBatch>{};
}

void Debug::DrawLine(const Vector3& start, const Vector3& end, const Color& color) {
    if (DebugDrawing* drawing = Current()) drawing->AddDebugLine({start, end, color}, Time::FrameCount());
}

Color Gizmos::GetColor() { return Current() != nullptr ? Current()->gizmoColor : Color::WHITE; }

void Gizmos::SetColor(const Color& color) {
    if (DebugDrawing* drawing = Current()) drawing->gizmoColor = color;
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
    // The colour is copied into the line, so a later SetColor affects only the lines drawn after
    // it.
    if (DebugDrawing* drawing = Current()) drawing->AddGizmoLine({from, to, drawing->gizmoColor}, Time::FrameCount());
}

void GL::PushMatrix() {
    if (DebugDrawing* drawing = Current()) ++drawing->glMatrixDepth;
}

void GL::PopMatrix() {
    DebugDrawing* drawing = Current();
    if (drawing == nullptr) return;
    // Keeps the depth from going below zero when pops outnumber pushes.
    if (drawing->glMatrixDepth == 0) {
        Log::Error("[GL] PopMatrix without a pushed matrix");
        return;
    }
    --drawing->glMatrixDepth;
}

void GL::Begin(int mode) {
    DebugDrawing* drawing = Current();
    if (drawing == nullptr) return;
    if (drawing->glOpen) Log::Error("[GL] Begin inside Begin: the open geometry is dropped");
    drawing->glOpen = true;
    drawing->glBatch = ImmediateBatch{};
    // The value 4 gives Triangles and 7 gives Quads; anything else, such as 2, becomes Lines.
    drawing->glBatch.mode = mode == TRIANGLES ? ImmediateBatch::Mode::Triangles
                            : mode == QUADS   ? ImmediateBatch::Mode::Quads
                                              : ImmediateBatch::Mode::Lines;
    // Material, pass and matrix depth are fixed here for the whole batch. A SetPass made before
    // End counts from the next Begin.
    drawing->glBatch.material = drawing->glMaterial;
    drawing->glBatch.pass = drawing->glPass;
    drawing->glBatch.matrixDepth = drawing->glMatrixDepth;
}

void GL::End() {
    DebugDrawing* drawing = Current();
    if (drawing == nullptr) return;
    if (!drawing->glOpen) {
        Log::Error("[GL] End without Begin");
        return;
    }
    drawing->glOpen = false;
    // The batch belongs to the frame in which it ends, not the one in which it began.
    drawing->AddImmediate(std::move(drawing->glBatch), Time::FrameCount());
    drawing->glBatch = ImmediateBatch{};
}

void GL::Color(const engine::Color& color) {
    if (DebugDrawing* drawing = Current()) drawing->glColor = color;
}

void GL::Vertex(const Vector3& vertex) {
    DebugDrawing* drawing = Current();
    if (drawing == nullptr) return;
    if (!drawing->glOpen) {
        Log::Error("[GL] Vertex outside Begin and End");
        return;
    }
    // Both lists grow together, so colors[i] is always the colour of vertices[i].
    drawing->glBatch.vertices.push_back(vertex);
    drawing->glBatch.colors.push_back(drawing->glColor);
}

void GL::SetPass(const Material& material, int pass) {
    DebugDrawing* drawing = Current();
    if (drawing == nullptr) return;
    drawing->glMaterial = material.Name();
    drawing->glPass = pass;
}

}  // namespace engine
