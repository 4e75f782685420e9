/*
 * Checks meshes, per-frame draw submissions, and render and physics components built from JSON
 * data. Each test constructs its own engine::Engine, so nothing drawn or loaded in one test is
 * expected in the next. The mesh tests drive a Mesh directly: setting vertices decides which
 * triangles, second texture coordinates and bounds remain, and refused calls are read back through
 * a LogCapture. The submission test alternates drawing with engine.Step(). The last test writes
 * asset files first, then starts an engine over them and walks the instantiated object tree.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/ui/Camera.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

TEST(MeshRenderingTests, SubmeshesHoldTheirOwnTriangles) {
    engine::Engine engine;
    engine::LogCapture log;
    Mesh mesh("Two");
    // Triangles refer to these four vertices by position. The vertices come first, because a
    // change of their number discards the triangles already set.
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    EXPECT_EQ(mesh.GetSubMeshCount(), 1);
    mesh.SetSubMeshCount(2);
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}, 0));
    ASSERT_TRUE(mesh.SetTriangles({1, 3, 2}, 1));
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{1, 3, 2}));
    // Without an argument the answer is submesh 0's list alone, not both lists joined.
    EXPECT_EQ(mesh.GetTriangles(), (std::vector<int>{0, 1, 2}));

    // With two submeshes the valid indices are 0 and 1. Writing to 2 answers false, reading -1
    // answers an empty list, and both log an error instead of throwing.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, 2));
    EXPECT_TRUE(mesh.GetTriangles(-1).empty());
    EXPECT_EQ(log.Count(engine::LogType::Error, "[Mesh:Two] No submesh 2 in 2"), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[Mesh:Two] No submesh -1 in 2"), 1u);
    // Both counts lie just outside the allowed 1 to 256. They are refused and the old count of 2
    // stays.
    mesh.SetSubMeshCount(0);
    mesh.SetSubMeshCount(Mesh::MAX_SUBMESHES + 1);
    EXPECT_EQ(mesh.GetSubMeshCount(), 2);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[Mesh:Two] A mesh has 1 to 256 submeshes, not 0"), 1u);

    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});  // another count: every submesh loses its triangles
    // Only the lists are emptied: the number of submeshes outlives the new vertices, and it is
    // Clear that puts it back to 1.
    EXPECT_EQ(mesh.GetSubMeshCount(), 2);
    EXPECT_TRUE(mesh.GetTriangles(0).empty());
    EXPECT_TRUE(mesh.GetTriangles(1).empty());
    mesh.Clear();
    EXPECT_EQ(mesh.GetSubMeshCount(), 1);
}

TEST(MeshRenderingTests, TheSecondTextureCoordinatesAndTheBoundsFollowTheVertices) {
    engine::Engine engine;
    engine::LogCapture log;
    Mesh mesh("Box");
    EXPECT_EQ(mesh.GetBounds(), engine::Bounds{});
    // The smallest corner is (5, 5, 5) and the largest (6, 6, 6), so the center is 5.5 and the
    // extents are half the size, (6 - 5) / 2 = 0.5 on each axis.
    mesh.SetVertices({{5, 5, 5}, {6, 6, 6}, {5, 6, 5.5f}});
    EXPECT_EQ(mesh.GetBounds().center, (Vector3{5.5f, 5.5f, 5.5f}));
    EXPECT_EQ(mesh.GetBounds().extents, (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(mesh.SetUv2({{0, 0}, {1, 1}, {0, 1}}));
    // One coordinate for three vertices is refused whole, and the three set before are still there
    // below.
    EXPECT_FALSE(mesh.SetUv2({{0, 0}}));
    EXPECT_EQ(log.Count(engine::LogType::Error, "[Mesh:Box] 1 second texture coordinates for 3 vertices"), 1u);
    EXPECT_EQ(mesh.GetUv2().size(), 3u);
    // Going from three vertices to two drops the second coordinates, which would no longer pair
    // up. The bounds follow the new points: x from -1 to 1 and y from 0 to 2 give the center (0,
    // 1, 0).
    mesh.SetVertices({{-1, 0, 0}, {1, 2, 0}});
    EXPECT_TRUE(mesh.GetUv2().empty());
    EXPECT_EQ(mesh.GetBounds().center, (Vector3{0, 1, 0}));
    mesh.Clear();
    EXPECT_EQ(mesh.GetBounds(), engine::Bounds{});
}

TEST(MeshRenderingTests, SubmissionsLastForTheFrameTheyWereMadeIn) {
    engine::Engine engine;
    auto mesh = std::make_shared<Mesh>("Quad");
    auto material = std::make_shared<engine::Material>("Floor");
    engine::Camera* camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    // Submissions made after this step belong to the frame that lasts until the next Step.
    engine.Step();
    const engine::Matrix4x4 placed = engine::Matrix4x4::TRS({1, 2, 3}, engine::Quaternion::IDENTITY, Vector3::ONE);
    engine::Graphics::DrawMesh(mesh, placed, material, 4, camera, 1);
    engine::Graphics::DrawMesh(mesh, engine::Matrix4x4::IDENTITY, material, 0);
    // A copy of the list, so the checks below do not depend on what the engine does with its own.
    const std::vector<engine::DrawSubmission> drawn = engine::Graphics::FrameSubmissions();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].mesh, mesh);
    EXPECT_EQ(drawn[0].material, material);
    // Taking the origin through the matrix yields its translation, which shows that the placement
    // arrived without comparing the elements.
    EXPECT_EQ(drawn[0].matrix.MultiplyPoint3x4(Vector3::ZERO), (Vector3{1, 2, 3}));
    EXPECT_EQ(drawn[0].layer, 4);
    EXPECT_EQ(drawn[0].camera.Get(), camera);
    EXPECT_EQ(drawn[0].subMesh, 1);
    EXPECT_EQ(drawn[1].camera.Get(), nullptr);  // every camera
    engine.Step();
    EXPECT_TRUE(engine::Graphics::FrameSubmissions().empty());
    engine::Graphics::DrawMesh(mesh, placed, material, 0);
    EXPECT_EQ(engine::Graphics::FrameSubmissions().size(), 1u);  // the earlier frame's are gone
}

TEST(MeshRenderingTests, DataFilesPlaceMeshesRenderersJointsAndBodies) {
    // Declared before the engine and therefore destroyed after it: the folder object outlives the
    // engine that reads from it.
    testing_support::TempFolder assets;
    assets.Write("resources/Assets/Meshes.json",
                 R"([{"name": "Tri", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "uv2": [[0, 0], [1, 0], [0, 1]],
                      "triangles": [0, 1, 2]}])");
    assets.Write("resources/Assets/Materials.json", R"([{"name": "Floor"}, {"name": "Trim"}])");
    // Components refer to meshes and materials by the names in the two tables above, and the joint
    // refers to a body by its object path. The joint is listed before the Frame child that carries
    // that body, so the reference can be resolved only once the child's components exist.
    assets.Write("resources/Props/Door.json", R"({"object": {"name": "Door", "components": [
        {"type": "MeshFilter", "sharedMesh": "Tri"},
        {"type": "MeshRenderer", "sharedMaterials": ["Floor", "Trim"]},
        {"type": "Rigidbody", "mass": 2.5, "isKinematic": true, "velocity": [0, 1, 0]},
        {"type": "Joint", "connectedBody": "Door/Frame"}],
        "children": [{"name": "Frame", "components": [{"type": "Rigidbody"},
                                                      {"type": "SkinnedMeshRenderer", "sharedMesh": "Tri"}]}]}})");
    engine::EngineSettings settings;
    settings.assetsPath = assets.Path();
    settings.runStartupHooks = false;
    engine::Engine engine(settings);
    engine::GameObject& door = engine::Instantiate(*engine::Resources::Current().LoadTemplate("Props/Door"));

    // Compares pointers, not contents: the filter must hold the very mesh that the table gives for
    // the name.
    EXPECT_EQ(door.GetComponent<engine::MeshFilter>()->GetSharedMesh(), Mesh::Find("Tri"));
    EXPECT_EQ(Mesh::Find("Tri")->GetUv2()[1], (Vector2{1, 0}));
    const auto& materials = door.GetComponent<engine::MeshRenderer>()->GetSharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[1], engine::Material::Find("Trim"));
    const auto* body = door.GetComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(body->GetMass(), 2.5f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->GetVelocity(), (Vector3{0, 1, 0}));
    engine::GameObject* frame = door.FindChild("Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(door.GetComponent<engine::Joint>()->GetConnectedBody(), frame->GetComponent<engine::Rigidbody>());
    // This renderer carries its mesh itself, as Frame has no MeshFilter.
    EXPECT_EQ(frame->GetComponent<engine::SkinnedMeshRenderer>()->GetSharedMesh(), Mesh::Find("Tri"));
    // Both renderers are found as renderers.
    EXPECT_EQ(door.GetComponentsInChildren<engine::Renderer>().size(), 2u);
}

}  // namespace
