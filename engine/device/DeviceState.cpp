/*
 * Holds the quality levels and picks the one in force at start. The constructor settles the list
 * of names first and the level second, because both the default level and the configured one are
 * checked against the final list.
 */
#include "engine/device/DeviceState.h"

#include "engine/core/Log.h"
#include "engine/runtime/EngineSettings.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr int DEFAULT_QUALITY_LEVEL = 2;

std::vector<std::string> DefaultQualityNames() { return {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}; }

}  // namespace

DeviceState::DeviceState(const EngineSettings& settings) : _qualityNames(DefaultQualityNames()) {
    if (const nlohmann::json* names = settings.Find("device.qualityLevels")) {
        std::vector<std::string> read;
        if (names->is_array()) {
            for (const nlohmann::json& name : *names) {
                if (name.is_string()) read.push_back(name.get<std::string>());
            }
        }
        // Entries that are not strings were skipped above, so a shorter result shows a bad entry:
        // ["Low", 3] reads 1 of 2 and the whole list is refused. An empty array is refused too,
        // which keeps at least one level.
        if (read.empty() || read.size() != names->size()) {
            Log::Warning("[DeviceState] device.qualityLevels is not a list of names; the default levels are used");
        } else {
            _qualityNames = std::move(read);
        }
    }
    // A list of two names has no index 2, so the level becomes 1, its last.
    _qualityLevel = DEFAULT_QUALITY_LEVEL < static_cast<int>(_qualityNames.size())
                        ? DEFAULT_QUALITY_LEVEL
                        : static_cast<int>(_qualityNames.size()) - 1;
    if (const nlohmann::json* level = settings.Find("device.qualityLevel")) {
        if (level->is_number_integer() && level->get<int64_t>() >= 0 &&
            level->get<int64_t>() < static_cast<int64_t>(_qualityNames.size())) {
            _qualityLevel = level->get<int>();
        } else {
            Log::Warning("[DeviceState] device.qualityLevel is not the index of a quality level; it is ignored");
        }
    }
}

void DeviceState::SetQualityLevel(int index) {
    if (index < 0 || index >= static_cast<int>(_qualityNames.size())) return;
    _qualityLevel = index;
}

}  // namespace engine
