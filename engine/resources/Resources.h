#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class World;

// Resources by path, from the "resources" folder of the packaged assets:
//   texts      "BuildInfo"      -> resources/BuildInfo.txt (or the exact file name)
//   data       "Data/Levels"    -> resources/Data/Levels.json, parsed
//   templates  "Screens/Pause"  -> resources/Screens/Pause.json holding { "object": <object entry> },
//              or a template registered in code
// Templates are detached object trees kept aside: copies of them are made with Instantiate.
class Resources {
public:
    Resources(std::filesystem::path resourcesFolder, World& world);
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    ~Resources();

    static Resources& Current();

    const std::filesystem::path& Folder() const { return _folder; }

    std::optional<std::string> LoadText(std::string_view path);
    // Parsed JSON of a data file, cached; null when missing or malformed (logged).
    const nlohmann::json* LoadData(std::string_view path);
    // The template at that path, loaded once; null when missing (not logged: callers decide).
    GameObject* LoadTemplate(std::string_view path);
    // A template built in code: `build` fills the detached root object named after the path's last part.
    void RegisterTemplate(std::string path, std::function<void(GameObject& root)> build);

private:
    std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view extension) const;

    std::filesystem::path _folder;
    World& _world;
    std::map<std::string, std::function<void(GameObject&)>, std::less<>> _builders;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> _templates;
    std::map<std::string, std::optional<nlohmann::json>, std::less<>> _data;
};

}  // namespace engine
