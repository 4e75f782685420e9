#pragma once

#include "progress/collections/ControllerCollections.h"
#include "progress/dailybonus/ControllerDailyBonus.h"
#include "progress/permissions/ControllerPermissions.h"
#include "progress/services/CurrencyAnalytics.h"
#include "round/data/GameData.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include "online/config/RemoteConfigFacade.h"
#include "online/time/InternetTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Runs of the game's progress on one device folder: each run boots an engine with the start-up hooks over
// the project's assets, keeping its device store in the test's folder, so that what one run saved the next
// one finds. A run brings the design data and (unless asked not to) the levels of the built-in remote
// configuration, then the progress controllers; the wallet's analytics events are recorded.
class ProgressTests : public ::testing::Test {
protected:
    struct RunOptions {
        bool levels = true;
        bool controllers = true;
    };

    ProgressTests() {
        CurrencyAnalytics::Install(
            {.currencyEarned = [this](
                                   const std::string& type,
                                   int amount) { analytics.push_back("earn " + type + " " + std::to_string(amount)); },
             .currencySpent =
                 [this](const std::string& type, int amount, const std::string& area, const std::string& item) {
                     analytics.push_back("spend " + type + " " + std::to_string(amount) + " " + area + " " + item);
                 }});
    }
    ~ProgressTests() override {
        _engine.reset();
        CurrencyAnalytics::Install({});
    }

    engine::Engine& Start(RunOptions options) {
        _engine.reset();
        _engine.emplace(Settings(_folder));
        engine::Engine& engine = **_engine;
        engine::GameObject::Create("InternetTime").AddComponent<BraskEngine::InternetTime>();
        engine.Step();  // the application opens: every save group loads
        engine::Instantiate(*engine::Resources::Current().LoadTemplate("Config/RemoteConfigFacade"));
        engine::Instantiate(*engine::Resources::Current().LoadTemplate("Data/GameData"));
        if (options.levels) LoadLevels();
        if (options.controllers) MakeControllers();
        return engine;
    }
    engine::Engine& Start() { return Start(RunOptions{}); }

    // The remote configuration becomes ready and the design data builds its levels from it.
    void LoadLevels() {
        BraskEngine::BaaS::RemoteConfigFacade::_pInstance()->Init({});
        (*_engine)->Step();
    }

    static void MakeControllers() {
        engine::GameObject::Create("ControllerPermissions").AddComponent<ControllerPermissions>();
        engine::GameObject::Create("ControllerCollections").AddComponent<ControllerCollections>();
        engine::GameObject::Create("ControllerDailyBonus").AddComponent<ControllerDailyBonus>();
    }

    // The end of a run: the application quits, saving every group and the device store.
    void Quit() {
        if (_engine) (*_engine)->Quit();
        _engine.reset();
    }

    engine::Engine& Engine() { return **_engine; }

    static engine::EngineSettings Settings(const testing_support::TempFolder& folder) {
        const char* sourceDir = std::getenv("PROJECT_SOURCE_DIR");
        if (sourceDir == nullptr) throw std::runtime_error("PROJECT_SOURCE_DIR is not set");
        engine::EngineSettings settings;
        settings.assetsPath = std::filesystem::path(sourceDir) / "assets";
        settings.persistentDataPath = folder.Path();
        return settings;
    }

    std::vector<std::string> TakeAnalytics() { return std::exchange(analytics, {}); }

    testing_support::TempFolder _folder;
    std::optional<testing_support::BootedEngine> _engine;
    engine::LogCapture _log;
    std::vector<std::string> analytics;
};
