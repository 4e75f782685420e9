/*
 * Finds closest points by projection: dot products give the position along a line or segment, and
 * for two lines a pair of linear equations gives both positions. The two segment functions share
 * one template, so 2D and 3D follow the same rules. ClosestPointOnLines refills a matrix that
 * persists between calls.
 */
#include "utilities/math/MathHelperClosestPoints.h"

#include "utilities/math/FloatMatrix.h"
#include "utilities/math/SimEqSolver.h"

namespace BraskEngine::MathHelper {

using engine::Vector2;
using engine::Vector3;

namespace {

SimEqSolver& _sClosestPointOnLinesSolver() {
    static SimEqSolver solver(2, -1);
    return solver;
}

FloatMatrix& _sClosestPointOnLinesEqs() {
    static FloatMatrix equations(2, 3);
    return equations;
}

template <class V>
V ClosestPointOnSegment(const V& point, const V& segStart, const V& segEnd) {
    // e and f sum to the squared length of the segment. On a segment from 0 to 10, point 3 gives
    // 70 and 30, so segStart gets weight 0.7 and the result is 3.
    const float e = V::Dot(point - segEnd, segStart - segEnd);
    const float f = V::Dot(point - segStart, segEnd - segStart);
    if (e > 0.0f && f > 0.0f) {
        const float w = e / (e + f);
        return segEnd * (1.0f - w) + segStart * w;
    }
    return f <= 0.0f ? segStart : segEnd;
}

}  // namespace

bool ClosestPointOnLine(const Vector3& pointA, const Vector3& pointB, const Vector3& dirB, float& coeffB) {
    const float lengthSquared = dirB.SqrMagnitude();
    if (lengthSquared == 0.0f) {
        coeffB = 0.0f;
        return false;
    }
    // Dividing by the squared length counts the result in lengths of dirB, which need not be a
    // unit vector.
    coeffB = Vector3::Dot(pointA - pointB, dirB) / lengthSquared;
    return true;
}

Vector3 ClosestPointOnLineSegment(const Vector3& point, const Vector3& segStart, const Vector3& segEnd) {
    return ClosestPointOnSegment(point, segStart, segEnd);
}

Vector2 ClosestPointOnLineSegment2D(Vector2 point, Vector2 segStart, Vector2 segEnd) {
    return ClosestPointOnSegment(point, segStart, segEnd);
}

bool ClosestPointOnLines(const Vector3& pointA, const Vector3& dirA, const Vector3& pointB, const Vector3& dirB,
                         float& coeffA, float& coeffB) {
    FloatMatrix& eqs = _sClosestPointOnLinesEqs();
    // Each row demands that the line joining the two points be perpendicular to one direction: row
    // 0 to dirA, row 1 to dirB. Column 2 is the right-hand side.
    eqs(0, 0) = Vector3::Dot(dirA, dirA);
    eqs(0, 1) = -Vector3::Dot(dirA, dirB);
    eqs(0, 2) = Vector3::Dot(dirA, pointB) - Vector3::Dot(pointA, dirA);
    eqs(1, 0) = Vector3::Dot(dirA, dirB);
    eqs(1, 1) = -Vector3::Dot(dirB, dirB);
    eqs(1, 2) = Vector3::Dot(pointB, dirB) - Vector3::Dot(pointA, dirB);
    const std::vector<float>* solution = _sClosestPointOnLinesSolver().Solve(eqs);
    if (solution == nullptr) {
        coeffA = 0.0f;
        coeffB = 0.0f;
        return false;
    }
    coeffA = (*solution)[0];
    coeffB = (*solution)[1];
    return true;
}

}  // namespace BraskEngine::MathHelper
