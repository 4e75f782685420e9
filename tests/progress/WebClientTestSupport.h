#pragma once

#include "progress/collections/ControllerCollections.h"
#include "progress/events/ControllerEvents.h"
#include "progress/leaderboards/ControllerLeaderboards.h"
#include "round/data/GameData.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/ServiceProgram.h"
#include "tests/support/TempFolder.h"

#include "online/encryption/BasicEncryption.h"
#include "online/time/InternetTime.h"

#include "framework/services/PlatformProfile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// The game's events and leaderboards clients against the game's real web service: the service program on
// a free loopback port with a seed and a query log in the test's folder, and the game booted on the
// project's assets with its address, a logged-in profile "p1" and the user name "Ann".
class WebClientTest : public ::testing::Test {
protected:
    static constexpr const char* PROFILE = "p1";

    ~WebClientTest() override {
        _engine.reset();
        BraskEngine::PlatformProfile::InstallSource({});
    }

    // Starts the service with the seed and flags; again, it keeps its database and its address.
    void StartService(const std::string& seed, std::vector<std::string> flags = {}) {
        _service.reset();
        if (_port > 0) flags.insert(flags.end(), {"--listen", "127.0.0.1:" + std::to_string(_port)});
        const std::filesystem::path seedFile = _folder.Write("seed.json", seed);
        std::vector<std::string> arguments{"--database",  (_folder / "service.db").string(),
                                           "--seed",      seedFile.string(),
                                           "--query-log", (_folder / "queries.txt").string()};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        _service.emplace(GAME_SERVICE_PROGRAM, SettingsFile(), arguments);
        ASSERT_GT(_service->Port(), 0);
        _port = _service->Port();
    }
    void StopService() { _service.reset(); }

    // Boots the game on the service's address (the last one started, also once it is stopped).
    void StartGame(const std::string& userName = "Ann", bool loggedIn = true) {
        engine::EngineSettings settings = engine::EngineSettings::Load(AssetsFolder());
        settings.persistentDataPath = _folder / "device";
        settings.Override("webApi.baseUrl=http://127.0.0.1:" + std::to_string(_port));
        _engine.emplace(std::move(settings));
        engine::GameObject::Create("InternetTime").AddComponent<BraskEngine::InternetTime>();
        (*_engine)->Step();
        engine::Instantiate(*engine::Resources::Current().LoadTemplate("Data/GameData"));
        engine::GameObject::Create("ControllerCollections").AddComponent<ControllerCollections>();
        (*_engine)->Step();
        ControllerCollections::_pUserName(userName);
        BraskEngine::PlatformProfile::InstallSource(
            {.isLoggedIn = [loggedIn] { return loggedIn; },
             .isKavenorEnabled = [] { return true; },
             .uniqueLeaderboardProfileName =
                 [] { return std::string(PROFILE) + "|" + ControllerCollections::_pUserName(); }});
        engine::GameObject::Create("ControllerEvents").AddComponent<ControllerEvents>();
        engine::GameObject::Create("ControllerLeaderboards").AddComponent<ControllerLeaderboards>();
    }

    engine::Engine& Engine() { return **_engine; }

    // Steps frames of `step` game seconds until `done` (a little real time passing for each, so that the
    // network moves); false when `realSeconds` passed first.
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 15, double step = 0.1) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Engine().Step(step);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Steps `seconds` of game time in frames of `step`.
    void StepGameSeconds(double seconds, double step = 0.5) {
        for (double passed = 0; passed < seconds; passed += step) Engine().Step(step);
    }

    // The plain queries the service received, in order.
    std::vector<std::string> Queries() const {
        std::vector<std::string> lines;
        std::ifstream in(_folder / "queries.txt");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // What the service stores, asked directly: the reply body of a plain query (empty without an answer).
    std::string Ask(const std::string& plain) const {
        httplib::Client client("127.0.0.1", _port);
        const std::string scrambled = BraskEngine::BasicEncryption::EncryptImmediateFast(plain, std::nullopt);
        const httplib::Result result = client.Get(("/api/actions.php?x=" + scrambled).c_str());
        return result && result->status == 200 ? result->body : std::string();
    }

    static std::filesystem::path AssetsFolder() {
        const char* sourceDir = std::getenv("PROJECT_SOURCE_DIR");
        if (sourceDir == nullptr) throw std::runtime_error("PROJECT_SOURCE_DIR is not set");
        return std::filesystem::path(sourceDir) / "assets";
    }

    // The service's settings: the project's own scrambler settings.
    std::filesystem::path SettingsFile() const { return AssetsFolder() / "settings.json"; }

    testing_support::TempFolder _folder;
    std::optional<testing_support::ServiceProgram> _service;
    std::optional<testing_support::BootedEngine> _engine;
    int _port = 0;
};
