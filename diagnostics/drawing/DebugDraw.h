#pragma once

#include "engine/core/Delegate.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <array>
#include <optional>

namespace engine {
class Material;
class Shader;
class Transform;
}  // namespace engine

// Debug shapes for developers: wire shapes made of coloured segments sent to a selectable line function
// (the engine's debug lines by default, or its gizmo lines), and filled shapes drawn at once with the
// engine's immediate-mode geometry (shader "DebugDrawShader"). Positions are world-space vectors, colours
// RGBA, angles radians. Nothing in the game calls it.
//   DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);   // for the next draw call only
//   DebugDraw::DrawBox(centre, {1, 1, 1}, engine::Color::GREEN);
namespace DebugDraw {

enum class EDrawLineFunc { Null = 0, Debug = 1, Gizmos = 2 };

using DDrawLineFunc =
    engine::Delegate<void(const engine::Vector3& start, const engine::Vector3& end, const engine::Color& colour)>;
// Maps each computed point before it is drawn.
using DTransformPoint = engine::Delegate<engine::Vector3(const engine::Vector3& point)>;

inline constexpr float DefaultPlaneRes = 1.0f;
inline constexpr int _vertexBufferSize = 64;
inline constexpr const char* SHADER_NAME = "DebugDrawShader";
inline constexpr const char* OVERRIDE_ALREADY_SET = "Override draw-line function already set";

// The line function of the next draw call (and the calls nested in it), cleared when that call returns;
// setting another one while one is set logs OVERRIDE_ALREADY_SET as a warning and keeps the first.
void DrawLineFunc(EDrawLineFunc drawLineFunc);
// The override when set, else the default (Debug).
const DDrawLineFunc& _drawLineFunc();
// The override now set (Null when none).
EDrawLineFunc _pOverrideDrawLineFunc();

void DrawLine_Debug(const engine::Vector3& start, const engine::Vector3& end, const engine::Color& colour);
void DrawLine_Gizmos(const engine::Vector3& start, const engine::Vector3& end, const engine::Color& colour);

// Wire shapes.
void DrawLine(const engine::Vector3& start, const engine::Vector3& end, const engine::Color& colour);
// Red along rotation x right (scale.x), green along rotation x up (scale.y), blue along their cross
// product (scale.z).
void DrawTransform(const engine::Vector3& position, const engine::Quaternion& rotation, const engine::Vector3& scale);
// A grid of `size` around `pos` in the plane of `normal`, one line every `res`.
void DrawPlane(const engine::Vector3& pos, const engine::Vector3& normal, float size, const engine::Color& colour,
               const std::optional<engine::Vector3>& fwdHint = std::nullopt, float res = DefaultPlaneRes);
// The same around `pos` moved onto the plane normal . x = distance.
void DrawPlane(const engine::Vector3& pos, const engine::Vector3& normal, float distance, float size,
               const engine::Color& colour, const std::optional<engine::Vector3>& fwdHint, float res);
// The same with the normal (plane.x, plane.y, plane.z) and the distance -plane.w.
void DrawPlane4(const engine::Vector3& pos, const engine::Vector4& plane, float size, const engine::Color& colour,
                const std::optional<engine::Vector3>& fwdHint, float res);
// The 12 edges of the box centre +- extents; with `tm` in the transform's axes and scale.
void DrawBox(const engine::Vector3& centre, const engine::Vector3& extents, const engine::Color& colour,
             const engine::Transform* tm = nullptr);
// Six tips at outerRadius, each joined to the 4 corners of the inner cube (half size innerRadius) on its side.
void DrawStar(const engine::Vector3& pos, float innerRadius, float outerRadius, const engine::Color& colour,
              const engine::Transform* tm = nullptr);
void DrawCylinder(const engine::Vector3& centre, float radius, float height, float arcLength,
                  const engine::Color& colour, const DTransformPoint& transformPointFn = {});
void DrawRectangleXZ(const engine::Vector3& centre, float width, float height, const engine::Color& colour,
                     const DTransformPoint& transformPointFn = {});
void DrawCircle(const engine::Vector3& centre, float radius, float arcLength, const engine::Color& colour,
                const DTransformPoint& transformPointFn = {});
void DrawCircleXZ(const engine::Vector3& centre, float radius, float arcLength, const engine::Color& colour,
                  const DTransformPoint& transformPointFn = {});

// Filled shapes, drawn when the shader and its material exist: the face when its colour's alpha is above
// 0, the edges when theirs is.
void DrawTriImmediate(const engine::Vector3& v0, const engine::Vector3& v1, const engine::Vector3& v2,
                      const engine::Color& faceColour, const engine::Color& edgeColour,
                      const DTransformPoint& transformPointFn = {});
void DrawQuadImmediate(const engine::Vector3& v0, const engine::Vector3& v1, const engine::Vector3& v2,
                       const engine::Vector3& v3, const engine::Color& faceColour, const engine::Color& edgeColour,
                       const DTransformPoint& transformPointFn = {});
// A ring sector from startAngle to endAngle between the two radii, in the plane of x and y turned by
// `rotation` about `position`, with edges no longer than maxEdgeLength (at most 64 vertices).
void DrawCircleSectorImmediate(const engine::Vector3& position, const engine::Quaternion& rotation, float innerRadius,
                               float outerRadius, float startAngle, float endAngle, float maxEdgeLength,
                               const engine::Color& fillColour, const engine::Color& edgeColour,
                               const DTransformPoint& transformPointFn = {});

// Looks the shader up by name and makes its material when missing; true when both exist.
bool CheckMaterial();
// The reusable vertex buffer of the box, the star and the ring sector.
const std::array<engine::Vector3, _vertexBufferSize>& _pVertexBuffer();

}  // namespace DebugDraw
