#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // The template at that path, loaded once; null when missing (not logged: callers decide). A template
    // that refers to itself, directly or through other templates, is refused where the loop closes: that
    // reference is left empty and the chain is logged ("A -> B -> A").
    GameObject* LoadTemplate(std::string_view path);
    // True while the template at that path is being loaded (a reference to it now would be a loop).
    bool IsLoadingTemplate(std::string_view path) const;
    // A template built in code: `build` fills the detached root object named after the path's last part.
    void RegisterTemplate(std::string path, std::function<void(GameObject& root)> build);

private:
    std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view extension) const;

    std::filesystem::path _folder;
    World& _world;
    std::map<std::string, std::function<void(GameObject&)>, std::less<>> _builders;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> _templates;
    // The templates being loaded, outermost first.
    std::vector<std::string> _loadingTemplates;
    std::map<std::string, std::optional<nlohmann::json>, std::less<>> _data;
};

}  // namespace engine
