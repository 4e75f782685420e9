/*
 * Finds resource files below one folder and keeps parsed data and finished templates in caches
 * keyed by path. LoadTemplate first tries its cache, then a builder registered in code, then the
 * "object" entry of a data file fetched through LoadData. Reading such an entry can lead back into
 * LoadTemplate for other templates, so the paths in progress are kept on a stack that reveals
 * loops. Returned pointers refer to objects the caches own.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ObjectData.h"
#include "engine/files/FileSystem.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace engine {

Resources::Resources(std::filesystem::path resourcesFolder, World& world)
    : _folder(std::move(resourcesFolder)), _world(world) {}

// Defined here, where GameObject is a complete type, because destroying the template map deletes
// the objects it owns.
Resources::~Resources() = default;

Resources& Resources::Current() { return Engine::Current().GetResources(); }

std::optional<std::filesystem::path> Resources::Locate(std::string_view path, std::string_view extension) const {
    // A leading '/' is refused because joining an absolute path would replace the folder. The ".."
    // test matches anywhere in the path, so a name like "a..b" is refused as well.
    if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/') return std::nullopt;
    const std::filesystem::path exact = _folder / std::filesystem::path(path);
    std::filesystem::path withExtension = exact;
    // Appends and does not replace: "Levels.v2" becomes "Levels.v2.json". This form wins over the
    // exact name when both files exist.
    withExtension += extension;
    if (FileSystem::FileExists(withExtension)) return withExtension;
    if (FileSystem::FileExists(exact)) return exact;
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = Locate(path, ".txt");
    if (!file) return std::nullopt;
    return FileSystem::ReadAllText(*file);
}

const nlohmann::json* Resources::LoadData(std::string_view path) {
    const auto cached = _data.find(path);
    // An empty entry records an earlier failure, so a missing or malformed file is not tried
    // again, even if it appears later.
    if (cached != _data.end()) return cached->second ? &*cached->second : nullptr;
    std::optional<nlohmann::json> parsed;
    if (const auto file = Locate(path, ".json")) {
        if (const auto text = FileSystem::ReadAllText(*file)) {
            parsed = nlohmann::json::parse(*text, nullptr, false);
            if (parsed->is_discarded()) {
                Log::Error("[Resources] Malformed data file '" + file->string() + "'");
                parsed.reset();
            }
        }
    }
    const auto [entry, inserted] = _data.emplace(std::string(path), std::move(parsed));
    (void)inserted;
    // Map entries stay in place when others are added, so the pointer outlives later loads.
    return entry->second ? &*entry->second : nullptr;
}

void Resources::RegisterTemplate(std::string path, std::function<void(GameObject& root)> build) {
    // Drops the template already built, so the next load uses the new builder; pointers handed out
    // earlier for this path become invalid. It must come before path is moved from.
    _templates.erase(path);
    _builders[std::move(path)] = std::move(build);
}

bool Resources::IsLoadingTemplate(std::string_view path) const {
    return std::find(_loadingTemplates.begin(), _loadingTemplates.end(), path) != _loadingTemplates.end();
}

GameObject* Resources::LoadTemplate(std::string_view path) {
    const auto cached = _templates.find(path);
    if (cached != _templates.end()) return cached->second.get();
    if (const auto loop = std::find(_loadingTemplates.begin(), _loadingTemplates.end(), path);
        loop != _loadingTemplates.end()) {
        std::string chain;
        // The chain starts where the loop does: with X, A, B in progress, a request for A logs "A
        // -> B -> A".
        for (auto step = loop; step != _loadingTemplates.end(); ++step) chain += *step + " -> ";
        Log::Error("[Resources] Template '" + std::string(path) + "' refers to itself: " + chain + std::string(path));
        return nullptr;
    }
    _loadingTemplates.emplace_back(path);
    // Pops the path on every way out, including an exception from a builder; a path left behind
    // would make the next load look like a loop.
    struct Loading {
        std::vector<std::string>& stack;
        ~Loading() { stack.pop_back(); }
    } loading{_loadingTemplates};
    std::unique_ptr<GameObject> root;
    if (const auto builder = _builders.find(path); builder != _builders.end()) {
        const size_t slash = path.rfind('/');
        root =
            _world.CreateDetached(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), false);
        builder->second(*root);
    } else if (const nlohmann::json* data = LoadData(path); data != nullptr && data->contains("object")) {
        ObjectDataReader reader(_world, *this);
        auto roots = reader.Read(nlohmann::json::array({data->at("object")}), std::string(path));
        if (!roots.empty()) root = std::move(roots.front());
    }
    // The failure is not kept in _templates, so a builder registered later for this path is still
    // found.
    if (!root) return nullptr;
    GameObject* loaded = root.get();
    _templates.emplace(std::string(path), std::move(root));
    return loaded;
}

}  // namespace engine
