/*
 * Checks how textures come out of a JSON table and how they keep their pixels. The fixture writes
 * a table of three usable and four refused entries into a temporary folder and starts an engine
 * over it, so each test begins with a fresh folder, log and engine. Texture::Find looks the
 * entries up by name, while the tests of pixel storage and of textures added in code construct
 * Texture objects directly. Expected colors are written in steps of 1/255, the precision in which
 * channels are read back.
 */
#include "engine/render/Texture.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Color;
using engine::Texture;
using engine::TextureFormat;

namespace {

// Textures of the table in a temporary resources folder.
class TextureTests : public ::testing::Test {
protected:
    TextureTests() : _engine(Settings(_assets)) {}

    // Static because it runs in the constructor's initializer list, while _engine does not exist
    // yet. Writing the table here puts it on disk before the engine is built from the returned
    // settings.
    static engine::EngineSettings Settings(const testing_support::TempFolder& assets) {
        // Log messages number these entries from 0: Huge is entry 3, Empty is 4 and Odd is 6.
        assets.Write("resources/Assets/Textures.json", R"([
            {"name": "Textures/Grey", "size": [4, 2], "format": "RGB24", "color": [0.5, 0.5, 0.5, 0.2]},
            {"name": "Textures/Clear", "size": [1, 1]},
            {"name": "Textures/Checker", "size": [2, 1], "pixels": [[1, 0, 0, 1], [0, 0, 1, 0.5]]},
            {"name": "Textures/Huge", "size": [4097, 1]},
            {"name": "Textures/Empty", "size": [0, 8]},
            {"name": "Textures/Short", "size": [2, 2], "pixels": [[1, 1, 1, 1]]},
            {"name": "Textures/Odd", "size": [1, 1], "format": "DXT5"}])");
        engine::EngineSettings settings;
        settings.assetsPath = assets.Path();
        settings.runStartupHooks = false;
        return settings;
    }

    // The order of these members matters. They are built top down, so the folder is there when
    // Settings writes into it, and _log already listens while the engine starts. Destruction runs
    // the other way, engine first.
    testing_support::TempFolder _assets;
    engine::LogCapture _log;
    engine::Engine _engine;
};

}  // namespace

TEST_F(TextureTests, TableEntriesGiveSizeFormatAndPixels) {
    const auto grey = Texture::Find("Textures/Grey");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->Width(), 4);
    EXPECT_EQ(grey->Height(), 2);
    EXPECT_EQ(grey->Format(), TextureFormat::RGB24);
    // 0.5 * 255 = 127.5 is kept as 128. The table's alpha of 0.2 has no place in RGB24 and reads
    // as 1.
    const Color opaqueGrey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    EXPECT_EQ(grey->GetPixel(3, 1), opaqueGrey);  // no alpha kept
    EXPECT_TRUE(grey->IsApplied());
    EXPECT_EQ(grey->ToString(), "Textures/Grey (Texture)");
    // An entry with neither color nor pixels is clear, and one without a format is RGBA32.
    EXPECT_EQ(Texture::Find("Textures/Clear")->GetPixel(0, 0), Color::CLEAR);
    EXPECT_EQ(Texture::Find("Textures/Clear")->Format(), TextureFormat::RGBA32);
    const auto checker = Texture::Find("Textures/Checker");
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->GetPixels(), (std::vector<Color>{Color::RED, Color{0, 0, 1, 128 / 255.0f}}));
}

TEST_F(TextureTests, EntriesOfRefusedSizesOrFormatsAreLoggedAndLeftOut) {
    EXPECT_EQ(Texture::Find("Textures/Grey")->Name(), "Textures/Grey");  // loads the table
    for (const char* name : {"Textures/Huge", "Textures/Empty", "Textures/Short", "Textures/Odd"}) {
        EXPECT_EQ(Texture::Find(name), nullptr) << name;
    }
    EXPECT_EQ(_log.CountContaining("[Assets] 'Assets/Textures' entry 3: [Texture:Textures/Huge] a side of 4097 pixels"),
              1u);
    EXPECT_EQ(_log.CountContaining("[Assets] 'Assets/Textures' entry 4: [Texture:Textures/Empty] a side of 0 pixels"),
              1u);
    // This message comes without the entry prefix of the others: 1 pixel is given where 2 * 2 = 4
    // are needed.
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[Texture:Textures/Short] 1 pixels for 2 x 2"), 1u);
    EXPECT_EQ(_log.CountContaining("[Assets] 'Assets/Textures' entry 6: unknown texture format \"DXT5\""), 1u);
}

TEST_F(TextureTests, PixelsAreKeptInTheFormatAndAppliedOnRequest) {
    struct Case {
        TextureFormat format;
        Color read;
    };
    const Color set{1, 0.5f, 0, 0.25f};
    // What each format gives back for `set`: 0.5 becomes 128/255, and 0.25 * 255 = 63.75 becomes
    // 64/255. RGB24 reads its alpha as 1, and ALPHA8 keeps the alpha alone and reads the color as
    // white.
    const Case cases[] = {
        {TextureFormat::RGBA32, Color{1, 128 / 255.0f, 0, 64 / 255.0f}},
        {TextureFormat::RGB24, Color{1, 128 / 255.0f, 0, 1}},
        {TextureFormat::ALPHA8, Color{1, 1, 1, 64 / 255.0f}},
    };
    for (const Case& c : cases) {
        Texture texture("Made", 3, 2, c.format);
        EXPECT_FALSE(texture.IsApplied());
        // Applied first, so that the false after SetPixel proves that a write clears the flag, not
        // that it was never set.
        texture.Apply();
        texture.SetPixel(2, 1, set);
        EXPECT_FALSE(texture.IsApplied());
        EXPECT_EQ(texture.GetPixel(2, 1), c.read) << engine::EnumName(c.format);
        texture.Apply();
        EXPECT_TRUE(texture.IsApplied());
    }
    Texture texture("Made", 2, 2);
    // In a 2 x 2 texture x and y run from 0 to 1. Coordinates outside throw, whereas a pixel list
    // of the wrong length is answered with false.
    EXPECT_THROW(texture.GetPixel(2, 0), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(texture.SetPixel(0, -1, Color::WHITE), engine::ArgumentOutOfRangeError);
    EXPECT_FALSE(texture.SetPixels({Color::WHITE}));
    EXPECT_TRUE(texture.SetPixels(std::vector<Color>(4, Color::BLUE)));
    EXPECT_EQ(texture.GetPixel(1, 1), Color::BLUE);
    EXPECT_THROW(Texture("Wide", Texture::MAX_SIZE + 1, 1), engine::ArgumentOutOfRangeError);
    EXPECT_NO_THROW(Texture("Largest", Texture::MAX_SIZE, 1));
}

TEST_F(TextureTests, TexturesAddedInCodeAreFoundByName) {
    auto made = std::make_shared<Texture>("Textures/Generated", 1, 1);
    _engine.GetRender().Textures().Add(made);
    // Find answers the added object itself, and null for a name that was never added.
    EXPECT_EQ(Texture::Find("Textures/Generated"), made);
    EXPECT_EQ(Texture::Find("Textures/Nowhere"), nullptr);
}
