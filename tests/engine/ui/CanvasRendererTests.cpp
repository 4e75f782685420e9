/*
 * Checks how a canvas renderer stores a mesh and materials, and how bad input to it or to a mesh
 * is refused. The fixture writes mesh and material data files first, so lookups by name in the
 * tests resolve against them, and then puts one renderer on a box named Custom. Refusals are
 * checked twice: by the exact error text, and by the state that must be left unchanged. The last
 * test loads an object template whose component fields name their targets as plain text and checks
 * that they are bound to live objects.
 */
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasRenderer.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::CanvasRenderer;
using engine::Material;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// A component whose editor fields name a renderer, a mesh and a material, as a custom mesh widget's do.
class MeshHolder : public engine::Component {
    ENGINE_TYPE(MeshHolder, engine::Component)
public:
    // The strings are the keys a data file uses. The last test sets all three from JSON, so
    // renaming one here breaks the binding of that template.
    static void Describe(engine::TypeBuilder<MeshHolder>& type) {
        type.Field("_canvas", &MeshHolder::_canvas)
            .Field("_mesh", &MeshHolder::_mesh)
            .Field("_material", &MeshHolder::_material);
    }
    engine::Ref<CanvasRenderer> _canvas;
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _material;
};
// Registration lets a data file create this component by writing "MeshHolder" as its type.
ENGINE_REGISTER_TYPE(MeshHolder)

class CanvasRendererTests : public ui_testing::UiTest {
protected:
    CanvasRendererTests() {
        // The order of the entries matters: the refusal test expects entry numbers 1, 2 and 3 in
        // the log, which holds only while Quad stays at index 0 and the three broken meshes follow
        // in this order.
        _assets.Write("resources/Assets/Meshes.json", R"([
            {"name": "Quad", "vertices": [[-0.5, 0.5, 0], [0.5, 0.5, 0], [-0.5, -0.5, 0], [0.5, -0.5, 0]],
             "uv": [[0, 1], [1, 1], [0, 0], [1, 0]], "colors": ["#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF"],
             "triangles": [0, 1, 2, 1, 3, 2]},
            {"name": "OutOfRange", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 3]},
            {"name": "HalfTriangle", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1]},
            {"name": "ShortNormals", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "normals": [[0, 0, 1]]}])");
        _assets.Write("resources/Assets/Materials.json", R"([{"name": "UI/Glow", "color": [1, 0.5, 0, 1]}])");
        // The object's name ends up in the renderer's log prefix, "[CanvasRenderer:Custom]", which
        // the tests match word for word.
        _renderer = AddBox(Canvas(), "Custom", {0, 0}, {100, 100}).AddComponent<CanvasRenderer>();
    }

    CanvasRenderer* _renderer = nullptr;
};

TEST_F(CanvasRendererTests, TheRendererHoldsItsMeshAndOneMaterialPerSlot) {
    const std::shared_ptr<Mesh> quad = Mesh::Find("Quad");
    const std::shared_ptr<Material> glow = Material::Find("UI/Glow");
    // Assertions rather than expectations, because both pointers are dereferenced just below.
    ASSERT_NE(quad, nullptr);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(quad->VertexCount(), 4);
    EXPECT_EQ(quad->GetTriangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(quad->GetUv()[1], (Vector2{1, 1}));
    EXPECT_EQ(glow->GetColor(), (engine::Color{1, 0.5f, 0, 1}));

    // A new renderer has no slots, so the count has to be raised before a material can be put in
    // slot 0.
    EXPECT_EQ(_renderer->GetMaterialCount(), 0);
    _renderer->SetMesh(quad);
    _renderer->SetMaterialCount(1);
    _renderer->SetMaterial(glow, 0);
    EXPECT_EQ(_renderer->GetMesh(), quad);
    EXPECT_EQ(_renderer->GetMaterial(0), glow);
    _renderer->SetMaterialCount(3);  // grows with empty slots, keeps the first
    EXPECT_EQ(_renderer->GetMaterial(0), glow);
    EXPECT_EQ(_renderer->GetMaterial(2), nullptr);
    // Shrinking to zero drops the stored material, and reading a slot that no longer exists gives
    // null.
    _renderer->SetMaterialCount(0);
    EXPECT_EQ(_renderer->GetMaterial(0), nullptr);
    _renderer->Clear();
    EXPECT_EQ(_renderer->GetMesh(), nullptr);
}

TEST_F(CanvasRendererTests, SlotsAndCountsOutsideTheirRangeAreRefused) {
    _renderer->SetMaterialCount(2);
    // Capturing starts after the valid call above, so the log covers the refused calls.
    engine::LogCapture log;
    // With a count of 2 the valid slots are 0 and 1, so 2 is the first index past the end and -1
    // the first before the start.
    _renderer->SetMaterial(Material::Find("UI/Glow"), 2);
    _renderer->SetMaterial(Material::Find("UI/Glow"), -1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[CanvasRenderer:Custom] No material slot 2 of 2"), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[CanvasRenderer:Custom] No material slot -1 of 2"), 1u);
    // Reading outside the range is answered with null, while writing there logs an error.
    EXPECT_EQ(_renderer->GetMaterial(-1), nullptr);
    // The limit is 64, as the message shows, so 65 is the smallest count refused at the top and -1
    // the largest refused at the bottom. Neither call may alter the count of 2 set at the start.
    _renderer->SetMaterialCount(-1);
    _renderer->SetMaterialCount(CanvasRenderer::MAX_MATERIALS + 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[CanvasRenderer:Custom] A material count of -1 is outside 0..64"), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[CanvasRenderer:Custom] A material count of 65 is outside 0..64"), 1u);
    EXPECT_EQ(_renderer->GetMaterialCount(), 2);
}

TEST_F(CanvasRendererTests, AMeshThatIsNotWholeIsRefused) {
    // The capture must exist before the first lookup, because the errors are logged while the mesh
    // file is being loaded.
    engine::LogCapture log;
    const char* refused[] = {"OutOfRange", "HalfTriangle", "ShortNormals"};
    for (size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(refused[i]);
        EXPECT_EQ(Mesh::Find(refused[i]), nullptr);
        // The index is shifted by one because entry 0 is the valid Quad; OutOfRange, for example,
        // is i = 0 and entry 1.
        EXPECT_EQ(log.Count(engine::LogType::Error, "[Assets] 'Assets/Meshes' entry " + std::to_string(i + 1) +
                                                        ": the mesh '" + refused[i] + "' is not whole"),
                  1u);
    }
    // Each broken mesh also reports its own reason. A count of exactly one, after three lookups,
    // shows that a later lookup does not report the same entry again.
    EXPECT_EQ(log.Count(engine::LogType::Error, "[Mesh:OutOfRange] A triangle names a vertex outside 0..2"), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[Mesh:HalfTriangle] 2 triangle indices are not whole triangles"), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[Mesh:ShortNormals] 1 normals for 3 vertices"), 1u);

    // In code the same rules keep the mesh as it was; new positions of another count clear the rest.
    Mesh mesh("Strip");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    // An index below zero is refused just like one past the last vertex, and one colour for three
    // vertices breaks the rule of one per vertex.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, -1}));
    EXPECT_FALSE(mesh.SetColors({engine::Color::WHITE}));
    EXPECT_EQ(mesh.GetTriangles(), (std::vector<int>{0, 1, 2}));
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    EXPECT_TRUE(mesh.GetTriangles().empty());
}

TEST_F(CanvasRendererTests, DataFilesNameTheRendererTheMeshAndTheMaterial) {
    _assets.Write("resources/Widgets/Custom.json", R"({"object": {"name": "Custom", "rect": true, "components": [
        {"type": "CanvasRenderer"}, {"type": "MeshHolder", "_canvas": "Custom", "_mesh": "Quad", "_material": "UI/Glow"}]}})");
    // The copy goes under the same canvas that already holds the fixture's object, also named
    // Custom.
    engine::GameObject& copy =
        engine::Instantiate(*engine::Resources::Current().LoadTemplate("Widgets/Custom"), &Canvas());
    const auto* holder = copy.GetComponent<MeshHolder>();
    // The name has to resolve inside the new copy: the fixture's own Custom has a renderer too,
    // and binding to that one would fail here.
    EXPECT_EQ(holder->_canvas.Get(), copy.GetComponent<CanvasRenderer>());
    // Comparing the shared pointers checks that the field holds the same mesh object a lookup
    // returns, not an equal copy.
    EXPECT_EQ(holder->_mesh, Mesh::Find("Quad"));
    EXPECT_EQ(holder->_material, Material::Find("UI/Glow"));
}

}  // namespace
