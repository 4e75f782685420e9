#pragma once

#include "diagnostics/debugmenu/BraskDebugMenu_TwoInfoColumns.h"
#include "diagnostics/device/DeviceAnalyser.h"

#include <memory>
#include <string>

// The debug page "SYSTEM INFO": the device's properties in two columns, fetched whenever the page is
// shown, with the sub-pages "QUALITY" (the engine's quality levels, one button each) and
// "DEVICE ANALYSER" (the device's scores, calculated once per run).
class BraskDebugMenu_SystemInfo final : public BraskDebugMenu_TwoInfoColumns {
public:
    static constexpr const char* QUALITY_MENU_NAME = "QUALITY";
    static constexpr const char* DEVICE_ANALYSER_MENU_NAME = "DEVICE ANALYSER";

    explicit BraskDebugMenu_SystemInfo(std::string menuName);

    // The two columns' texts.
    static std::string GetLeftColumnText();
    static std::string GetRightColumnText();
    // The "QUALITY" page's text.
    static std::string GetQualityText();
    // The "DEVICE ANALYSER" page's text; the first call makes and runs the analyser.
    std::string GetDeviceAnalyserText();

    const DeviceAnalyser* _pAnalyser() const { return analyser.get(); }

private:
    std::unique_ptr<DeviceAnalyser> analyser;
};
