/*
 * Supplies the settings that the analytics tests boot an engine with, and reads back what the
 * service client wrote. Both work on the same folder: it becomes the persistent data path, and the
 * events file is looked up below it.
 */
#include "tests/online/analytics/AnalyticsTestSupport.h"

#include "online/analytics/service/AnalyticsServiceClient.h"

#include "engine/core/TypeBuilder.h"
#include "engine/files/FileSystem.h"

namespace analytics_testing {

engine::EngineSettings AnalyticsSettings(const std::filesystem::path& folder, bool withService,
                                         const std::string& liveUrl) {
    engine::EngineSettings settings;
    settings.persistentDataPath = folder;
    // A fixed UTC start time keeps the device clock's start the same in every run.
    settings.deviceUtcStart = engine::DateTime(2026, 12, 27, 9, 0, 0, engine::DateTimeKind::Utc);
    if (withService) {
        settings.values["analytics"]["service"]["environments"] = nlohmann::json::array(
            {{{"name", "development"}, {"collectUrl", ""}}, {{"name", "live"}, {"collectUrl", liveUrl}}});
    }
    return settings;
}

std::vector<nlohmann::json> ReadEventLines(const std::filesystem::path& folder) {
    std::vector<nlohmann::json> lines;
    const std::optional<std::string> text =
        engine::FileSystem::ReadAllText(folder / BraskEngine::Analytics::AnalyticsServiceClient::EVENTS_FILE);
    if (!text) return lines;
    size_t start = 0;
    // Text after the last newline is left out, so a half-written line never reaches the parser. A
    // complete line that is not JSON makes parse throw.
    for (size_t end = text->find('\n'); end != std::string::npos; end = text->find('\n', start)) {
        lines.push_back(nlohmann::json::parse(text->substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> EventNames(const std::vector<nlohmann::json>& lines) {
    std::vector<std::string> names;
    names.reserve(lines.size());
    for (const nlohmann::json& line : lines) names.push_back(line.at("name").get<std::string>());
    return names;
}

}  // namespace analytics_testing
