/*
 * Checks how loaded assets are gathered into snapshots, grouped, sorted, compared and printed. The
 * tests with the fixture create engine assets, hold them by shared pointers while a snapshot
 * counts them, and then look at the grouped records; the others fill in records or a whole
 * snapshot by hand and check the exact text. Saved snapshots are kept outside the fixture, which
 * therefore empties them around each test. The difference tests depend on order: save a slot,
 * change what is loaded, then ask for the difference.
 */
#include "diagnostics/assets/AssetLogger.h"
#include "diagnostics/assets/AssetLoggerKinds.h"
#include "diagnostics/assets/AssetLoggerSnapshot.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using AssetLogger::AssetInfo;
using AssetLogger::AssetInfo_AudioClip;
using AssetLogger::AssetInfo_Material;
using AssetLogger::AssetInfo_Mesh;
using AssetLogger::AssetInfo_Shader;
using AssetLogger::AssetInfo_Texture;
using AssetLogger::Snapshot;

// Returns the first record with the name, or null. Only names are compared, so where several
// groups share one the tests count them in a loop instead. The pointer belongs to the list and is
// good only while the snapshot lives.
template <class T>
const AssetInfo<T>* Find(const Snapshot::Infos<T>& infos, const std::string& name) {
    for (const auto& info : infos) {
        if (info->_name == name) return info.get();
    }
    return nullptr;
}

// Boots an engine for each test. The engine is a member, so it exists before SetUp and is
// destroyed after TearDown; the saved snapshots are therefore emptied while the engine still runs,
// and no test sees the slots of another.
class AssetLoggerTests : public testing::Test {
protected:
    void SetUp() override { AssetLogger::ClearSavedSnapshots(); }
    void TearDown() override { AssetLogger::ClearSavedSnapshots(); }

    testing_support::BootedEngine _engine;
};

// Two textures alike in name, size and format form one record: its count is 2, while its memory
// stays that of a single texture, 64 * 32 * 4 = 8192 bytes. The third differs in format alone.
TEST_F(AssetLoggerTests, IdenticalTexturesFormOneRecordWithTheMemoryOfOne) {
    const auto a = std::make_shared<engine::Texture>("Tests/Tile", 64, 32);
    const auto b = std::make_shared<engine::Texture>("Tests/Tile", 64, 32);
    const auto other = std::make_shared<engine::Texture>("Tests/Tile", 64, 32, engine::TextureFormat::RGB24);
    const std::shared_ptr<Snapshot> snapshot = AssetLogger::CreateSnapshot();
    int records = 0;
    for (const auto& info : snapshot->_textureInfos) {
        if (info->_name != "Tests/Tile") continue;
        ++records;
        const auto& texture = dynamic_cast<const AssetInfo_Texture&>(*info);
        if (texture._format == "RGBA32") {
            EXPECT_EQ(info->_count, 2);
            EXPECT_EQ(info->_memSize, 64 * 32 * 4);
        } else {
            EXPECT_EQ(texture._format, "RGB24");
            EXPECT_EQ(info->_count, 1);
        }
    }
    EXPECT_EQ(records, 2) << "another format is another group";
}

// Each kind has its own idea of sameness. clipB has another load type and still joins clipA,
// clipMono has one channel and stays apart, which makes two groups out of three clips; a material
// without the shader and one with it stay apart too.
TEST_F(AssetLoggerTests, TheKindsGroupByTheirOwnFields) {
    const auto clipA = std::make_shared<engine::AudioClip>("Tests/Clip", 2.0f, 2);
    const auto clipB =
        std::make_shared<engine::AudioClip>("Tests/Clip", 2.0f, 2, 44100, engine::AudioClipLoadType::Streaming);
    const auto clipMono = std::make_shared<engine::AudioClip>("Tests/Clip", 2.0f, 1);
    const auto shader = std::make_shared<engine::Shader>("Tests/Shader", 3);
    const auto materialA = std::make_shared<engine::Material>("Tests/Material");
    const auto materialB = std::make_shared<engine::Material>("Tests/Material");
    materialB->SetShader(shader);
    auto mesh = std::make_shared<engine::Mesh>("Tests/Mesh");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const std::shared_ptr<Snapshot> snapshot = AssetLogger::CreateSnapshot();

    int clipGroups = 0;
    for (const auto& info : snapshot->_audioInfos) clipGroups += info->_name == "Tests/Clip" ? 1 : 0;
    EXPECT_EQ(clipGroups, 2) << "the load type is not compared, the channels are";
    int materialGroups = 0;
    for (const auto& info : snapshot->_materialInfos) materialGroups += info->_name == "Tests/Material" ? 1 : 0;
    EXPECT_EQ(materialGroups, 2) << "another shader is another group";
    const auto* meshInfo = dynamic_cast<const AssetInfo_Mesh*>(Find(snapshot->_meshInfos, "Tests/Mesh"));
    ASSERT_NE(meshInfo, nullptr);
    EXPECT_EQ(meshInfo->_vertexCount, 3);
    EXPECT_EQ(meshInfo->_subMeshCount, 1);
    const auto* shaderInfo = Find(snapshot->_shaderInfos, "Tests/Shader");
    ASSERT_NE(shaderInfo, nullptr);
    EXPECT_EQ(shaderInfo->_memSize, shader->RuntimeMemorySize());
}

// Textures go by size, so 256 * 256 pixels come before 8 * 8; clips go by length, so 30 seconds
// come before 1. Everything is created before the snapshot, and the lists are then reduced to
// names so that positions can be compared.
TEST_F(AssetLoggerTests, RecordsSortByTotalSizeAndAudioByTotalLength) {
    const auto small = std::make_shared<engine::Texture>("Tests/Small", 8, 8);
    const auto big = std::make_shared<engine::Texture>("Tests/Big", 256, 256);
    const auto longClip = std::make_shared<engine::AudioClip>("Tests/Long", 30.0f, 1, 8000);  // little memory
    const auto shortClip = std::make_shared<engine::AudioClip>("Tests/Short", 1.0f, 2, 48000);
    const std::shared_ptr<Snapshot> snapshot = AssetLogger::CreateSnapshot();
    std::vector<std::string> textures;
    for (const auto& info : snapshot->_textureInfos) textures.push_back(info->_name);
    const auto big_at = std::find(textures.begin(), textures.end(), "Tests/Big");
    const auto small_at = std::find(textures.begin(), textures.end(), "Tests/Small");
    ASSERT_NE(big_at, textures.end());
    EXPECT_LT(big_at, small_at);
    std::vector<std::string> clips;
    for (const auto& info : snapshot->_audioInfos) clips.push_back(info->_name);
    EXPECT_LT(std::find(clips.begin(), clips.end(), "Tests/Long"),
              std::find(clips.begin(), clips.end(), "Tests/Short"));
    for (size_t i = 1; i < snapshot->_textureInfos.size(); ++i) {
        EXPECT_GE(snapshot->_textureInfos[i - 1]->SortKey(), snapshot->_textureInfos[i]->SortKey());
    }
}

// The comparison the records offer counts a tie as "after": it is no ordering, so sorting does not use it.
TEST(AssetInfoTests, TheComparisonPutsLargerGroupsFirstAndTiesAfter) {
    // a comes to 10 * 2 = 20 and b to 5 * 3 = 15, so a goes first although b has the higher count.
    AssetInfo_Shader a;
    a._memSize = 10;
    a._count = 2;
    AssetInfo_Shader b;
    b._memSize = 5;
    b._count = 3;
    EXPECT_EQ(a.CompareTo(b), -1);
    EXPECT_EQ(b.CompareTo(a), 1);
    EXPECT_EQ(a.CompareTo(a), 1);
    // Three records with the same memory and the same default count have equal keys, so only a
    // stable sort is sure to keep them as x, y, z.
    std::vector<std::unique_ptr<AssetInfo<engine::Shader>>> infos;
    for (const char* name : {"x", "y", "z"}) {
        auto info = std::make_unique<AssetInfo_Shader>();
        info->_name = name;
        info->_memSize = 1;
        infos.push_back(std::move(info));
    }
    AssetLogger::SortAssetInfos(infos);
    EXPECT_EQ(infos[0]->_name + infos[1]->_name + infos[2]->_name, "xyz") << "equal keys keep their order";
}

TEST(AssetInfoTests, AnEmptyNameShowsAsNoName) {
    AssetInfo_Shader info;
    EXPECT_EQ(info.NameString(), "name: [no name]");
    info._name = "Sprites";
    EXPECT_EQ(info.NameString(), "name: Sprites");
}

// A copy matches because every compared field is equal; a change of height alone is enough to part
// the two.
TEST(AssetInfoTests, MatchesNeedsTheSameKind) {
    AssetInfo_Texture texture;
    texture._name = "A";
    AssetInfo_Texture same = texture;
    EXPECT_TRUE(texture.Matches(same));
    same._height = 2;
    EXPECT_FALSE(texture.Matches(same));
}

// Slots run from 0 to MAX_SNAPSHOT_SLOTS - 1. Saving into slot 2 first leaves 0 and 1 empty, and
// reading an empty, negative or too high slot gives null instead of failing.
TEST_F(AssetLoggerTests, SnapshotsAreSavedInSlotsAndAMissingSlotIsNull) {
    EXPECT_EQ(AssetLogger::GetSavedSnapshot(0), nullptr);
    EXPECT_EQ(AssetLogger::GetDiffWithSavedSnapshot(2), nullptr) << "never saved";
    AssetLogger::SaveSnapshot(2);
    EXPECT_EQ(AssetLogger::GetSavedSnapshot(0), nullptr) << "the slots before it stay empty";
    EXPECT_NE(AssetLogger::GetSavedSnapshot(2), nullptr);
    EXPECT_EQ(AssetLogger::GetSavedSnapshot(3), nullptr);
    EXPECT_EQ(AssetLogger::GetSavedSnapshot(-1), nullptr);
    // Holding the old snapshot keeps its memory in use, so that the new one cannot get the same
    // address and pass for it.
    const std::shared_ptr<Snapshot> first = AssetLogger::GetSavedSnapshot(2);
    AssetLogger::SaveSnapshot(2);
    EXPECT_NE(AssetLogger::GetSavedSnapshot(2), first) << "replaced";
    AssetLogger::SaveSnapshot(-1);
    EXPECT_EQ(AssetLogger::GetSavedSnapshot(-1), nullptr);

    engine::LogCapture log;
    // The first slot past the end and the largest int, where slot + 1 would overflow. The capture
    // begins after the negative slot above, so the two warnings counted come from these two saves.
    for (const int slot : {AssetLogger::MAX_SNAPSHOT_SLOTS, std::numeric_limits<int>::max()}) {
        AssetLogger::SaveSnapshot(slot);
        EXPECT_EQ(AssetLogger::GetSavedSnapshot(slot), nullptr) << slot;
    }
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning), 2u);
    AssetLogger::SaveSnapshot(AssetLogger::MAX_SNAPSHOT_SLOTS - 1);
    EXPECT_NE(AssetLogger::GetSavedSnapshot(AssetLogger::MAX_SNAPSHOT_SLOTS - 1), nullptr) << "the last slot";
}

// Counts go from 1 to 0 for the unloaded texture, 1 to 2 for the doubled one and 0 to 1 for the
// loaded one, which gives -1, +1 and +1; the kept one stays at 1 and drops out.
TEST_F(AssetLoggerTests, ADifferenceListsTheGroupsWhoseCountChanged) {
    auto kept = std::make_shared<engine::Texture>("Tests/Kept", 4, 4);
    auto unloaded = std::make_shared<engine::Texture>("Tests/Unloaded", 4, 4);
    auto doubled = std::make_shared<engine::Texture>("Tests/Doubled", 4, 4);
    AssetLogger::SaveSnapshot(0);
    unloaded.reset();
    auto second = std::make_shared<engine::Texture>("Tests/Doubled", 4, 4);
    auto loaded = std::make_shared<engine::Texture>("Tests/Loaded", 4, 4);
    engine::GameObject::Create("Tests/NewObject");
    const std::shared_ptr<Snapshot> diff = AssetLogger::GetDiffWithSavedSnapshot(0);
    ASSERT_NE(diff, nullptr);
    EXPECT_EQ(Find(diff->_textureInfos, "Tests/Kept"), nullptr) << "unchanged groups are left out";
    ASSERT_NE(Find(diff->_textureInfos, "Tests/Unloaded"), nullptr);
    EXPECT_EQ(Find(diff->_textureInfos, "Tests/Unloaded")->_count, -1);
    EXPECT_EQ(Find(diff->_textureInfos, "Tests/Doubled")->_count, 1);
    EXPECT_EQ(Find(diff->_textureInfos, "Tests/Loaded")->_count, 1);
    EXPECT_EQ(diff->_pTotalSceneObjects(), 1);
    EXPECT_EQ(diff->_pTotalAssets(), 1 + 2 - 1 + 1) << "the object, its transform, two textures in, one out";

    // One texture is 4 * 4 * 4 = 64 bytes. The size on a line is that of one asset and carries no
    // sign; only the count is signed and coloured, white for a loss and red for a gain.
    const std::string report = diff->ToString(true);
    EXPECT_NE(report.find("<color=#FFFFFF>  -1 x</color>   64.0 B  Texture2D         4*4    format: RGBA32         "
                          "name: Tests/Unloaded\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("<color=#FF0000>  +1 x</color>   64.0 B  Texture2D         4*4    format: RGBA32         "
                          "name: Tests/Loaded\n"),
              std::string::npos);
}

TEST_F(AssetLoggerTests, ADifferenceWithNothingChangedShowsZeroesInGrey) {
    AssetLogger::SaveSnapshot(1);
    const std::shared_ptr<Snapshot> diff = AssetLogger::GetDiffWithSavedSnapshot(1);
    ASSERT_NE(diff, nullptr);
    EXPECT_TRUE(diff->_textureInfos.empty());
    EXPECT_TRUE(diff->_materialInfos.empty());
    const std::string report = diff->ToString(true);
    EXPECT_NE(report.find("Texture:     <color=#7F7F7F>    \u00B10</color> (<color=#7F7F7F>  \u00B10.0 B </color>)\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("GameObject:  <color=#7F7F7F>    \u00B10</color>\n"), std::string::npos);
    EXPECT_NE(report.find("All:         <color=#7F7F7F>    \u00B10</color>\n"), std::string::npos);
}

// Groups are compared by their counts: a shader of the same name that grew (more passes, more memory)
// but is still loaded once is no change.
TEST_F(AssetLoggerTests, AGroupWhoseCountStayedIsNoChangeWhateverItsMemory) {
    auto shader = std::make_shared<engine::Shader>("Tests/Grown", 1);
    AssetLogger::SaveSnapshot(0);
    // Taken as a number now, because the next line lets go of the old shader; its successor is
    // then the only one of the name, and the count is 1 again.
    const int64_t before = shader->RuntimeMemorySize();
    shader = std::make_shared<engine::Shader>("Tests/Grown", 3);
    ASSERT_NE(shader->RuntimeMemorySize(), before);
    const std::shared_ptr<Snapshot> diff = AssetLogger::GetDiffWithSavedSnapshot(0);
    ASSERT_NE(diff, nullptr);
    EXPECT_EQ(Find(diff->_shaderInfos, "Tests/Grown"), nullptr);
}

TEST_F(AssetLoggerTests, ANegativeSlotIsRefusedWithALogLine) {
    engine::LogCapture log;
    AssetLogger::SaveSnapshot(-3);
    EXPECT_EQ(log.CountContaining("[AssetLogger] SaveSnapshot: the slot -3 is negative"), 1U);
    EXPECT_EQ(AssetLogger::GetSavedSnapshot(0), nullptr) << "no slot was made for it";
}

// The report of a snapshot built by hand, line by line.
TEST(AssetReportTests, TheReportListsSummariesThenEachKindsRecords) {
    // The records go in as texture, clip, mesh, material, shader, but the report has its own fixed
    // order with the shader second. Counts left unset appear as 1.
    Snapshot snapshot;
    auto texture = std::make_unique<AssetInfo_Texture>();
    texture->_name = "Cards/Atlas";
    // 16384 bytes, shown as 16.0 KB on the record's line; the summary multiplies by the count of 2
    // and shows 32.0 KB.
    texture->_memSize = int64_t{64} * 64 * 4;
    texture->_count = 2;
    texture->_width = 64;
    texture->_height = 64;
    texture->_format = "RGBA32";
    snapshot._textureInfos.push_back(std::move(texture));
    auto clip = std::make_unique<AssetInfo_AudioClip>();
    clip->_name = "";
    clip->_memSize = 1536;
    clip->_length = 1.5f;
    clip->_channels = 2;
    snapshot._audioInfos.push_back(std::move(clip));
    auto mesh = std::make_unique<AssetInfo_Mesh>();
    mesh->_name = "Quad";
    mesh->_memSize = 100;
    mesh->_vertexCount = 4;
    mesh->_subMeshCount = 1;
    snapshot._meshInfos.push_back(std::move(mesh));
    auto material = std::make_unique<AssetInfo_Material>();
    material->_name = "UI";
    material->_memSize = 256;
    material->_passCount = 1;
    material->_shader = "UI/Default";
    snapshot._materialInfos.push_back(std::move(material));
    auto shader = std::make_unique<AssetInfo_Shader>();
    shader->_name = "UI/Default";
    shader->_memSize = 4096;
    snapshot._shaderInfos.push_back(std::move(shader));
    // Both totals are printed as given, not summed: the records above add up to only 6 assets.
    snapshot._pTotalSceneObjects(12);
    snapshot._pTotalAssets(345);

    const std::string dashes(28, '-');
    const std::string expected =
        "Texture:         2 (  32.0 KB)\n"
        "Shader:          1 (   4.0 KB)\n"
        "AudioClip:       1 (   1.5 KB)\n"
        "Mesh:            1 ( 100.0 B )\n"
        "Material:        1 ( 256.0 B )\n"
        "GameObject:     12\n"
        "All:           345\n"
        "\n" +
        dashes + " Texture " + dashes + "\n\n" +
        "  2 x   16.0 KB Texture2D        64*64   format: RGBA32         name: Cards/Atlas\n\n\n" + dashes +
        " Shader " + dashes + "\n\n" + "  1 x    4.0 KB name: UI/Default\n\n\n" + dashes + " AudioClip " + dashes +
        "\n\n" + "  1 x    1.5 KB length: 1.5    channels: 2 loadType: DecompressOnLoad   name: [no name]\n\n\n" +
        dashes + " Mesh " + dashes + "\n\n" + "  1 x  100.0 B  vertexCount: 4     subMeshCount: 1    name: Quad\n\n\n" +
        dashes + " Material " + dashes + "\n\n" + "  1 x  256.0 B  passCount: 1  " +
        "name: UI                                           shader: UI/Default\n\n\n";
    EXPECT_EQ(snapshot.ToString(), expected);
}

TEST(AssetReportTests, NumbersAsDifferencesCarryTheirSignAndColour) {
    EXPECT_EQ(AssetLogger::FormatNumberAsDiff(3), "<color=#FF0000>+3</color>");
    EXPECT_EQ(AssetLogger::FormatNumberAsDiff(-3), "<color=#FFFFFF>-3</color>");
    EXPECT_EQ(AssetLogger::FormatNumberAsDiff(0), "<color=#7F7F7F>\u00B10</color>");
    // 2048 / 1024 gives 2.0 KB. An empty first function leaves the plain digits, the second wraps
    // the finished text, and the last flag asks for the signed and coloured form.
    EXPECT_EQ(AssetLogger::GetNumberString(2048, [](int64_t n) { return AssetLogger::SizeText(n); }), "2.0 KB");
    EXPECT_EQ(AssetLogger::GetNumberString(5, {}, [](const std::string& s) { return "[" + s + "]"; }), "[5]");
    EXPECT_EQ(AssetLogger::GetNumberString(5, {}, {}, true), "<color=#FF0000>+5</color>");
    EXPECT_EQ(AssetLogger::CountPart(3, false), "  3 x");
    EXPECT_EQ(AssetLogger::CountPart(123456, false), "123456 x") << "never cut";
}

// The class decides which format is read: a cube map still uses the texture's own, a custom render
// texture the render format, and a sparse texture gives an empty text although both formats are
// set by then. A null texture gives an empty text too.
TEST(AssetReportTests, TextureFormatsFollowTheTextureClass) {
    testing_support::BootedEngine engine;
    EXPECT_EQ(AssetLogger::GetTextureFormat(nullptr), "");
    engine::Texture texture("Tests/Format", 2, 2, engine::TextureFormat::RGB24);
    EXPECT_EQ(AssetLogger::GetTextureFormat(&texture), "RGB24");
    texture.SetClass(engine::TextureClass::Cubemap);
    EXPECT_EQ(AssetLogger::GetTextureFormat(&texture), "RGB24");
    texture.SetClass(engine::TextureClass::CustomRenderTexture);
    texture.SetRenderFormat(engine::RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(AssetLogger::GetTextureFormat(&texture), "ARGBHalf");
    texture.SetClass(engine::TextureClass::SparseTexture);
    EXPECT_EQ(AssetLogger::GetTextureFormat(&texture), "");
}

}  // namespace
