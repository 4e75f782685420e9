/*
 * Fills a two-column page with device properties and attaches two sub-pages, one to change the
 * quality level and one to show device scores. A small family of Text overloads turns each
 * property into a string according to its type, so the column lists can treat them all alike. The
 * column and quality texts are static and query the engine on each call, whereas the scores live
 * in an analyser owned by the page, created on first use and then kept.
 */
#include "diagnostics/debugmenu/BraskDebugMenu_SystemInfo.h"

#include "diagnostics/debugmenu/DebugPageLines.h"

#include "framework/debugmenu/BraskDebugMenuButton.h"

#include "engine/core/EnumNames.h"
#include "engine/device/QualitySettings.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/text/InvariantText.h"

#include <utility>
#include <vector>

namespace {

using engine::SystemInfo;

// The bool overload is an exact match and so wins over the int one; without it a flag would
// convert to int and print as a number.
std::string Text(bool value) { return DebugPageLines::TruthText(value); }
std::string Text(int value) { return engine::text::FormatInt(value); }
std::string Text(const std::string& value) { return value; }
// Takes enums alone and prints the enumerator's name. A new property type that fits none of these
// overloads needs one of its own.
template <class E>
    requires std::is_enum_v<E> std::string Text(E value) { return std::string(engine::EnumName(value)); }

using DebugPageLines::Lines;

// The cast cuts off the fraction instead of rounding, so a score of 87.9 shows as 87.
std::string WholeScore(float score) { return engine::text::FormatInt(static_cast<int64_t>(score)); }

}  // namespace

std::string BraskDebugMenu_SystemInfo::GetLeftColumnText() {
    return Lines({
        {"DeviceModel: ", Text(SystemInfo::DeviceModel())},
        {"DeviceName: ", Text(SystemInfo::DeviceName())},
        {"DeviceType: ", Text(SystemInfo::DeviceType())},
        {"MaxTextureSize: ", Text(SystemInfo::MaxTextureSize())},
        {"NpotSupport: ", Text(SystemInfo::NpotSupport())},
        {"OperatingSystem: ", Text(SystemInfo::OperatingSystem())},
        {"ProcessorCount: ", Text(SystemInfo::ProcessorCount())},
        {"ProcessorType: ", Text(SystemInfo::ProcessorType())},
        {"SystemMemorySize: ", Text(SystemInfo::SystemMemorySize())},
        {"SupportedRenderTargetCount: ", Text(SystemInfo::SupportedRenderTargetCount())},
        {"Supports3DTextures: ", Text(SystemInfo::Supports3DTextures())},
        {"SupportsAccelerometer: ", Text(SystemInfo::SupportsAccelerometer())},
        {"SupportsComputeShaders: ", Text(SystemInfo::SupportsComputeShaders())},
        {"SupportsGyroscope: ", Text(SystemInfo::SupportsGyroscope())},
    });
}

std::string BraskDebugMenu_SystemInfo::GetRightColumnText() {
    return Lines({
        {"SupportsImageEffects: ", Text(SystemInfo::SupportsImageEffects())},
        {"SupportsLocationService: ", Text(SystemInfo::SupportsLocationService())},
        {"SupportsRenderTextures: ", Text(SystemInfo::SupportsRenderTextures())},
        {"SupportsRenderToCubemap: ", Text(SystemInfo::SupportsRenderToCubemap())},
        {"SupportsShadows: ", Text(SystemInfo::SupportsShadows())},
        {"SupportsSparseTextures: ", Text(SystemInfo::SupportsSparseTextures())},
        {"SupportsVibration: ", Text(SystemInfo::SupportsVibration())},
        {"GraphicsDeviceID: ", Text(SystemInfo::GraphicsDeviceID())},
        {"GraphicsDeviceName: ", Text(SystemInfo::GraphicsDeviceName())},
        {"GraphicsDeviceType: ", Text(SystemInfo::GraphicsDeviceType())},
        {"GraphicsDeviceVendor: ", Text(SystemInfo::GraphicsDeviceVendor())},
        {"GraphicsDeviceVendorID: ", Text(SystemInfo::GraphicsDeviceVendorID())},
        {"GraphicsDeviceVersion: ", Text(SystemInfo::GraphicsDeviceVersion())},
        {"GraphicsMemorySize: ", Text(SystemInfo::GraphicsMemorySize())},
        {"GraphicsMultiThreaded: ", Text(SystemInfo::GraphicsMultiThreaded())},
        {"GraphicsShaderLevel: ", Text(SystemInfo::GraphicsShaderLevel())},
    });
}

std::string BraskDebugMenu_SystemInfo::GetQualityText() {
    const std::vector<std::string> names = engine::QualitySettings::Names();
    const int level = engine::QualitySettings::GetQualityLevel();
    // The level is checked against both ends of the name list before it is used as an index; a
    // level outside it leaves the name blank instead of reading past the vector.
    const std::string name =
        level >= 0 && level < static_cast<int>(names.size()) ? names[static_cast<size_t>(level)] : std::string();
    return "Level:\t" + name;
}

std::string BraskDebugMenu_SystemInfo::GetDeviceAnalyserText() {
    // The scores are calculated straight after creation, before any of them is read below. Later
    // calls skip this block and show the same numbers, so a change in the device's state does not
    // alter them.
    if (!analyser) {
        analyser = std::make_unique<DeviceAnalyser>();
        analyser->CalculateScores();
    }
    return "OVERALL SCORE: " + WholeScore(analyser->_pOverallScore()) + NEW_LINE +
           "Processor Score: " + WholeScore(analyser->_pProcessorScore()) + NEW_LINE +
           "RAM Score: " + WholeScore(analyser->_pRAMScore()) + NEW_LINE +
           "Graphics RAM Score: " + WholeScore(analyser->_pGraphicsRAMScore());
}

BraskDebugMenu_SystemInfo::BraskDebugMenu_SystemInfo(std::string menuName)
    : BraskDebugMenu_TwoInfoColumns(std::move(menuName)) {
    // Both column functions are static, so they need no page object, unlike the analyser text
    // further down.
    AddInfoTextFunction(&GetLeftColumnText, &GetRightColumnText, false);

    auto quality = std::make_shared<BraskDebugMenu>(QUALITY_MENU_NAME, false);
    quality->AddInfoTextFunction(&GetQualityText, true);
    // The names are read once here, so the set of buttons is fixed at construction, while
    // GetQualityText asks for the names again on each call.
    const std::vector<std::string> names = engine::QualitySettings::Names();
    for (size_t level = 0; level < names.size(); ++level) {
        // The button is built with the sub-page as its menu, not this page. The index is captured
        // by value, so each button keeps its own level: the third name sets level 2.
        quality->AddButton(
            std::make_shared<BraskDebugMenuButton>(*quality, names[level], BraskDebugMenuButton::Action([level] {
                engine::QualitySettings::SetQualityLevel(static_cast<int>(level));
            })));
    }
    AddButton(std::make_shared<BraskDebugMenuButton>(*this, quality));

    auto deviceAnalyser = std::make_shared<BraskDebugMenu>(DEVICE_ANALYSER_MENU_NAME, false);
    // The lambda keeps a raw pointer to this page because the analyser is a member, so the
    // sub-page must not ask for its text after this page has been destroyed. Nothing is scored
    // until that first request, which keeps the construction of the menu free of that work.
    deviceAnalyser->AddInfoTextFunction(DTextFunction([this] { return GetDeviceAnalyserText(); }), true);
    AddButton(std::make_shared<BraskDebugMenuButton>(*this, deviceAnalyser));
}
