#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct EngineSettings;
}

namespace BraskEngine::Analytics {

// The analytics service library's configuration record: its environments (development, then live), each
// with the collect address that batches of events are posted to (empty: events stay on the device), and
// the one selected. It is the settings value "analytics.service":
//   {"environments": [{"name": "development", "collectUrl": ""}, {"name": "live", "collectUrl": ""}]}
class AnalyticsServiceConfiguration {
public:
    static constexpr std::string_view SETTINGS_PATH = "analytics.service";
    static constexpr std::string_view LOG_TAG = "[AnalyticsServiceConfiguration] ";

    struct Environment {
        std::string name;
        std::string collectUrl;
    };

    // None when the settings carry no record; a record that is not one is refused with an error.
    static std::optional<AnalyticsServiceConfiguration> FromSettings(const engine::EngineSettings& settings);

    explicit AnalyticsServiceConfiguration(std::vector<Environment> environments);

    const std::vector<Environment>& _pEnvironments() const { return _environments; }
    int _pSelectedEnvironment() const { return _selectedEnvironment; }
    // An index without an environment is logged and changes nothing.
    void SelectEnvironment(int index);
    // The selected environment's collect address, or empty.
    std::string _pCollectUrl() const;

private:
    std::vector<Environment> _environments;
    int _selectedEnvironment = 0;
};

}  // namespace BraskEngine::Analytics
