/*
 * Builds an engine's settings in layers, each later one winning. Load first settles the assets
 * folder, because that locates the settings file, then merges the file, the environment and the
 * flags into one JSON tree, `values`. Only then does it copy the folders, scenes and timing out of
 * the tree's "engine" object, so an override such as engine.fixedDeltaTime=0.01 reaches the typed
 * field too. Find and Override walk the same tree by dotted path, one reading and one creating
 * nodes.
 */
#include "engine/runtime/EngineSettings.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

#include <cstdlib>
#include <unistd.h>

namespace engine {

namespace {

// Keeps empty parts: "web.baseUrl" gives "web" and "baseUrl", "a." gives "a" and "", and an empty
// path gives one empty part, so the result always has at least one element.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        parts.emplace_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

// A value of another kind than text counts as absent.
std::filesystem::path FolderSetting(const nlohmann::json& values, const char* key, std::filesystem::path fallback) {
    const auto found = values.find(key);
    if (found != values.end() && found->is_string()) return std::filesystem::path(found->get<std::string>());
    return fallback;
}

}  // namespace

// The result points into `values`, so it must not be used after that node is replaced. A JSON null
// that is present gives a non-null pointer; array elements cannot be reached.
const nlohmann::json* EngineSettings::Find(std::string_view path) const {
    const nlohmann::json* node = &values;
    for (const std::string& part : SplitPath(path)) {
        if (!node->is_object()) return nullptr;
        const auto found = node->find(part);
        if (found == node->end()) return nullptr;
        node = &*found;
    }
    return node;
}

// Numbers and booleans are not converted to text: they give the fallback.
std::string EngineSettings::GetString(std::string_view path, std::string_view fallback) const {
    const nlohmann::json* value = Find(path);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

void EngineSettings::Override(std::string_view assignment) {
    // The first "=" splits, so the value may itself contain more of them.
    const size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        Log::Warning("[EngineSettings] Ignoring override without a \"path=value\" form");
        return;
    }
    const std::string_view text = assignment.substr(equals + 1);
    // Parsing without exceptions marks bad JSON as discarded, which leaves plain words as text.
    // "5" becomes a number, so GetString would not return it; "\"5\"" stays text.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) value = std::string(text);
    nlohmann::json* node = &values;
    for (const std::string& part : SplitPath(assignment.substr(0, equals))) {
        // A scalar in the way gives way to an object: with "a" at 5, "a.b=1" leaves {"a":{"b":1}}.
        if (!node->is_object()) *node = nlohmann::json::object();
        node = &(*node)[part];
    }
    *node = std::move(value);
}

EngineSettings EngineSettings::Load(std::filesystem::path assetsPath, const std::vector<std::string>& arguments) {
    std::vector<std::string> overrides;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        constexpr std::string_view prefix = "GAME_SETTING_";
        if (variable.substr(0, prefix.size()) != prefix) continue;
        std::string assignment(variable.substr(prefix.size()));
        // Only the name part is rewritten: "web__baseUrl=x__y" becomes "web.baseUrl=x__y". The "="
        // is searched again each time because every replacement shortens the text by one.
        for (size_t at = assignment.find("__"); at != std::string::npos && at < assignment.find('=');
             at = assignment.find("__", at + 1)) {
            assignment.replace(at, 2, ".");
        }
        overrides.push_back(std::move(assignment));
    }
    if (const char* env = std::getenv("GAME_ASSETS_PATH")) assetsPath = env;
    // The bound i + 1 ignores a flag that comes last without its value; of repeated flags the last
    // wins.
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--assets") assetsPath = arguments[i + 1];
    }

    EngineSettings settings;
    settings.assetsPath = std::filesystem::absolute(assetsPath);
    const std::filesystem::path file = settings.assetsPath / "settings.json";
    if (const auto text = FileSystem::ReadAllText(file)) {
        nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_object()) {
            settings.values = std::move(parsed);
        } else {
            Log::Error("[EngineSettings] Settings file '" + file.string() + "' is malformed; using defaults");
        }
    } else {
        Log::Warning("[EngineSettings] No settings file at '" + file.string() + "'; using defaults");
    }
    // These wait until the file is loaded, since loading replaces the whole tree.
    for (const std::string& assignment : overrides) settings.Override(assignment);
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--set") settings.Override(arguments[i + 1]);
    }

    // The conditional yields a copy, kept alive by the reference; later changes to `values` would
    // not show in it.
    const nlohmann::json& engine =
        settings.values.contains("engine") ? settings.values["engine"] : nlohmann::json::object();
    settings.persistentDataPath = FolderSetting(engine, "persistentDataPath", "persistent");
    settings.temporaryCachePath = FolderSetting(engine, "temporaryCachePath", "cache");
    if (const char* env = std::getenv("GAME_PERSISTENT_DATA_PATH")) settings.persistentDataPath = env;
    if (const char* env = std::getenv("GAME_TEMPORARY_CACHE_PATH")) settings.temporaryCachePath = env;
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--data") settings.persistentDataPath = arguments[i + 1];
    }
    // Made absolute last, so that a relative folder from any of the sources is resolved alike.
    settings.persistentDataPath = std::filesystem::absolute(settings.persistentDataPath);
    settings.temporaryCachePath = std::filesystem::absolute(settings.temporaryCachePath);
    // Unlike the folders, a scene list of the wrong kind throws out of Load.
    if (engine.contains("scenes")) settings.buildScenes = engine.at("scenes").get<std::vector<std::string>>();
    settings.asyncLoadFrames = engine.value("asyncLoadFrames", settings.asyncLoadFrames);
    settings.fixedDeltaTime = engine.value("fixedDeltaTime", settings.fixedDeltaTime);
    return settings;
}

}  // namespace engine
