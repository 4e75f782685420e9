/*
 * Checks the flat grid meshes from CreateMesh: vertex order, texture coordinates, winding,
 * rounding and the limits on size. The call returns the mesh and writes the number of quads to its
 * second argument; on refusal it returns null, sets both counts to 0 and logs an error. Vertices
 * run row by row from the top left, so with n quads across, row r starts at index r * (n + 1), and
 * the expected indices follow from that.
 */
#include "tests/utilities/math/MathTestSupport.h"
#include "utilities/engine/FlatMeshCreator.h"

#include "engine/core/Log.h"
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using BraskEngine::FlatMeshCreator;
using engine::Vector2;
using engine::Vector3;
using math_helper_test::Near;

TEST(FlatMeshCreatorTests, TheDefaultsGiveOneQuadAroundTheOrigin) {
    FlatMeshCreator::GridSize quads;
    const auto mesh = FlatMeshCreator::CreateMesh({}, quads);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(quads.x, 1);
    EXPECT_EQ(quads.y, 1);
    EXPECT_EQ(mesh->GetVertices(),
              (std::vector<Vector3>{{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}}));
    EXPECT_EQ(mesh->GetUv(), (std::vector<Vector2>{{0, 1}, {1, 1}, {0, 0}, {1, 0}}));
    // Both triangles share the diagonal from vertex 1 (top right) to vertex 2 (bottom left).
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(mesh->GetNormals(), std::vector<Vector3>(4, Vector3{0, 0, -1}));
    EXPECT_EQ(mesh->GetColors(), std::vector<engine::Color>(4, engine::Color::WHITE));
}

TEST(FlatMeshCreatorTests, WholeQuadsRoundTheSizeUpToTheRightAndDown) {
    FlatMeshCreator::MeshParameters params;
    // 2.5 needs three quads of width 1, which gives 4 x 2 = 8 vertices and 3 x 6 = 18 indices. The
    // left edge stays at -2.5 / 2 = -1.25, so the right one lands at -1.25 + 3 = 1.75 and not at
    // 1.25.
    params._meshSize = {2.5f, 1};
    FlatMeshCreator::GridSize quads;
    const auto mesh = FlatMeshCreator::CreateMesh(params, quads);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(quads.x, 3);
    EXPECT_EQ(quads.y, 1);
    ASSERT_EQ(mesh->VertexCount(), 8);
    EXPECT_TRUE(Near(mesh->GetVertices()[0], {-1.25f, 0.5f, 0}));  // the left and top edges at half the size
    EXPECT_TRUE(Near(mesh->GetVertices()[3], {1.75f, 0.5f, 0}));   // the extra on the right
    EXPECT_TRUE(Near(mesh->GetVertices()[7], {1.75f, -0.5f, 0}));
    EXPECT_EQ(mesh->GetTriangles().size(), 18u);
}

TEST(FlatMeshCreatorTests, TheTextureRepeatsEveryTextureSize) {
    FlatMeshCreator::MeshParameters params;
    params._meshSize = {2, 2};
    // One quad covers half the texture, so coordinates step by 0.5; v is 1 at the top row and
    // falls to 0 at the bottom.
    params._textureSize = {2, 2};
    FlatMeshCreator::GridSize quads;
    const auto mesh = FlatMeshCreator::CreateMesh(params, quads);
    ASSERT_NE(mesh, nullptr);
    const std::vector<Vector2> expected{{0, 1},    {0.5f, 1}, {1, 1},    {0, 0.5f}, {0.5f, 0.5f},
                                        {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};
    EXPECT_EQ(mesh->GetUv(), expected);
    // Quads row by row: the second row's first quad starts at vertex 3.
    EXPECT_EQ(std::vector<int>(mesh->GetTriangles().begin() + 12, mesh->GetTriangles().begin() + 18),
              (std::vector<int>{3, 4, 6, 4, 7, 6}));
}

TEST(FlatMeshCreatorTests, OtherAxesLayTheSurfaceInTheirPlaneAndWindClockwiseFromTheNormal) {
    FlatMeshCreator::MeshParameters params;
    params._meshSize = {2, 2};
    params._xAxis = {1, 0, 0};
    params._yAxis = {0, 0, 1};
    FlatMeshCreator::GridSize quads;
    const auto mesh = FlatMeshCreator::CreateMesh(params, quads);
    ASSERT_NE(mesh, nullptr);
    // The normal is the y axis crossed with the x axis: (0, 0, 1) x (1, 0, 0) = (0, 1, 0).
    // Swapping the axes would turn the surface over.
    EXPECT_EQ(mesh->GetNormals()[0], (Vector3{0, 1, 0}));
    EXPECT_TRUE(Near(mesh->GetVertices()[0], {-1, 0, 1}));
    EXPECT_TRUE(Near(mesh->GetVertices()[3], {-1, 0, 0}));  // rows advance toward -z
    const std::vector<Vector3>& v = mesh->GetVertices();
    const std::vector<int>& t = mesh->GetTriangles();
    // Three indices make one triangle, so k / 3 in the failure text is the triangle's number.
    for (size_t k = 0; k < t.size(); k += 3) {
        // Seen from the normal's side the engine's front faces run clockwise: (b - a) x (c - a) is the normal.
        const Vector3 face = Vector3::Cross(v[t[k + 1]] - v[t[k]], v[t[k + 2]] - v[t[k]]).Normalized();
        EXPECT_TRUE(Near(face, {0, 1, 0})) << k / 3;
    }
    params._xAxis = {2, 0, 0};  // the normal is not normalised
    EXPECT_EQ(FlatMeshCreator::CreateMesh(params, quads)->GetNormals()[0], (Vector3{0, 2, 0}));
}

TEST(FlatMeshCreatorTests, SizesThatGiveNoGridAreRefused) {
    engine::LogCapture log;
    struct Case {
        Vector2 meshSize;
        Vector2 quadSize;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN makes every ordered comparison false, so a test such as "count < 1" alone would let it
    // through. 1e30 quads do not fit an int, so the limit has to be checked before the conversion.
    const Case cases[] = {
        {{1, 1}, {0, 1}},   // division by zero
        {{-3, 1}, {1, 1}},  // a negative count
        {{1, 1}, {1, -1}},      {{nan, 1}, {1, 1}},
        {{1000, 1000}, {1, 1}},  // 1001 x 1001 vertices: more than the index format holds
        {{1e30f, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        FlatMeshCreator::MeshParameters params;
        params._meshSize = c.meshSize;
        params._quadSize = c.quadSize;
        // Starts at 7 x 7, so the zeros below must have been written by the refused call.
        FlatMeshCreator::GridSize quads{7, 7};
        EXPECT_EQ(FlatMeshCreator::CreateMesh(params, quads), nullptr) << c.meshSize.ToString();
        EXPECT_EQ(quads.x, 0);
        EXPECT_EQ(quads.y, 0);
    }
    // One message per refused case, no more and no fewer.
    EXPECT_EQ(log.CountContaining("[FlatMeshCreator] A mesh of size "), std::size(cases));
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[FlatMeshCreator] A mesh of size (1000.00, 1000.00) in quads of (1.00, 1.00) is no grid of "
                        "at most 65535 vertices"),
              1u);
    // The largest grid the index format holds is made.
    FlatMeshCreator::MeshParameters largest;
    // The edge of the limit: 255 x 255 = 65025 vertices fit into 65535, while one more quad each
    // way would give 256 x 256 = 65536.
    largest._meshSize = {254, 254};  // 255 x 255 = 65025 vertices
    FlatMeshCreator::GridSize quads;
    ASSERT_NE(FlatMeshCreator::CreateMesh(largest, quads), nullptr);
    EXPECT_EQ(quads.x, 254);
}

}  // namespace
