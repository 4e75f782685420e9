/*
 * Checks the linear equation solver, its matrix type and the closest-point functions for lines and
 * segments. Expected values are small enough to verify by hand. Functions that can fail report it
 * in two ways: degenerate but well-formed input, such as a singular system or a zero direction,
 * gives null or false, while a malformed matrix or index throws. The line functions answer with
 * coefficients along the direction, the segment functions with the point itself.
 */
#include "tests/utilities/math/MathTestSupport.h"
#include "utilities/math/FloatMatrix.h"
#include "utilities/math/MathHelperClosestPoints.h"
#include "utilities/math/SimEqSolver.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace MathHelper = BraskEngine::MathHelper;
using BraskEngine::FloatMatrix;
using engine::Vector2;
using engine::Vector3;
using math_helper_test::Near;
using MathHelper::SimEqSolver;

TEST(ClosestPointsTests, TheSolverSolvesRegularSystemsAndRefusesSingularOnes) {
    struct Case {
        const char* what;
        // Each row holds the coefficients followed by the right-hand side: {1, 3, 5} stands for x
        // + 3y = 5, which together with 2x + y = 5 gives (2, 1).
        FloatMatrix m;
        std::vector<float> solution;  // empty: singular
    };
    const Case cases[] = {
        {"the first pivot found by the complete search", {{0, 2, 4}, {3, 0, 6}}, {2, 2}},
        {"a column swap", {{1, 3, 5}, {2, 1, 5}}, {2, 1}},
        {"three unknowns", {{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}}, {2, 3, -1}},
        {"one unknown", {{4, 2}}, {0.5f}},
        {"negative pivots", {{-2, 0, 4}, {0, -4, -8}}, {-2, 2}},
        {"dependent rows", {{1, 2, 3}, {2, 4, 6}}, {}},
        {"no first unknown", {{0, 1, 1}, {0, 2, 5}}, {}},
        {"a zero row", {{1, 2, 3}, {0, 0, 0}}, {}},
        {"a zero matrix", {{0, 0, 0}, {0, 0, 0}}, {}},
        {"a dependent third row", {{1, 1, 1, 3}, {2, 2, 2, 6}, {1, 0, 1, 2}}, {}},
    };
    for (const Case& c : cases) {
        SimEqSolver solver;
        const std::vector<float>* solution = solver.Solve(c.m);
        if (c.solution.empty()) {
            EXPECT_EQ(solution, nullptr) << c.what;
            continue;
        }
        // Asserts rather than expects, because the lines below dereference the pointer and index
        // by the expected size.
        ASSERT_NE(solution, nullptr) << c.what;
        ASSERT_EQ(solution->size(), c.solution.size()) << c.what;
        for (size_t i = 0; i < c.solution.size(); ++i) EXPECT_NEAR((*solution)[i], c.solution[i], 1e-5f) << c.what;
    }
}

TEST(ClosestPointsTests, TheSolverReusesItsSolutionArray) {
    SimEqSolver solver(2, -1);
    const std::vector<float>* first = solver.Solve({{1, 0, 3}, {0, 1, 4}});
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ((*first)[0], 3.0f);
    // 2x = 2 and 4y = 2 give 1 and 0.5. They are read through the first pointer, as the result
    // belongs to the solver and holds until its next Solve; a caller who needs it longer must copy
    // it.
    const std::vector<float>* second = solver.Solve({{2, 0, 2}, {0, 4, 2}});
    EXPECT_EQ(first, second);  // the second overwrites the first
    EXPECT_FLOAT_EQ((*first)[0], 1.0f);
    EXPECT_FLOAT_EQ((*first)[1], 0.5f);
    // Another size gets arrays of its own size.
    const std::vector<float>* third = solver.Solve({{2, 6}});
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->size(), 1u);
    EXPECT_FLOAT_EQ((*third)[0], 3.0f);
}

TEST(ClosestPointsTests, TheSolverRefusesMatricesOutsideItsContract) {
    SimEqSolver solver;
    // A system needs one more column than it has rows, so a square matrix is refused by exception,
    // not reported as singular.
    EXPECT_THROW(solver.Solve({{1, 2}, {3, 4}}), engine::ArgumentError);  // no right-hand side
    EXPECT_THROW(SimEqSolver(-1, 2), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(FloatMatrix(-1, 3), engine::ArgumentOutOfRangeError);
    // Rows of unequal length. The outer parentheses keep the macro from splitting its argument at
    // the commas inside the braces.
    EXPECT_THROW((FloatMatrix{{1, 2}, {3}}), engine::ArgumentError);
    FloatMatrix m(2, 3);
    EXPECT_THROW(m(2, 0), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(m(0, -1), engine::ArgumentOutOfRangeError);
}

TEST(ClosestPointsTests, ClosestPointOnALine) {
    float coeff = -1.0f;
    // The third argument is a direction, not a second point. The coefficient is the offset's dot
    // product with it over its squared length: 3 * 2 / 4 = 1.5.
    EXPECT_TRUE(MathHelper::ClosestPointOnLine({3, 4, 0}, {0, 0, 0}, {2, 0, 0}, coeff));
    EXPECT_FLOAT_EQ(coeff, 1.5f);  // in units of the direction: the point (3, 0, 0)
    EXPECT_TRUE(MathHelper::ClosestPointOnLine({-1, 7, 7}, {1, 1, 1}, {0, 1, 0}, coeff));
    EXPECT_FLOAT_EQ(coeff, 6.0f);
    // A zero direction has no such quotient: the answer is false and the coefficient is set to 0,
    // replacing the 6 from before.
    EXPECT_FALSE(MathHelper::ClosestPointOnLine({3, 4, 0}, {0, 0, 0}, {0, 0, 0}, coeff));
    EXPECT_FLOAT_EQ(coeff, 0.0f);
}

TEST(ClosestPointsTests, ClosestPointOnASegment) {
    struct Case {
        Vector3 point;
        Vector3 start;
        Vector3 end;
        Vector3 closest;
    };
    const Case cases[] = {
        {{5, 1, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}},   // past the end
        {{1, 1, 0}, {0, 0, 0}, {2, 0, 0}, {1, 0, 0}},   // the perpendicular foot
        {{-3, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0, 0, 0}},  // before the start
        {{0, 5, 0}, {0, 0, 0}, {2, 0, 0}, {0, 0, 0}},   // level with the start
        {{2, -5, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}},  // level with the end
        {{1, 1, 1}, {3, 3, 3}, {3, 3, 3}, {3, 3, 3}},   // no length: the start
        {{0, 0, 2}, {-1, 0, 0}, {1, 0, 4}, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(MathHelper::ClosestPointOnLineSegment(c.point, c.start, c.end), c.closest));
        // The same cases run flattened to x and y, so a new case must have a closest point that
        // stays the same without z. In the last one, halfway along the segment is (0, 0, 2) in
        // space and (0, 0) in the plane.
        EXPECT_TRUE(Near(MathHelper::ClosestPointOnLineSegment2D(Vector2(c.point), Vector2(c.start), Vector2(c.end)),
                         Vector2(c.closest)));
    }
}

TEST(ClosestPointsTests, MutuallyClosestPointsOfTwoLines) {
    float a = -1.0f;
    float b = -1.0f;
    EXPECT_TRUE(MathHelper::ClosestPointOnLines({0, 0, 0}, {1, 0, 0}, {5, 1, 0}, {0, 0, 1}, a, b));
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_TRUE(MathHelper::ClosestPointOnLines({0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 0, 1}, a, b));
    EXPECT_NEAR(a, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(b, -1.0f);
    // Directions that are not unit vectors: coefficients in their units.
    EXPECT_TRUE(MathHelper::ClosestPointOnLines({1, 2, 0}, {2, 0, 0}, {4, -1, 3}, {0, 3, 0}, a, b));
    EXPECT_FLOAT_EQ(a, 1.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    // Parallel lines and a zero direction.
    EXPECT_FALSE(MathHelper::ClosestPointOnLines({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, a, b));
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    // The previous call left zeros, so other values are set first to show that a failing call does
    // write both coefficients.
    a = b = 7.0f;
    EXPECT_FALSE(MathHelper::ClosestPointOnLines({0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, a, b));
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
}

}  // namespace
