#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ObjectData.h"
#include "engine/files/FileSystem.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The shipped assets folder; the test runner passes the source folder in PROJECT_SOURCE_DIR.
fs::path AssetsFolder() {
    const char* sourceDir = std::getenv("PROJECT_SOURCE_DIR");
    if (sourceDir == nullptr) throw std::runtime_error("PROJECT_SOURCE_DIR is not set");
    return fs::path(sourceDir) / "assets";
}

// Resource paths as data files name them: "Data/GameData" for resources/Data/GameData.json.
std::string ResourcePath(const fs::path& file, const fs::path& resources) {
    fs::path relative = fs::relative(file, resources);
    relative.replace_extension();
    return relative.generic_string();
}

std::vector<fs::path> JsonFilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string Problems(const engine::LogCapture& log) {
    std::string text;
    for (const engine::LogMessage& message : log.Messages()) {
        if (message.type != engine::LogType::Log) text += "\n  " + message.message;
    }
    return text;
}

// The paths of the data assets that the fields of a loaded tree hold.
void CollectDataAssets(engine::GameObject& root, std::set<std::string>& paths) {
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& object) {
        for (const auto& component : object.GetAllComponents()) {
            component->GetType().ForEachField(*component, [&paths](const engine::FieldInfo& field, void* owner) {
                if (!field.TypeName().starts_with("asset<")) return;
                const nlohmann::json path = field.Write(owner);
                if (path.is_string()) paths.insert(path.get<std::string>());
            });
        }
        for (engine::GameObject* child : object.GetChildren()) visit(*child);
    };
    visit(root);
}

// Every shipped file is read as the game reads it, in an engine over the shipped assets that is never
// booted: scenes and templates are built (not run), with the data assets their fields name; the asset
// tables are read; any other data file is parsed. Nothing may log a warning or an error.
class ShippedAssetTests : public ::testing::Test {
protected:
    ShippedAssetTests() : _assets(AssetsFolder()) {}

    engine::Engine& MakeEngine() {
        engine::EngineSettings settings = engine::EngineSettings::Load(_assets);
        settings.persistentDataPath = _data.Path();
        settings.runStartupHooks = false;
        _engine = std::make_unique<engine::Engine>(settings);
        return *_engine;
    }
    fs::path Resources() const { return _assets / "resources"; }

    fs::path _assets;
    testing_support::TempFolder _data;
    engine::LogCapture _log;  // from before the engine reads its settings
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(ShippedAssetTests, EverySceneTemplateDataAssetAndAssetTableLoadsCleanly) {
    engine::Engine& engine = MakeEngine();
    std::set<std::string> referencedData;
    size_t loaded = 0;

    for (const fs::path& file : JsonFilesBelow(_assets / "scenes")) {
        SCOPED_TRACE(file.string());
        const auto text = engine::FileSystem::ReadAllText(file);
        ASSERT_TRUE(text.has_value());
        const nlohmann::json scene = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_TRUE(scene.is_object() && scene.contains("objects")) << "not a scene";
        engine::ObjectDataReader reader(engine::World::Current(), engine.GetResources());
        for (const auto& root : reader.Read(scene.at("objects"), file.filename().string())) {
            CollectDataAssets(*root, referencedData);
        }
        ++loaded;
    }

    std::vector<std::string> dataAssets;
    for (const fs::path& file : JsonFilesBelow(Resources())) {
        const std::string path = ResourcePath(file, Resources());
        SCOPED_TRACE(path);
        const nlohmann::json* data = engine.GetResources().LoadData(path);
        ASSERT_NE(data, nullptr) << "malformed";
        if (path.starts_with("Assets/")) continue;  // the asset tables, read below
        if (data->is_object() && data->contains("object")) {
            engine::GameObject* root = engine.GetResources().LoadTemplate(path);
            ASSERT_NE(root, nullptr) << "the template does not load";
            CollectDataAssets(*root, referencedData);
        } else if (path.starts_with("Data/")) {
            dataAssets.push_back(path);
        }
        ++loaded;
    }

    // Reading a table reads all of its entries; the name asked for does not matter.
    engine.GetUi().Sprites().Find("");
    engine.GetAudio().Clips().Find("");
    engine.GetAudio().Mixers().Find("");
    engine.GetAnimation().Clips().Find("");
    engine.GetAnimation().Controllers().Find("");
    const std::set<std::string> tables = {"Assets/Sprites", "Assets/AudioClips", "Assets/AudioMixers",
                                          "Assets/AnimationClips", "Assets/AnimatorControllers"};
    for (const fs::path& file : JsonFilesBelow(Resources() / "Assets")) {
        EXPECT_TRUE(tables.contains(ResourcePath(file, Resources()))) << file << " is no asset table the engine reads";
    }

    // A data asset's type is the type of the field that names it: one that no scene or template names is
    // never read as its type.
    for (const std::string& path : dataAssets) {
        EXPECT_TRUE(referencedData.contains(path)) << path << " is named by no field of a scene or template";
    }

    EXPECT_GT(loaded, 0u);
    EXPECT_EQ(_log.CountOfType(engine::LogType::Warning) + _log.CountOfType(engine::LogType::Error) +
                  _log.CountOfType(engine::LogType::Exception),
              0u)
        << Problems(_log);
}

// The check itself: a field the type lacks, a missing reference, a value of the wrong type and a number
// outside its field's type in a copy of the shipped assets are each reported.
TEST_F(ShippedAssetTests, TheCheckSeesUnknownFieldsMissingReferencesWrongTypesAndOutsideNumbers) {
    testing_support::TempFolder copy;
    fs::copy(_assets, copy.Path(), fs::copy_options::recursive);
    copy.Write("scenes/Faulty.json", R"({"objects": [
        {"name": "GameData", "components": [{"type": "GameData", "_noSuchField": 1, "_levelsPerZone": "many",
                                             "_initialCoins": -100, "_handScoreData": "Data/NoSuchData"}]},
        {"template": "NoSuchTemplate"}]})");
    _assets = copy.Path();
    engine::Engine& engine = MakeEngine();
    engine::ObjectDataReader reader(engine::World::Current(), engine.GetResources());
    const nlohmann::json scene =
        nlohmann::json::parse(*engine::FileSystem::ReadAllText(copy.Path() / "scenes/Faulty.json"));
    reader.Read(scene.at("objects"), "Faulty.json");
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[Data] GameData (GameData) has no field '_noSuchField'"), 1u)
        << Problems(_log);
    EXPECT_EQ(_log.CountContaining("[Data] Faulty.json: Bad value for GameData (GameData)._levelsPerZone"), 1u)
        << Problems(_log);
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[Data] Faulty.json: Bad value for GameData (GameData)._initialCoins: "
                         "-100 is out of range for a field of type ulong"),
              1u)
        << Problems(_log);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[DataAsset] No data file for the asset 'Data/NoSuchData'"), 1u)
        << Problems(_log);
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[Data] Faulty.json: template 'NoSuchTemplate' not found"), 1u)
        << Problems(_log);
}

}  // namespace
