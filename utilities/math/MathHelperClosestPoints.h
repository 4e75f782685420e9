#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Closest points of the math helpers: on a line, on a segment, and the pair of mutually closest points
// of two lines (solved with one shared SimEqSolver: not re-entrant, main thread only).
namespace BraskEngine::MathHelper {

// pointB + coeffB dirB is the point of line B nearest to pointA; false with coeffB 0 for a zero dirB.
bool ClosestPointOnLine(const engine::Vector3& pointA, const engine::Vector3& pointB, const engine::Vector3& dirB,
                        float& coeffB);
// The foot of the perpendicular when it falls inside the segment, else the nearer end (segStart for a
// segment of no length).
engine::Vector3 ClosestPointOnLineSegment(const engine::Vector3& point, const engine::Vector3& segStart,
                                          const engine::Vector3& segEnd);
engine::Vector2 ClosestPointOnLineSegment2D(engine::Vector2 point, engine::Vector2 segStart, engine::Vector2 segEnd);
// pointA + coeffA dirA and pointB + coeffB dirB are the mutually closest points of the two lines; false
// with both 0 when the lines are parallel or a direction is zero.
bool ClosestPointOnLines(const engine::Vector3& pointA, const engine::Vector3& dirA, const engine::Vector3& pointB,
                         const engine::Vector3& dirB, float& coeffA, float& coeffB);

}  // namespace BraskEngine::MathHelper
