/*
 * Boots an engine for a test from a temporary asset folder, so that localisation code gets its
 * table and the device language through the engine itself. The constructor does the work in a
 * fixed order: write the table, fill the settings, build the engine from them, then boot an empty
 * scene. Tests then reach the running engine through the pointer-like operators.
 */
#pragma once

#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace testing_support {

// An engine whose resources hold the given localisation table (none: no resource) and whose device
// reports the given language identifier.
class LocalisationEngine {
public:
    explicit LocalisationEngine(const std::optional<std::string>& table, const std::string& deviceLanguageId = "en-GB",
                                const std::string& deviceRegion = "GB",
                                const std::filesystem::path& persistentDataPath = {}) {
        // Written before the engine exists, so whatever reads the resource during boot can find
        // it.
        if (table) _assets.Write("resources/localisation.txt", *table);
        engine::EngineSettings settings;
        settings.assetsPath = _assets.Path();
        settings.persistentDataPath = persistentDataPath;
        settings.runStartupHooks = false;
        settings.values["device"]["locale"] = {{"languageId", deviceLanguageId},
                                               {"language", "English"},
                                               {"region", deviceRegion},
                                               {"currencyCode", "GBP"},
                                               {"currencySymbol", "£"}};
        _engine = std::make_unique<engine::Engine>(std::move(settings));
        // Boot asks for this scene by name, so its builder is registered first; the builder adds
        // nothing to the scene.
        _engine->GetScenes().RegisterBuilder("Test", [](engine::Scene&) {});
        _engine->Boot("Test");
    }

    engine::Engine& operator*() { return *_engine; }
    engine::Engine* operator->() { return _engine.get(); }

private:
    // Declared before the engine and so destroyed after it, because members go in reverse order
    // and the engine's assets path points into this folder.
    TempFolder _assets;
    std::unique_ptr<engine::Engine> _engine;
};

// A table of every kind of entry the lookups meet.
inline const char* const TEST_TABLE = R"({"localisation": {
    "Languages": {"list": "EN|FR|ES|ES_LA|PTBR|ZH|AR|TH"},
    "GREETING": {"EN": "Hello", "FR": "Bonjour", "AR": "arabic", "TH": "thai"},
    "ONLY_EN": {"EN": "Only English"},
    "NO_DEFAULT": {"FR": "Seulement"},
    "NOT_TEXT": {"EN": 5, "FR": "Cinq"},
    "MENU": {"PLAY": {"EN": "Play [A]", "FR": "Jouer [A]"}, "QUIT": {"EN": "Quit"}}
}})";

}  // namespace testing_support
