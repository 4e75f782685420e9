/*
 * Checks the bookkeeping around assets and debug output: which instances count as loaded, how much
 * memory they report, how materials find their shaders, and how long drawn lines are kept. Assets
 * count as loaded for as long as they live, so the first tests follow an instance's lifetime or
 * compare totals before and after creating things. Tests that create scene objects, look up
 * shaders or draw start an engine first, because those calls rely on its state.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/DebugDrawing.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/resources/LoadedInstances.h"
#include "engine/resources/LoadedObjects.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// Compares addresses without reading the asset, so it can also be asked about an address whose
// asset is already gone.
template <class T>
bool IsLoaded(const T* asset) {
    const auto all = engine::LoadedInstances<T>::All();
    return std::find(all.begin(), all.end(), asset) != all.end();
}

TEST(LoadedAssetsTests, EveryLiveAssetIsLoadedUntilItGoes) {
    auto texture = std::make_shared<engine::Texture>("T", 2, 2);
    // Taken before the reset, since the shared pointer no longer knows the address afterwards.
    const engine::Texture* address = texture.get();
    EXPECT_TRUE(IsLoaded(address));
    const engine::Texture copy = *texture;
    EXPECT_TRUE(IsLoaded(&copy)) << "a copy is an asset of its own";
    texture.reset();
    EXPECT_FALSE(IsLoaded(address));
    auto clip = std::make_shared<engine::AudioClip>("C", 1.0f);
    EXPECT_TRUE(IsLoaded(clip.get()));
}

TEST(LoadedAssetsTests, TheEngineCountsItsObjectsComponentsAndAssets) {
    testing_support::BootedEngine engine;
    // The booted engine may hold objects and assets of its own, so the checks compare with these
    // starting totals and not with fixed numbers.
    const size_t objects = engine::LoadedObjects::CountSceneObjects();
    const size_t all = engine::LoadedObjects::CountAll();
    engine::GameObject& object = engine::GameObject::Create("Counted");
    object.SetActive(false);
    // Held in a variable so that the mesh is still alive when everything is counted.
    const auto mesh = std::make_shared<engine::Mesh>("M");
    EXPECT_EQ(engine::LoadedObjects::CountSceneObjects(), objects + 1) << "inactive ones too";
    EXPECT_EQ(engine::LoadedObjects::CountAll(), all + 3) << "the object, its transform and the mesh";
}

TEST(LoadedAssetsTests, AssetsReportTheMemoryTheyTake) {
    engine::Texture texture("T", 4, 2, engine::TextureFormat::RGB24);
    // Width times height times 3 bytes per texel, 24 in all; as a cubemap it has six such faces,
    // 144.
    EXPECT_EQ(texture.RuntimeMemorySize(), 4 * 2 * 3);
    texture.SetClass(engine::TextureClass::Cubemap);
    EXPECT_EQ(texture.RuntimeMemorySize(), 6 * 4 * 2 * 3);
    texture.SetClass(engine::TextureClass::RenderTexture);
    texture.SetRenderFormat(engine::RenderTextureFormat::ARGBHalf);
    // As a render texture the size follows the render format, here 8 bytes per texel, and the six
    // faces no longer count: 64.
    EXPECT_EQ(texture.RuntimeMemorySize(), 4 * 2 * 8);
    engine::Mesh mesh("M");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetTriangles({0, 1, 2});
    // Three vertices of three 4-byte floats and three 4-byte indices make 36 + 12 = 48.
    EXPECT_EQ(mesh.RuntimeMemorySize(), 3 * 12 + 3 * 4);
    // 2 seconds at 1000 samples a second, 2 channels and 2 bytes per sample make 8000; the
    // compressed clip below reports a tenth of that.
    EXPECT_EQ(engine::AudioClip("C", 2.0f, 2, 1000).RuntimeMemorySize(), 2 * 1000 * 2 * 2);
    EXPECT_EQ(engine::AudioClip("C", 2.0f, 2, 1000, engine::AudioClipLoadType::CompressedInMemory).RuntimeMemorySize(),
              800);
    EXPECT_EQ(engine::AudioClip("C", 2.0f, 99, -5).Channels(), 1) << "channels outside 1 .. 8 read as mono";
    EXPECT_EQ(engine::Shader("S", 2).RuntimeMemorySize(), 8192);
}

TEST(LoadedAssetsTests, ShadersComeFromTheirTableAndMaterialsMayNameThem) {
    engine::Engine engine;
    // Must come before Find and Material::FromData, which both look the shader up by name.
    engine.GetRender().Shaders().Add(
        engine::Shader::FromData(nlohmann::json{{"name", "UI/Default"}, {"passCount", 2}}));
    const std::shared_ptr<engine::Shader> shader = engine::Shader::Find("UI/Default");
    // Ends the test on null, because the next line dereferences the pointer.
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->PassCount(), 2);
    EXPECT_THROW(engine::Shader::FromData(nlohmann::json{{"name", "Bad"}, {"passCount", 0}}), std::invalid_argument);
    const auto material = engine::Material::FromData(nlohmann::json{{"name", "Button"}, {"shader", "UI/Default"}});
    // The material shares the very shader from the table, not a copy, and takes its pass count
    // from it.
    EXPECT_EQ(material->GetShader(), shader);
    EXPECT_EQ(material->PassCount(), 2);
    // An unknown shader name fails while the material is being loaded, not later when it is used.
    EXPECT_THROW(engine::Material::FromData(nlohmann::json{{"name", "Lost"}, {"shader", "Missing"}}),
                 std::invalid_argument);
    EXPECT_EQ(engine::Material(shader).Name(), "UI/Default");
    // Passes count from 0, so with two passes index 2 is one past the end and is refused.
    EXPECT_FALSE(material->SetPass(2));
}

TEST(DebugDrawingTests, TheDebugViewsKeepTheCurrentFramesRecords) {
    engine::Engine engine;
    engine.Step();
    engine::Debug::DrawLine({0, 0, 0}, {1, 0, 0}, engine::Color::RED);
    // The colour is a setting that applies to the gizmo lines drawn after it, unlike the debug
    // line above, which takes its colour as an argument.
    engine::Gizmos::SetColor(engine::Color::GREEN);
    engine::Gizmos::DrawLine({0, 0, 0}, {0, 1, 0});
    engine::Material material("M");
    // Makes this material the current one, which is how the batch below comes to carry the name M.
    material.SetPass(0);
    engine::GL::PushMatrix();
    engine::GL::Begin(engine::GL::QUADS);
    // Set before the vertex, which takes on the colour current at that moment.
    engine::GL::Color(engine::Color::BLUE);
    engine::GL::Vertex({0, 0, 0});
    engine::GL::End();
    engine::GL::PopMatrix();
    engine::DebugDrawing& views = engine.GetRender().DebugViews();
    // Records are asked for by frame number, so it is read before the next step moves it on.
    const int64_t frame = engine::Time::FrameCount();
    ASSERT_EQ(views.DebugLines(frame).size(), 1U);
    EXPECT_EQ(views.GizmoLines(frame)[0].color, engine::Color::GREEN);
    ASSERT_EQ(views.Immediate(frame).size(), 1U);
    EXPECT_EQ(views.Immediate(frame)[0].mode, engine::ImmediateBatch::Mode::Quads);
    EXPECT_EQ(views.Immediate(frame)[0].material, "M");
    EXPECT_EQ(views.Immediate(frame)[0].colors[0], engine::Color::BLUE);
    engine.Step();
    EXPECT_TRUE(views.DebugLines(engine::Time::FrameCount()).empty()) << "one frame only";
    engine::Debug::DrawLine({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(views.DebugLines(engine::Time::FrameCount()).size(), 1U);
    // Debug lines and gizmo lines are kept apart, so the new debug line does not bring the old
    // gizmo line back.
    EXPECT_TRUE(views.GizmoLines(engine::Time::FrameCount()).empty());
}

TEST(HideFlagsTests, AnObjectCarriesItsHideFlags) {
    testing_support::BootedEngine engine;
    engine::GameObject& object = engine::GameObject::Create("Hidden");
    EXPECT_EQ(object.GetHideFlags(), engine::HideFlags::None);
    object.SetHideFlags(engine::HideFlags::HideAndDontSave);
    // 61 is the 52 of DontSave plus 9, so HideAndDontSave includes all the DontSave bits.
    EXPECT_EQ(static_cast<int>(object.GetHideFlags()), 61);
    EXPECT_EQ(static_cast<int>(engine::HideFlags::DontSave), 4 | 16 | 32);
}

}  // namespace
