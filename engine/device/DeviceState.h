#pragma once

#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {

struct EngineSettings;

// What one engine keeps of the emulated phone's own state: its quality levels and the current one, and
// its gyroscope (switched on or not, and the gravity it measures, in the device's frame: x to the right,
// y up the screen, z out of the screen towards the viewer). Read through QualitySettings and Input.
class DeviceState {
public:
    explicit DeviceState(const EngineSettings& settings);
    DeviceState(const DeviceState&) = delete;
    DeviceState& operator=(const DeviceState&) = delete;

    const std::vector<std::string>& QualityNames() const { return _qualityNames; }
    int QualityLevel() const { return _qualityLevel; }
    // An index outside the list is ignored.
    void SetQualityLevel(int index);

    bool GyroEnabled() const { return _gyroEnabled; }
    void SetGyroEnabled(bool enabled) { _gyroEnabled = enabled; }
    const Vector3& Gravity() const { return _gravity; }
    // Tests and back ends set what the sensor measures; a phone lying flat measures (0, 0, -1).
    void SetGravity(const Vector3& gravity) { _gravity = gravity; }

private:
    std::vector<std::string> _qualityNames;
    int _qualityLevel = -1;
    bool _gyroEnabled = false;
    Vector3 _gravity{0.0f, 0.0f, -1.0f};
};

}  // namespace engine
