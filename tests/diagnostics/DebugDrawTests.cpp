/*
 * Checks what the debug drawing calls hand to the engine's render views: wire shapes arrive as
 * separate lines, filled ones as immediate batches of vertices. A test draws with fixed numbers,
 * reads back what was recorded for the current frame and compares counts and end points by index,
 * so the order in which a shape emits its lines is pinned down too. Stepping the engine starts a
 * new frame and leaves earlier drawings out of the next read. Filled shapes need their shader
 * registered first, and a line override stays pending until a draw call uses it up.
 */
#include "diagnostics/drawing/DebugDraw.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/DebugDrawing.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

using engine::Color;
using engine::DebugLine;
using engine::ImmediateBatch;
using engine::Vector3;

// GoogleTest builds a new fixture for each test, so each one boots its own engine. The three
// readers ask for the frame count at the moment of the call: draw and read must happen in the same
// frame, with no Step between them.
class DebugDrawTests : public testing::Test {
protected:
    std::vector<DebugLine> DebugLines() { return Views().DebugLines(engine::Time::FrameCount()); }
    std::vector<DebugLine> GizmoLines() { return Views().GizmoLines(engine::Time::FrameCount()); }
    std::vector<ImmediateBatch> Immediate() { return Views().Immediate(engine::Time::FrameCount()); }
    engine::DebugDrawing& Views() { return _engine->GetRender().DebugViews(); }
    // Registers a shader under the name that the filled shapes look up. It is left out of the
    // fixture's setup so that a test can also see what happens without it.
    void AddShader() { _engine->GetRender().Shaders().Add(std::make_shared<engine::Shader>(DebugDraw::SHADER_NAME)); }

    testing_support::BootedEngine _engine;
};

TEST_F(DebugDrawTests, LinesGoToTheDebugLinesUnlessAnOverrideIsSetForOneCall) {
    DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0}, Color::RED);
    ASSERT_EQ(DebugLines().size(), 1U);
    EXPECT_EQ(DebugLines()[0].color, Color::RED);

    DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);
    // The override covers the whole box, not just its first line: all 12 edges land in the gizmo
    // list, the debug list stays at 1, and the override is cleared once the call is over.
    DebugDraw::DrawBox({0, 0, 0}, {1, 1, 1}, Color::GREEN);
    EXPECT_EQ(GizmoLines().size(), 12U);
    EXPECT_EQ(DebugLines().size(), 1U);
    EXPECT_EQ(DebugDraw::_pOverrideDrawLineFunc(), DebugDraw::EDrawLineFunc::Null) << "cleared after the call";
    DebugDraw::DrawLine({0, 0, 0}, {0, 1, 0}, Color::BLUE);
    EXPECT_EQ(DebugLines().size(), 2U);
}

TEST_F(DebugDrawTests, ASecondOverrideBeforeADrawWarnsAndKeepsTheFirst) {
    DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);
    // The capture starts after the first override, so the one warning it counts can come only from
    // the second attempt.
    engine::LogCapture log;
    DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Debug);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Override draw-line function already set"), 1U);
    EXPECT_EQ(DebugDraw::_pOverrideDrawLineFunc(), DebugDraw::EDrawLineFunc::Gizmos);
    // The draw proves which override was kept, as the line turns up among the gizmo lines, and it
    // uses that override up. The next call can therefore set a new one for the Null case.
    DebugDraw::DrawLine({0, 0, 0}, {1, 1, 1}, Color::WHITE);
    EXPECT_EQ(GizmoLines().size(), 1U);
    DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);
    DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Null);
    EXPECT_EQ(DebugDraw::_pOverrideDrawLineFunc(), DebugDraw::EDrawLineFunc::Null) << "Null always clears";
}

TEST_F(DebugDrawTests, ABoxHasItsTwelveEdgesBetweenItsCorners) {
    // The second vector holds half sizes: centre (1, 2, 3) with halves (1, 2, 3) spans 0 to 2, 0
    // to 4 and 0 to 6. The sides differ in length so that swapped axes would show.
    DebugDraw::DrawBox({1, 2, 3}, {1, 2, 3}, Color::WHITE);
    const std::vector<DebugLine> lines = DebugLines();
    ASSERT_EQ(lines.size(), 12U);
    EXPECT_EQ(lines[0].start, (Vector3{0, 0, 0}));
    EXPECT_EQ(lines[0].end, (Vector3{0, 0, 6}));
    EXPECT_EQ(lines[11].start, (Vector3{0, 4, 6}));
    EXPECT_EQ(lines[11].end, (Vector3{2, 4, 6}));
    for (const DebugLine& line : lines) {
        // An edge must be exactly 2, 4 or 6 long, one of the three side lengths. A diagonal
        // between corners would be longer than the sides it spans, for example the root of 20 for
        // sides 2 and 4, and would fail here.
        EXPECT_FLOAT_EQ((line.end - line.start).Magnitude() == 2.0f || (line.end - line.start).Magnitude() == 4.0f ||
                                (line.end - line.start).Magnitude() == 6.0f
                            ? 1.0f
                            : 0.0f,
                        1.0f);
    }
}

TEST_F(DebugDrawTests, ABoxOnATransformUsesItsPlaceAxesAndScale) {
    engine::GameObject& object = engine::GameObject::Create("Box");
    object.GetTransform().SetPosition({10, 0, 0});
    object.GetTransform().SetLocalScale({2, 2, 2});
    // The centre and half sizes are in the transform's own space. A half size of 1 scaled by 2
    // gives 2, so x runs from 10 - 2 = 8 to 10 + 2 = 12, and y and z from -2 to 2.
    DebugDraw::DrawBox({0, 0, 0}, {1, 1, 1}, Color::WHITE, &object.GetTransform());
    const std::vector<DebugLine> lines = DebugLines();
    ASSERT_EQ(lines.size(), 12U);
    EXPECT_EQ(lines[0].start, (Vector3{8, -2, -2}));
    EXPECT_EQ(lines[11].end, (Vector3{12, 2, 2}));
}

TEST_F(DebugDrawTests, AStarJoinsSixTipsToTheCornersOnTheirSide) {
    // The inner corners lie at 1 and the tips at 3 on the axes. Each of the 6 tips is joined to
    // the 4 corners on its own side, which makes 24 lines in groups of four: 0 to 3 belong to the
    // -x tip, 20 to 23 to the +z tip.
    DebugDraw::DrawStar({0, 0, 0}, 1, 3, Color::WHITE);
    const std::vector<DebugLine> lines = DebugLines();
    ASSERT_EQ(lines.size(), 24U);
    EXPECT_EQ(lines[0].start, (Vector3{-3, 0, 0}));
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(lines[static_cast<size_t>(i)].end.x, -1.0f);
    EXPECT_EQ(lines[20].start, (Vector3{0, 0, 3}));
    for (int i = 20; i < 24; ++i) EXPECT_FLOAT_EQ(lines[static_cast<size_t>(i)].end.z, 1.0f);
}

TEST_F(DebugDrawTests, CirclesHaveAtLeastFourSegmentsAndCloseOnThemselves) {
    // The radius comes first, then the wanted arc length. The circumference is about 0.63, so an
    // arc of 1 would ask for a single segment; the lower bound raises it to 4, which puts the
    // points a quarter turn apart.
    DebugDraw::DrawCircle({0, 0, 0}, 0.1f, 1.0f, Color::WHITE);
    std::vector<DebugLine> lines = DebugLines();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0].start, (Vector3{0.1f, 0, 0}));
    EXPECT_EQ(lines[0].end, (Vector3{0, 0.1f, 0}));
    EXPECT_EQ(lines[3].end, (Vector3{0.1f, 0, 0}));

    // Without this step the four lines of the first circle would still belong to the current frame
    // and be counted with the next one.
    _engine->Step();
    // This circle lies flat at the height of its centre and starts on the +z side, unlike the
    // upright one above, which starts on +x. 2 pi / 0.1 is about 62.8 and is rounded up to 63.
    DebugDraw::DrawCircleXZ({0, 1, 0}, 1.0f, 0.1f, Color::WHITE);
    lines = DebugLines();
    EXPECT_EQ(lines.size(), 63U) << "ceil(2 pi / 0.1)";
    EXPECT_EQ(lines[0].start, (Vector3{0, 1, 1}));
    for (const DebugLine& line : lines) EXPECT_FLOAT_EQ(line.start.y, 1.0f);

    _engine->Step();
    DebugDraw::DrawCircle({0, 0, 0}, 1.0f, 0.0f, Color::WHITE);
    EXPECT_EQ(DebugLines().size(), 8192U) << "an arc of length 0 gives the finest circle, not a hang";
}

TEST_F(DebugDrawTests, ACylinderDrawsBothCirclesAndAnEdgeAtEachCorner) {
    // Radius 1 and height 2 around y = 1 put the circles at y = 0 and y = 2. The arc length of 10
    // exceeds the circumference, so the minimum of 4 segments applies, and each gives a bottom
    // line, a top line and an upright edge: 4 * 3 = 12.
    DebugDraw::DrawCylinder({0, 1, 0}, 1.0f, 2.0f, 10.0f, Color::WHITE);
    const std::vector<DebugLine> lines = DebugLines();
    ASSERT_EQ(lines.size(), 12U);
    EXPECT_EQ(lines[0].start, (Vector3{0, 0, 1}));
    EXPECT_EQ(lines[1].start, (Vector3{0, 2, 1}));
    EXPECT_EQ(lines[2].start, (Vector3{0, 0, 1}));
    EXPECT_EQ(lines[2].end, (Vector3{0, 2, 1}));
}

TEST_F(DebugDrawTests, ARectangleGoesRoundItsFourCornersThroughTheTransformFunction) {
    // The corners are worked out first and then passed through the function: widths 2 and 4 give x
    // of -1 and 1 and z of -2 and 2, and the shift by 100 turns x into 99 and 101. The path
    // returns to its first corner.
    DebugDraw::DrawRectangleXZ({0, 5, 0}, 2, 4, Color::WHITE, [](const Vector3& point) {
        return point + Vector3{100, 0, 0};
    });
    const std::vector<DebugLine> lines = DebugLines();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0].start, (Vector3{99, 5, -2}));
    EXPECT_EQ(lines[0].end, (Vector3{99, 5, 2}));
    EXPECT_EQ(lines[1].end, (Vector3{101, 5, 2}));
    EXPECT_EQ(lines[2].end, (Vector3{101, 5, -2}));
    EXPECT_EQ(lines[3].end, (Vector3{99, 5, -2}));
}

TEST_F(DebugDrawTests, APlaneOfSizeThreeHasFourLinesEachWay) {
    DebugDraw::DrawPlane({0, 0, 0}, {0, 1, 0}, 3.0f, Color::WHITE);
    const std::vector<DebugLine> lines = DebugLines();
    ASSERT_EQ(lines.size(), 8U);
    std::set<float> offsets;
    // The first four lines run along z and differ in x; the other four go the other way. The
    // offsets are rounded to thousandths because the set compares floats exactly, and tiny errors
    // would make extra entries.
    for (size_t i = 0; i < 4; ++i) offsets.insert(std::round(lines[i].start.x * 1000) / 1000);
    EXPECT_EQ(offsets, (std::set<float>{-1, 0, 1, 2})) << "from start -1 to end 2";
    EXPECT_FLOAT_EQ(std::abs(lines[0].start.z - lines[0].end.z), 3.0f);
}

TEST_F(DebugDrawTests, APlaneMovedOntoItsDistanceAndOneThatCannotBeDrawn) {
    // The fourth component is the plane's distance term, with normal * point + w = 0. For the
    // point at height 7 that gives 7 - 2 = 5, so it is moved down by 5 along the normal to y = 2.
    DebugDraw::DrawPlane4({5, 7, 0}, engine::Vector4{0, 1, 0, -2}, 1.0f, Color::WHITE, std::nullopt, 1.0f);
    std::vector<DebugLine> lines = DebugLines();
    ASSERT_FALSE(lines.empty());
    for (const DebugLine& line : lines) EXPECT_FLOAT_EQ(line.start.y, 2.0f);

    _engine->Step();
    DebugDraw::DrawPlane({0, 0, 0}, {0, 0, 1}, 3.0f, Color::WHITE);  // the normal along the forward hint
    // A zero normal gives no direction to build the grid's axes from, so nothing is drawn, as with
    // the normal along the hint.
    DebugDraw::DrawPlane({0, 0, 0}, {0, 0, 0}, 3.0f, Color::WHITE);
    EXPECT_TRUE(DebugLines().empty());
    // Opened after the two undrawable planes, so the single message counted below belongs to the
    // zero spacing alone.
    engine::LogCapture log;
    DebugDraw::DrawPlane({0, 0, 0}, {0, 1, 0}, 3.0f, Color::WHITE, std::nullopt, 0.0f);
    EXPECT_TRUE(DebugLines().empty()) << "a spacing of 0 would never end";
    EXPECT_EQ(log.CountContaining("[DebugDraw.DrawPlane]"), 1U);
}

TEST_F(DebugDrawTests, TheTransformCrossIsRedGreenAndBlue) {
    // Each arm is as long as the scale on its axis. From (1, 1, 1) with scale (1, 2, 3) the tips
    // lie at x = 2, y = 3 and z = 4.
    DebugDraw::DrawTransform({1, 1, 1}, engine::Quaternion::IDENTITY, {1, 2, 3});
    const std::vector<DebugLine> lines = DebugLines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].end, (Vector3{2, 1, 1}));
    EXPECT_EQ(lines[0].color, Color::RED);
    EXPECT_EQ(lines[1].end, (Vector3{1, 3, 1}));
    EXPECT_EQ(lines[2].end, (Vector3{1, 1, 4}));
    EXPECT_EQ(lines[2].color, Color::BLUE);
}

TEST_F(DebugDrawTests, FilledShapesNeedTheirShader) {
    DebugDraw::DrawTriImmediate({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, Color::RED, Color::WHITE);
    EXPECT_TRUE(Immediate().empty());
    EXPECT_FALSE(DebugDraw::CheckMaterial());
    // The shader is added after a failed check, so the test also shows that the failure isn't
    // remembered: the next check looks again and succeeds.
    AddShader();
    EXPECT_TRUE(DebugDraw::CheckMaterial());
    DebugDraw::DrawTriImmediate({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, Color::RED, Color::WHITE);
    const std::vector<ImmediateBatch> batches = Immediate();
    // The face and its outline are separate batches, face first. The fill takes 3 vertices, and
    // the outline takes 2 for each of the 3 edges, so 6.
    ASSERT_EQ(batches.size(), 2U);
    EXPECT_EQ(batches[0].mode, ImmediateBatch::Mode::Triangles);
    EXPECT_EQ(batches[0].vertices.size(), 3U);
    EXPECT_EQ(batches[0].material, DebugDraw::SHADER_NAME);
    EXPECT_EQ(batches[0].pass, 0);
    EXPECT_EQ(batches[0].matrixDepth, 1) << "drawn inside a saved matrix";
    EXPECT_EQ(batches[1].mode, ImmediateBatch::Mode::Lines);
    EXPECT_EQ(batches[1].vertices.size(), 6U);
    EXPECT_EQ(Views().glMatrixDepth, 0) << "and restored";
}

TEST_F(DebugDrawTests, ATransparentFaceDrawsTheEdgesOnly) {
    AddShader();
    DebugDraw::DrawQuadImmediate({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, Color::CLEAR, Color::WHITE);
    std::vector<ImmediateBatch> batches = Immediate();
    ASSERT_EQ(batches.size(), 1U);
    EXPECT_EQ(batches[0].mode, ImmediateBatch::Mode::Lines);
    EXPECT_EQ(batches[0].vertices.size(), 8U);
    // The second quad is drawn in the same frame, so its batch is added behind the first one and
    // found at index 1. Here the edges are clear, and just the face is drawn.
    DebugDraw::DrawQuadImmediate({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, Color::RED, Color::CLEAR);
    batches = Immediate();
    ASSERT_EQ(batches.size(), 2U);
    EXPECT_EQ(batches[1].mode, ImmediateBatch::Mode::Quads);
}

TEST_F(DebugDrawTests, ARingSectorIsFilledWithTrianglesBetweenItsTwoArcs) {
    AddShader();
    const float quarter = 1.5707964f;
    DebugDraw::DrawCircleSectorImmediate({0, 0, 0}, engine::Quaternion::IDENTITY, 1.0f, 2.0f, 0.0f, quarter, 0.8f,
                                         Color::RED, Color::WHITE);
    // Inner: ceil(1.57 / 0.8) = 2 segments, 3 vertices; outer: ceil(3.14 / 0.8) = 4 segments, 5 vertices.
    const std::vector<ImmediateBatch> batches = Immediate();
    ASSERT_EQ(batches.size(), 2U);
    EXPECT_EQ(batches[0].vertices.size() % 3, 0U);
    // The strip between the arcs takes one triangle for each segment of either arc, so 4 + 2 = 6
    // triangles or 18 vertices.
    EXPECT_EQ(batches[0].vertices.size(), 3U * (4 + 2)) << "one per outer segment and one per inner step";
    // The outline has the 2 inner and 4 outer segments plus the 2 straight sides that join the
    // arcs, at two vertices a line: 16.
    EXPECT_EQ(batches[1].vertices.size(), 2U * (2 + 4 + 2));
    // Both arcs share one buffer, inner vertices first: 0 to 2 hold the inner arc and 3 to 7 the
    // outer one. Index 7 is thus the outer arc's end, a quarter turn on at (0, 2, 0).
    const auto& buffer = DebugDraw::_pVertexBuffer();
    EXPECT_EQ(buffer[0], (Vector3{1, 0, 0}));
    EXPECT_EQ(buffer[3], (Vector3{2, 0, 0}));
    EXPECT_NEAR(buffer[7].y, 2.0f, 1e-5f);
}

TEST_F(DebugDrawTests, ARingSectorThatNeedsTooManyVerticesIsReducedToTheBuffer) {
    AddShader();
    engine::LogCapture log;
    DebugDraw::DrawCircleSectorImmediate({0, 0, 0}, engine::Quaternion::IDENTITY, 1.0f, 3.0f, 0.0f, 3.0f, 0.01f,
                                         Color::RED, Color::WHITE);
    // 301 inner and 901 outer vertices at first: about the ratio 1 : 3 within 64, 15 inner and 47 outer.
    const std::vector<ImmediateBatch> batches = Immediate();
    ASSERT_EQ(batches.size(), 2U);
    // Two vertices make a line, and the two straight sides are taken off to leave the arc
    // segments. 15 and 47 vertices give 14 and 46 segments, 60 in all.
    const size_t segments = batches[1].vertices.size() / 2 - 2;
    EXPECT_EQ(segments, 14U + 46U);
    // The fill keeps the first ratio (301 / 901), whose last steps reach past the 15 inner vertices.
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "[DebugDraw.DrawCircleSectorImmediate] Inner vertex overflow for outer vertex 45"),
              1U);
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning), 1U);
}

}  // namespace
