#pragma once

#include <string>
#include <vector>

namespace engine {

// The running engine's graphics quality levels: their names in order and the current one. The
// emulated phone's list is the settings value "device.qualityLevels" (a list of names) and its level
// at start "device.qualityLevel" (an index into it); without them the levels are "Very Low", "Low",
// "Medium", "High", "Very High" and "Ultra", and the level is "Medium". Without a running engine there
// are no levels and the current level is -1.
//   QualitySettings::SetQualityLevel(0);     QualitySettings::Names()[QualitySettings::GetQualityLevel()]
class QualitySettings {
public:
    QualitySettings() = delete;

    static std::vector<std::string> Names();
    static int GetQualityLevel();
    // An index outside the list is ignored.
    static void SetQualityLevel(int index);
};

}  // namespace engine
