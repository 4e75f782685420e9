/*
 * Reads the list of analytics environments from the engine settings and answers which collect
 * address is in use. FromSettings checks the whole record before building an object, so a
 * configuration never holds a half-read list. The index given to SelectEnvironment is a position
 * in that list, and _pCollectUrl looks it up at each call.
 */
#include "online/analytics/service/AnalyticsServiceConfiguration.h"

#include "engine/core/Log.h"
#include "engine/runtime/EngineSettings.h"

#include <utility>

namespace BraskEngine::Analytics {

namespace {

void Refuse(std::string_view why) {
    engine::Log::Error(std::string(AnalyticsServiceConfiguration::LOG_TAG) + "The settings value \"" +
                       std::string(AnalyticsServiceConfiguration::SETTINGS_PATH) +
                       "\" is refused: " + std::string(why));
}

// The prefix is compared letter for letter, so a scheme in capitals is refused.
bool IsWebAddress(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

std::optional<AnalyticsServiceConfiguration> AnalyticsServiceConfiguration::FromSettings(
    const engine::EngineSettings& settings) {
    const nlohmann::json* record = settings.Find(SETTINGS_PATH);
    // An absent or null record means that analytics is not configured, which is no error and is
    // not logged.
    if (record == nullptr || record->is_null()) return std::nullopt;
    // The end iterator stands for both a record that is no object and a missing key, so one test
    // below covers the two.
    const auto environments = record->is_object() ? record->find("environments") : record->end();
    if (environments == record->end() || !environments->is_array()) {
        Refuse("it has no list \"environments\"");
        return std::nullopt;
    }
    std::vector<Environment> read;
    for (const nlohmann::json& entry : *environments) {
        const auto name = entry.is_object() ? entry.find("name") : entry.end();
        const auto url = entry.is_object() ? entry.find("collectUrl") : entry.end();
        if (name == entry.end() || !name->is_string() || url == entry.end() || !url->is_string()) {
            Refuse("an environment needs the texts \"name\" and \"collectUrl\"");
            // One bad entry refuses the whole record; skipping it would shift the index of every
            // environment after it.
            return std::nullopt;
        }
        const std::string& collectUrl = url->get_ref<const std::string&>();
        // An empty address is valid: events for that environment are recorded but not posted.
        if (!collectUrl.empty() && !IsWebAddress(collectUrl)) {
            Refuse("a collect address must be an http or https address");
            return std::nullopt;
        }
        read.push_back({name->get<std::string>(), collectUrl});
    }
    return AnalyticsServiceConfiguration(std::move(read));
}

AnalyticsServiceConfiguration::AnalyticsServiceConfiguration(std::vector<Environment> environments)
    : _environments(std::move(environments)) {}

void AnalyticsServiceConfiguration::SelectEnvironment(int index) {
    // With two environments 0 and 1 are accepted; -1 and 2 are logged and the earlier choice
    // stays.
    if (index < 0 || static_cast<size_t>(index) >= _environments.size()) {
        engine::Log::Error(std::string(LOG_TAG) + "SelectEnvironment: No environment " + std::to_string(index));
        return;
    }
    _selectedEnvironment = index;
}

std::string AnalyticsServiceConfiguration::_pCollectUrl() const {
    // The range is checked again because the constructor accepts an empty list, for which no index
    // is valid.
    if (_selectedEnvironment < 0 || static_cast<size_t>(_selectedEnvironment) >= _environments.size()) return {};
    return _environments[static_cast<size_t>(_selectedEnvironment)].collectUrl;
}

}  // namespace BraskEngine::Analytics
