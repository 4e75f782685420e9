/*
 * Checks how the analytics service's configuration is read from the settings and how one of its
 * environments is selected. The first test puts JSON texts under "analytics", "service" and asks
 * for either a configuration or none, with the logged reason where one is expected. The second
 * builds a configuration directly and moves its selection by index.
 */
#include "online/analytics/service/AnalyticsServiceConfiguration.h"

#include "engine/core/Log.h"
#include "engine/runtime/EngineSettings.h"

#include <gtest/gtest.h>

using BraskEngine::Analytics::AnalyticsServiceConfiguration;

TEST(AnalyticsServiceConfiguration, TheSettingsRecordIsReadOrRefusedWithAnError) {
    struct Case {
        const char* record;
        bool present;
        const char* refusal;  // the reason logged, or none
    };
    const Case cases[] = {
        {"null", false, nullptr},
        {R"({"environments": [{"name": "development", "collectUrl": ""},
                              {"name": "live", "collectUrl": "https://127.0.0.1/collect"}]})",
         true, nullptr},
        {R"({"environments": 3})", false, "it has no list \"environments\""},
        {R"([1, 2])", false, "it has no list \"environments\""},
        {R"({"environments": [{"name": "live"}]})", false,
         "an environment needs the texts \"name\" and \"collectUrl\""},
        {R"({"environments": [{"name": "live", "collectUrl": "file:///etc/passwd"}]})", false,
         "a collect address must be an http or https address"},
    };
    for (const Case& c : cases) {
        // The capture and the settings are new for each case. Two cases share the reason about the
        // missing list, so with one capture for the whole loop the second of them would count 2
        // lines and not 1.
        engine::LogCapture log;
        engine::EngineSettings settings;
        settings.values["analytics"]["service"] = nlohmann::json::parse(c.record);
        const std::optional<AnalyticsServiceConfiguration> read = AnalyticsServiceConfiguration::FromSettings(settings);
        EXPECT_EQ(read.has_value(), c.present) << c.record;
        if (c.refusal != nullptr) {
            EXPECT_EQ(log.Count(engine::LogType::Error,
                                std::string("[AnalyticsServiceConfiguration] The settings value \"analytics.service\" "
                                            "is refused: ") +
                                    c.refusal),
                      1u)
                << c.record;
        }
    }
}

TEST(AnalyticsServiceConfiguration, AnEnvironmentThatDoesNotExistIsNotSelected) {
    engine::LogCapture log;
    AnalyticsServiceConfiguration configuration({{"development", ""}, {"live", "http://127.0.0.1:9/collect"}});
    configuration.SelectEnvironment(1);
    EXPECT_EQ(configuration._pCollectUrl(), "http://127.0.0.1:9/collect");
    // With two environments the indexes are 0 and 1, so 2 is just past the end and -1 just before
    // the start. Both must leave the selection at 1.
    configuration.SelectEnvironment(2);
    configuration.SelectEnvironment(-1);
    EXPECT_EQ(configuration._pSelectedEnvironment(), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[AnalyticsServiceConfiguration] SelectEnvironment: No environment 2"),
              1u);
}
