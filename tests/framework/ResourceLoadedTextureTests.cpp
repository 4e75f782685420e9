/*
 * Reads references from JSON through the field codec and checks what each then gives: its
 * validity, its texture and its text. An engine with a small texture table runs behind the tests,
 * because a path becomes a texture by being looked up there. A reference may hold a path, a given
 * texture, both or neither, and a given texture wins over the path.
 */
#include "framework/core/ResourceLoadedTexture.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

using BraskEngine::ResourceLoadedTexture;

namespace {

class NoReferences final : public engine::ReadContext {
public:
    // The JSON in these tests names textures by path and holds no object references, so null is
    // enough.
    engine::GameObject* ResolveObject(const nlohmann::json&) override { return nullptr; }
};

// References read the way a component's field reads them, over a texture table with one texture.
class ResourceLoadedTextureTests : public ::testing::Test {
protected:
    ResourceLoadedTextureTests() : _engine(Settings(_assets)) {}

    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        assets.Write("resources/Assets/Textures.json",
                     R"([{"name": "Textures/Noise", "size": [8, 8]}, {"name": "Textures/Given", "size": [2, 2]}])");
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        settings.runStartupHooks = false;
        return settings;
    }

    static ResourceLoadedTexture Read(const char* json) {
        ResourceLoadedTexture reference;
        NoReferences context;
        engine::FieldCodec<ResourceLoadedTexture>::Read(reference, nlohmann::json::parse(json), context);
        return reference;
    }

    // Must stay declared before _engine: members are built in declaration order, and Settings
    // writes the texture table into this folder before the engine is built from it.
    testing_support::TempFolder _assets;
    engine::Engine _engine;
};

}  // namespace

TEST_F(ResourceLoadedTextureTests, WithoutPathOrTextureItIsInvalidAndGivesNothing) {
    const ResourceLoadedTexture empty = Read("{}");
    EXPECT_FALSE(empty._pIsValid());
    EXPECT_EQ(empty._pTexture(), nullptr);
    EXPECT_EQ(empty.ToString(), "");
}

TEST_F(ResourceLoadedTextureTests, APathAloneIsValidWhetherOrNotATextureLiesThere) {
    const ResourceLoadedTexture nowhere = Read(R"({"_resourcePath": "Textures/Nowhere"})");
    EXPECT_TRUE(nowhere._pIsValid());
    EXPECT_EQ(nowhere._pTexture(), nullptr);
    EXPECT_EQ(nowhere.ToString(), "Textures/Nowhere");
    const ResourceLoadedTexture noise = Read(R"({"_resourcePath": "Textures/Noise"})");
    ASSERT_NE(noise._pTexture(), nullptr);
    EXPECT_EQ(noise._pTexture(), engine::Texture::Find("Textures/Noise"));
    // Looked up at every read: a texture added under the path later is found.
    const auto late = std::make_shared<engine::Texture>("Textures/Nowhere", 1, 1);
    _engine.GetRender().Textures().Add(late);
    EXPECT_EQ(nowhere._pTexture(), late);
}

TEST_F(ResourceLoadedTextureTests, AGivenTextureComesFirst) {
    // The path and the given texture name different table entries, so the result shows which one
    // was used. The text is then the texture's name with its type, not the path.
    const ResourceLoadedTexture both =
        Read(R"({"_resourcePath": "Textures/Noise", "_preLoadedTexture": "Textures/Given"})");
    EXPECT_TRUE(both._pIsValid());
    EXPECT_EQ(both._pTexture(), engine::Texture::Find("Textures/Given"));
    EXPECT_EQ(both.ToString(), "Textures/Given (Texture)");
}
