/*
 * Draws wireframe shapes as single line segments, and filled triangles, quads and circle sectors
 * through immediate GL calls. The line shapes hand each segment to the line function in force: a
 * pending override, or else the default. The immediate shapes bypass that function; they need the
 * shader and material that CheckMaterial finds and keeps, and they send their vertices between a
 * matrix push and pop. An override is set before a draw call and ends with it; it shares one
 * static state with the vertex buffer and the material.
 */
#include "diagnostics/drawing/DebugDraw.h"

#include "framework/startup/RunStatics.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/DebugDrawing.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace DebugDraw {

namespace {

using engine::Color;
using engine::Vector3;

// 2 pi in single precision.
constexpr float TWO_PI = 6.2831855f;
constexpr int MIN_CIRCLE_SEGMENTS = 4;
// A circle or cylinder finer than this is drawn with this many segments.
constexpr int MAX_CIRCLE_SEGMENTS = 8192;
// A plane grid with more lines than this per direction draws none (its size and spacing are logged).
constexpr int MAX_PLANE_LINES = 4096;

struct State {
    EDrawLineFunc defaultDrawLineFunc = EDrawLineFunc::Debug;
    EDrawLineFunc overrideDrawLineFunc = EDrawLineFunc::Null;
    int drawLineOverrideLock = 0;
    // Scratch space for box and star corners and sector rings; each such call overwrites it from
    // index 0.
    std::array<Vector3, _vertexBufferSize> vertexBuffer{};
    std::shared_ptr<engine::Shader> shader;
    std::shared_ptr<engine::Material> material;
};

State& Statics() {
    static State state;
    return state;
}

// Replacing the whole state also drops the shader and material; CheckMaterial fetches them again
// when next needed.
void ResetStatics() { Statics() = State{}; }

const bool g_resetRegistered = (BraskEngine::RunStatics::Register(&ResetStatics), true);

// Indexed by the value of EDrawLineFunc. The first entry is an empty function, so choosing it
// makes Segment draw nothing.
const std::array<DDrawLineFunc, 3>& DrawLineFuncs() {
    static const std::array<DDrawLineFunc, 3> funcs{DDrawLineFunc{}, DDrawLineFunc(&DrawLine_Debug),
                                                    DDrawLineFunc(&DrawLine_Gizmos)};
    return funcs;
}

// Every public draw call is bracketed, so that an override holds for the outermost call and its nested ones.
class DrawScope {
public:
    DrawScope() {
        (void)g_resetRegistered;
        ++Statics().drawLineOverrideLock;
    }
    ~DrawScope() {
        State& state = Statics();
        // Only the outermost scope brings the count to zero. DrawPlane4 raises it to 1 and its
        // nested DrawPlane to 2; leaving DrawPlane gives 1 and keeps the override, leaving
        // DrawPlane4 gives 0 and clears it.
        if (--state.drawLineOverrideLock <= 0) {
            state.overrideDrawLineFunc = EDrawLineFunc::Null;
            state.drawLineOverrideLock = 0;
        }
    }
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;
};

Vector3 Mapped(const Vector3& point, const DTransformPoint& transformPointFn) {
    return transformPointFn ? transformPointFn(point) : point;
}

void Segment(const Vector3& start, const Vector3& end, const Color& colour) {
    if (const DDrawLineFunc& draw = _drawLineFunc()) draw(start, end, colour);
}

// The whole number of segments a circle of `radius` needs for arcs of `arcLength`, at least 4: a
// spacing that is no number gives 4, an endless one the largest count.
int CircleSegments(float radius, float arcLength) {
    // Radius 1 with arcs of 0.5 gives 6.28 / 0.5 = 12.57, rounded up to 13 so that no arc is
    // longer than asked.
    const float wanted = std::ceil(radius * TWO_PI / arcLength);
    // This test and the limit below come before the cast, because converting NaN or a value too
    // large for int is undefined.
    if (std::isnan(wanted)) return MIN_CIRCLE_SEGMENTS;
    if (wanted > static_cast<float>(MAX_CIRCLE_SEGMENTS)) return MAX_CIRCLE_SEGMENTS;
    return std::max(static_cast<int>(wanted), MIN_CIRCLE_SEGMENTS);
}

// ceil(value) as a count between 0 and `maximum` (no number: 0).
int SegmentCount(float value, int maximum) {
    const float wanted = std::ceil(value);
    if (!(wanted > 0.0f)) return 0;
    if (wanted > static_cast<float>(maximum)) return maximum;
    return static_cast<int>(wanted);
}

// The box's (or the star's inner cube's) corners in the buffer, in the order of the edges below.
void FillCorners(const Vector3& centre, const Vector3& right, const Vector3& up, const Vector3& forward) {
    std::array<Vector3, _vertexBufferSize>& buffer = Statics().vertexBuffer;
    int index = 0;
    // The loop order makes the index a three-bit number: 4 for +right, 2 for +up, 1 for +forward.
    // Corner 5 is thus +right, -up, +forward. The edges of DrawBox and the tips of DrawStar rely
    // on this order.
    for (const float r : {-1.0f, 1.0f}) {
        for (const float u : {-1.0f, 1.0f}) {
            for (const float f : {-1.0f, 1.0f})
                buffer[static_cast<size_t>(index++)] = centre + right * r + up * u + forward * f;
        }
    }
}

struct Axes {
    Vector3 centre;
    Vector3 right;
    Vector3 up;
    Vector3 forward;
};

// The world axes scaled by `size`, or the transform's axes scaled by its overall scale and `size`.
Axes AxesOf(const Vector3& centre, const Vector3& size, const engine::Transform* tm) {
    if (tm == nullptr) return {centre, {size.x, 0.0f, 0.0f}, {0.0f, size.y, 0.0f}, {0.0f, 0.0f, size.z}};
    const Vector3 scale = tm->GetLossyScale();
    return {tm->TransformPoint(centre), tm->Right() * (size.x * scale.x), tm->Up() * (size.y * scale.y),
            tm->Forward() * (size.z * scale.z)};
}

const Vector3& Buffer(int index) { return Statics().vertexBuffer[static_cast<size_t>(index)]; }

void PlaneGrid(const Vector3& pos, const Vector3& normal, float size, const Color& colour,
               const std::optional<Vector3>& fwdHint, float res) {
    const Vector3 forward = fwdHint.value_or(Vector3::FORWARD);
    // The hint need not lie in the plane: the first product gives a direction across it, and the
    // second gives the hint's direction within the plane.
    const Vector3 right = Vector3::Cross(normal, forward).Normalized();
    const Vector3 forwardOnPlane = Vector3::Cross(right, normal).Normalized();
    // A zero normal, or a hint parallel to it, leaves no direction to lay the grid along. Without
    // a hint this happens for a normal along FORWARD.
    if (normal.Normalized().Magnitude() == 0.0f || right.Magnitude() == 0.0f || forwardOnPlane.Magnitude() == 0.0f) {
        return;
    }
    // The negated test also rejects a NaN spacing. The quotient is roughly the number of lines per
    // direction, so the limit bounds both loops.
    if (!(res > 0.0f) || !std::isfinite(size) || size / res > static_cast<float>(MAX_PLANE_LINES)) {
        engine::Log::Warning("[DebugDraw.DrawPlane] A grid of size " + std::to_string(size) + " and spacing " +
                             std::to_string(res) + " is not drawn");
        return;
    }
    // Starting on a multiple of the spacing makes a line run through pos. With spacing 1, size 10
    // runs from -5 to 5 and size 5 from -2 to 3. A negative size puts the end before the start and
    // draws nothing.
    const float start = -std::trunc(size / 2.0f / res) * res;
    const float end = start + size;
    for (float f = start; f <= end; f += res) {
        Segment(pos + right * f + forwardOnPlane * start, pos + right * f + forwardOnPlane * end, colour);
    }
    for (float g = start; g <= end; g += res) {
        Segment(pos + right * start + forwardOnPlane * g, pos + right * end + forwardOnPlane * g, colour);
    }
}

// Needs a successful CheckMaterial first, because the material is dereferenced. Each caller must
// finish with PopMatrix to balance the push, also when neither fill nor edges are drawn.
void BeginImmediate(const Color& faceColour) {
    engine::Material& material = *Statics().material;
    material.SetColor(faceColour);
    material.SetPass(0);
    engine::GL::PushMatrix();
}

void Lines(const Color& colour, std::initializer_list<std::pair<Vector3, Vector3>> lines) {
    engine::GL::Begin(engine::GL::LINES);
    engine::GL::Color(colour);
    for (const auto& [from, to] : lines) {
        engine::GL::Vertex(from);
        engine::GL::Vertex(to);
    }
    engine::GL::End();
}

}  // namespace

// Chooses the line function up to the end of the next outermost draw call. A second choice while
// one is pending is refused with a warning; Null is accepted at any time and withdraws the
// override.
void DrawLineFunc(EDrawLineFunc drawLineFunc) {
    State& state = Statics();
    if (drawLineFunc != EDrawLineFunc::Null && state.overrideDrawLineFunc != EDrawLineFunc::Null) {
        engine::Log::Warning(OVERRIDE_ALREADY_SET);
        return;
    }
    state.overrideDrawLineFunc = drawLineFunc;
}

// An override wins over the default. A value outside the table falls back to entry 0, the empty
// function.
const DDrawLineFunc& _drawLineFunc() {
    const State& state = Statics();
    const EDrawLineFunc chosen =
        state.overrideDrawLineFunc != EDrawLineFunc::Null ? state.overrideDrawLineFunc : state.defaultDrawLineFunc;
    const auto index = static_cast<size_t>(chosen);
    return DrawLineFuncs()[index < DrawLineFuncs().size() ? index : 0];
}

EDrawLineFunc _pOverrideDrawLineFunc() { return Statics().overrideDrawLineFunc; }

void DrawLine_Debug(const Vector3& start, const Vector3& end, const Color& colour) {
    engine::Debug::DrawLine(start, end, colour);
}

void DrawLine_Gizmos(const Vector3& start, const Vector3& end, const Color& colour) {
    engine::Gizmos::SetColor(colour);
    engine::Gizmos::DrawLine(start, end);
}

const std::array<Vector3, _vertexBufferSize>& _pVertexBuffer() { return Statics().vertexBuffer; }

void DrawLine(const Vector3& start, const Vector3& end, const Color& colour) {
    const DrawScope scope;
    Segment(start, end, colour);
}

void DrawTransform(const Vector3& position, const engine::Quaternion& rotation, const Vector3& scale) {
    const DrawScope scope;
    const Vector3 right = rotation * Vector3::RIGHT;
    const Vector3 up = rotation * Vector3::UP;
    Segment(position, position + right * scale.x, Color::RED);
    Segment(position, position + up * scale.y, Color::GREEN);
    Segment(position, position + Vector3::Cross(right, up) * scale.z, Color::BLUE);
}

void DrawPlane(const Vector3& pos, const Vector3& normal, float size, const Color& colour,
               const std::optional<Vector3>& fwdHint, float res) {
    const DrawScope scope;
    PlaneGrid(pos, normal, size, colour, fwdHint, res);
}

void DrawPlane(const Vector3& pos, const Vector3& normal, float distance, float size, const Color& colour,
               const std::optional<Vector3>& fwdHint, float res) {
    const DrawScope scope;
    // Moves pos along the normal onto the plane where Dot(p, normal) equals distance. From (0, 5,
    // 0), with an upward normal and distance 2, it moves down by 5 - 2 = 3 to (0, 2, 0). The
    // normal must have unit length for this to hold.
    PlaneGrid(pos - normal * (Vector3::Dot(pos, normal) - distance), normal, size, colour, fwdHint, res);
}

void DrawPlane4(const Vector3& pos, const engine::Vector4& plane, float size, const Color& colour,
                const std::optional<Vector3>& fwdHint, float res) {
    const DrawScope scope;
    // The plane is given as Dot(normal, p) + w = 0, so its distance along the normal is -w: (0, 1,
    // 0, -2) is the height y = 2.
    DrawPlane(pos, Vector3{plane.x, plane.y, plane.z}, -plane.w, size, colour, fwdHint, res);
}

void DrawBox(const Vector3& centre, const Vector3& extents, const Color& colour, const engine::Transform* tm) {
    const DrawScope scope;
    const Axes axes = AxesOf(centre, extents, tm);
    // Extents are half sizes, since corners lie at plus and minus each axis: extent 1 gives edges
    // of length 2.
    FillCorners(axes.centre, axes.right, axes.up, axes.forward);
    // The two corner numbers of an edge differ in one bit: the first four edges run along forward,
    // the next four along up, the last four along right.
    static constexpr int EDGES[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                         {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& edge : EDGES) Segment(Buffer(edge[0]), Buffer(edge[1]), colour);
}

void DrawStar(const Vector3& pos, float innerRadius, float outerRadius, const Color& colour,
              const engine::Transform* tm) {
    const DrawScope scope;
    const Axes inner = AxesOf(pos, {innerRadius, innerRadius, innerRadius}, tm);
    const Axes outer = AxesOf(pos, {outerRadius, outerRadius, outerRadius}, tm);
    FillCorners(inner.centre, inner.right, inner.up, inner.forward);
    struct Tip {
        Vector3 point;
        int corners[4];
    };
    // Each tip joins the four corners of the cube face on its side: the -right tip takes 0 to 3,
    // whose right bit is clear, and the +forward tip the odd ones.
    const Tip tips[6] = {{outer.centre - outer.right, {0, 1, 2, 3}},   {outer.centre + outer.right, {4, 5, 6, 7}},
                         {outer.centre - outer.up, {0, 1, 4, 5}},      {outer.centre + outer.up, {2, 3, 6, 7}},
                         {outer.centre - outer.forward, {0, 2, 4, 6}}, {outer.centre + outer.forward, {1, 3, 5, 7}}};
    for (const Tip& tip : tips) {
        for (const int corner : tip.corners) Segment(tip.point, Buffer(corner), colour);
    }
}

void DrawCylinder(const Vector3& centre, float radius, float height, float arcLength, const Color& colour,
                  const DTransformPoint& transformPointFn) {
    const DrawScope scope;
    const int segments = CircleSegments(radius, arcLength);
    const float bottom = centre.y - height / 2.0f;
    const float top = centre.y + height / 2.0f;
    // Angle 0 lies at +z, because x uses the sine and z the cosine; the first points must match
    // that for the rings to close.
    Vector3 previousBottom = Mapped({centre.x, bottom, centre.z + radius}, transformPointFn);
    Vector3 previousTop = Mapped({centre.x, top, centre.z + radius}, transformPointFn);
    // Each step draws a piece of both rings and the upright at its start. The last step ends where
    // the first began, so each upright is drawn once.
    for (int k = 1; k <= segments; ++k) {
        const float angle = static_cast<float>(k) * TWO_PI / static_cast<float>(segments);
        const float x = centre.x + std::sin(angle) * radius;
        const float z = centre.z + std::cos(angle) * radius;
        const Vector3 nextBottom = Mapped({x, bottom, z}, transformPointFn);
        const Vector3 nextTop = Mapped({x, top, z}, transformPointFn);
        Segment(previousBottom, nextBottom, colour);
        Segment(previousTop, nextTop, colour);
        Segment(previousBottom, previousTop, colour);
        previousBottom = nextBottom;
        previousTop = nextTop;
    }
}

void DrawRectangleXZ(const Vector3& centre, float width, float height, const Color& colour,
                     const DTransformPoint& transformPointFn) {
    const DrawScope scope;
    const float halfWidth = width / 2.0f;
    const float halfHeight = height / 2.0f;
    // The corners go round the outline in order, so linking each to the next draws sides and no
    // diagonals. Here height is the extent along z.
    const Vector3 corners[4] = {Mapped({centre.x - halfWidth, centre.y, centre.z - halfHeight}, transformPointFn),
                                Mapped({centre.x - halfWidth, centre.y, centre.z + halfHeight}, transformPointFn),
                                Mapped({centre.x + halfWidth, centre.y, centre.z + halfHeight}, transformPointFn),
                                Mapped({centre.x + halfWidth, centre.y, centre.z - halfHeight}, transformPointFn)};
    for (int i = 0; i < 4; ++i) Segment(corners[i], corners[(i + 1) % 4], colour);
}

void DrawCircle(const Vector3& centre, float radius, float arcLength, const Color& colour,
                const DTransformPoint& transformPointFn) {
    const DrawScope scope;
    const int segments = CircleSegments(radius, arcLength);
    Vector3 previous = Mapped({centre.x + radius, centre.y, centre.z}, transformPointFn);
    for (int k = 1; k <= segments; ++k) {
        const float angle = static_cast<float>(k) * TWO_PI / static_cast<float>(segments);
        const Vector3 next = Mapped(
            {centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius, centre.z}, transformPointFn);
        Segment(previous, next, colour);
        previous = next;
    }
}

void DrawCircleXZ(const Vector3& centre, float radius, float arcLength, const Color& colour,
                  const DTransformPoint& transformPointFn) {
    const DrawScope scope;
    const int segments = CircleSegments(radius, arcLength);
    Vector3 previous = Mapped({centre.x, centre.y, centre.z + radius}, transformPointFn);
    for (int k = 1; k <= segments; ++k) {
        const float angle = static_cast<float>(k) * TWO_PI / static_cast<float>(segments);
        const Vector3 next = Mapped(
            {centre.x + std::sin(angle) * radius, centre.y, centre.z + std::cos(angle) * radius}, transformPointFn);
        Segment(previous, next, colour);
        previous = next;
    }
}

// Finds the shader and builds the material on first need and keeps both. While the shader is not
// found, each call searches again and the immediate shapes draw nothing.
bool CheckMaterial() {
    State& state = Statics();
    if (!state.shader) state.shader = engine::Shader::Find(SHADER_NAME);
    if (state.shader && !state.material) state.material = std::make_shared<engine::Material>(state.shader);
    return state.shader && state.material;
}

void DrawTriImmediate(const Vector3& v0, const Vector3& v1, const Vector3& v2, const Color& faceColour,
                      const Color& edgeColour, const DTransformPoint& transformPointFn) {
    // The line function is not used here, but the scope still ends a pending override, even when
    // the material is missing.
    const DrawScope scope;
    if (!CheckMaterial()) return;
    const Vector3 a = Mapped(v0, transformPointFn);
    const Vector3 b = Mapped(v1, transformPointFn);
    const Vector3 c = Mapped(v2, transformPointFn);
    BeginImmediate(faceColour);
    if (faceColour.a > 0.0f) {
        engine::GL::Begin(engine::GL::TRIANGLES);
        engine::GL::Color(faceColour);
        engine::GL::Vertex(a);
        engine::GL::Vertex(b);
        engine::GL::Vertex(c);
        engine::GL::End();
    }
    if (edgeColour.a > 0.0f) Lines(edgeColour, {{a, b}, {b, c}, {c, a}});
    engine::GL::PopMatrix();
}

void DrawQuadImmediate(const Vector3& v0, const Vector3& v1, const Vector3& v2, const Vector3& v3,
                       const Color& faceColour, const Color& edgeColour, const DTransformPoint& transformPointFn) {
    const DrawScope scope;
    if (!CheckMaterial()) return;
    const Vector3 a = Mapped(v0, transformPointFn);
    const Vector3 b = Mapped(v1, transformPointFn);
    const Vector3 c = Mapped(v2, transformPointFn);
    const Vector3 d = Mapped(v3, transformPointFn);
    BeginImmediate(faceColour);
    if (faceColour.a > 0.0f) {
        engine::GL::Begin(engine::GL::QUADS);
        engine::GL::Color(faceColour);
        engine::GL::Vertex(a);
        engine::GL::Vertex(b);
        engine::GL::Vertex(c);
        engine::GL::Vertex(d);
        engine::GL::End();
    }
    if (edgeColour.a > 0.0f) Lines(edgeColour, {{a, b}, {b, c}, {c, d}, {d, a}});
    engine::GL::PopMatrix();
}

// Draws the part of a ring between two radii and two angles, in the xy plane turned by the
// rotation. Angles are in radians, since they go straight into sine and cosine and an arc's length
// is angle times radius.
void DrawCircleSectorImmediate(const Vector3& position, const engine::Quaternion& rotation, float innerRadius,
                               float outerRadius, float startAngle, float endAngle, float maxEdgeLength,
                               const Color& fillColour, const Color& edgeColour,
                               const DTransformPoint& transformPointFn) {
    const DrawScope scope;
    if (!CheckMaterial()) return;
    const float arc = std::abs(endAngle - startAngle);
    // Counts beyond the buffer are reduced below; the cap only keeps them whole numbers.
    constexpr int COUNT_CAP = 1 << 20;
    // An arc of 2, radii 1 and 3 and edge length 0.5 give 4 inner and 12 outer segments, so 5 and
    // 13 vertices. An inner radius of 0 gives no inner segments and a single vertex, a pie slice.
    int innerSegments = SegmentCount(arc * innerRadius / maxEdgeLength, COUNT_CAP);
    int outerSegments = SegmentCount(arc * outerRadius / maxEdgeLength, COUNT_CAP);
    int innerVertices = innerSegments + 1;
    int outerVertices = outerSegments + 1;
    // Inner vertices per outer vertex, 5 / 13 = 0.38 in the example; the fill uses it to pair the
    // two rings.
    const float ratio = static_cast<float>(innerVertices) / static_cast<float>(outerVertices);
    if (innerVertices + outerVertices >= _vertexBufferSize + 1) {
        // Shares the buffer in the same ratio: with ratio 0.25 and room for 100 vertices, 100 /
        // 1.25 = 80 go to the outer ring and 20 to the inner one. Fewer vertices mean edges that
        // can exceed maxEdgeLength.
        outerVertices = static_cast<int>(std::floor(static_cast<float>(_vertexBufferSize) / (ratio + 1.0f)));
        innerVertices = std::max(static_cast<int>(std::floor(ratio * static_cast<float>(outerVertices))), 1);
        innerSegments = innerVertices - 1;
        outerSegments = outerVertices - 1;
        if (innerVertices + outerVertices > _vertexBufferSize) {
            engine::Log::Warning(
                "[DebugDraw.DrawCircleSectorImmediate] Vertex buffer still too small after attempted fix");
            return;
        }
    }
    std::array<Vector3, _vertexBufferSize>& buffer = Statics().vertexBuffer;
    const auto ring = [&](int first, int vertices, int segments, float radius) {
        // The signed difference lets the sector run backwards when endAngle is below startAngle. A
        // single-vertex ring has no segments, and the test avoids dividing by zero.
        const float step = segments > 0 ? (endAngle - startAngle) / static_cast<float>(segments) : 0.0f;
        for (int i = 0; i < vertices; ++i) {
            const float t = startAngle + step * static_cast<float>(i);
            const Vector3 local{std::cos(t) * radius, std::sin(t) * radius, 0.0f};
            buffer[static_cast<size_t>(first) + static_cast<size_t>(i)] =
                Mapped(position + rotation * local, transformPointFn);
        }
    };
    // The inner ring fills the front of the buffer and the outer ring follows directly, which the
    // inner and outer accessors below depend on.
    ring(0, innerVertices, innerSegments, innerRadius);
    ring(innerVertices, outerVertices, outerSegments, outerRadius);
    const auto inner = [&buffer](int i) { return buffer[static_cast<size_t>(i)]; };
    const auto outer = [&buffer, innerVertices](int o) {
        return buffer[static_cast<size_t>(innerVertices) + static_cast<size_t>(o)];
    };
    BeginImmediate(fillColour);
    if (fillColour.a > 0.0f) {
        engine::GL::Begin(engine::GL::TRIANGLES);
        engine::GL::Color(fillColour);
        const auto triangle = [](const Vector3& a, const Vector3& b, const Vector3& c) {
            engine::GL::Vertex(a);
            engine::GL::Vertex(b);
            engine::GL::Vertex(c);
        };
        int last = 0;
        // Pairs each outer edge with inner vertex t; when t advances, an extra triangle first
        // closes the gap along the inner ring. With 5 and 13 vertices, edge 0 uses t = 0; edge 1
        // has ceil(0.38) = 1 and draws the gap triangle and its own; edge 2 stays at 1.
        for (int o = 0; o < outerSegments; ++o) {
            auto t = static_cast<int>(std::ceil(ratio * static_cast<float>(o)));
            // Rounding up can pass the ring's end: edge 11 gives ceil(4.23) = 5, one beyond the
            // last index 4, and rounding down gives 4.
            if (t >= innerVertices) t = static_cast<int>(std::floor(ratio * static_cast<float>(o)));
            if (t >= innerVertices) {
                engine::Log::Warning("[DebugDraw.DrawCircleSectorImmediate] Inner vertex overflow for outer vertex " +
                                     std::to_string(o));
                // Leaves only the loop, so End and PopMatrix still run.
                break;
            }
            if (t != last) {
                triangle(outer(o), inner(last), inner(t));
                last = t;
            }
            triangle(outer(o), inner(t), outer(o + 1));
        }
        engine::GL::End();
    }
    if (edgeColour.a > 0.0f) {
        engine::GL::Begin(engine::GL::LINES);
        engine::GL::Color(edgeColour);
        const auto line = [](const Vector3& a, const Vector3& b) {
            engine::GL::Vertex(a);
            engine::GL::Vertex(b);
        };
        // Both arcs are outlined first, then the straight sides at the start and end angles. With
        // a single inner vertex the two sides meet in it.
        for (int i = 0; i < innerSegments; ++i) line(inner(i), inner(i + 1));
        for (int o = 0; o < outerSegments; ++o) line(outer(o), outer(o + 1));
        line(inner(0), outer(0));
        line(inner(innerVertices - 1), outer(outerVertices - 1));
        engine::GL::End();
    }
    engine::GL::PopMatrix();
}

}  // namespace DebugDraw
