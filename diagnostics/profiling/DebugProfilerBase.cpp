/*
 * Ties a DebugProfiler to the life of a scene object. OnCreate builds it, OnStart opens the first
 * root, and each repaint closes, draws and reopens the tree, so a measured frame runs from one
 * repaint to the next. The section calls pass through IsForwarding and do nothing while the object
 * is inactive.
 */
#include "diagnostics/profiling/DebugProfilerBase.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/gui/Gui.h"
#include "engine/ui/Screen.h"

namespace BraskEngine {

void DebugProfilerBase::Describe(engine::TypeBuilder<DebugProfilerBase>& type) {
    ENGINE_FIELD(type, _maxSections);
    ENGINE_FIELD(type, _outputRectNorm);
}

ENGINE_REGISTER_TYPE(DebugProfilerBase)

void DebugProfilerBase::OnCreate() {
    if (_maxSections < 1 || _maxSections > MAX_SECTIONS_LIMIT) {
        engine::Log::Warning(std::string(LOG_TAG) + "_maxSections of " + std::to_string(_maxSections) +
                             " is outside 1 .. " + std::to_string(MAX_SECTIONS_LIMIT) + "; " +
                             std::to_string(MAX_SECTIONS_DEFAULT) + " is used");
        // A bad value is replaced, not clamped: both 0 and 70000 become 128. It is written back,
        // so the field shows the size in use.
        _maxSections = MAX_SECTIONS_DEFAULT;
    }
    _profiler = std::make_unique<DebugProfiler>(_maxSections);
}

void DebugProfilerBase::OnStart() {
    if (_profiler) _profiler->Reset();
}

void DebugProfilerBase::OnGui() {
    // OnGui also runs for other GUI events; acting on those would close and clear the tree before
    // it is drawn.
    if (engine::Gui::CurrentEventType() != engine::GuiEventType::Repaint || !_profiler) return;
    // Must come before drawing, so that the root has its duration. If a section is still open this
    // only logs, and the Reset below drops the unfinished tree.
    _profiler->FinalizeFrame();
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    // Computed at each repaint, so the box follows a resized screen: a span of 0.5 to 1 on a width
    // of 1920 covers 960 to 1920.
    _outputRectScreen = engine::Rect::MinMaxRect(_outputRectNorm.XMin() * width, _outputRectNorm.YMin() * height,
                                                 _outputRectNorm.XMax() * width, _outputRectNorm.YMax() * height);
    _profiler->RenderGui(_outputRectScreen);
    _profiler->Reset();
}

bool DebugProfilerBase::_pIsEnabled() const { return GetGameObject().IsActiveSelf(); }

void DebugProfilerBase::_pIsEnabled(bool enabled) { GetGameObject().SetActive(enabled); }

bool DebugProfilerBase::_pIsShowAccumulated() const { return _profiler && _profiler->IsShowAccumulated(); }

void DebugProfilerBase::_pIsShowAccumulated(bool showAccumulated) {
    if (_profiler) _profiler->IsShowAccumulated(showAccumulated);
}

void DebugProfilerBase::BeginSection(std::string_view label, std::string_view firstSplitLabel) {
    if (IsForwarding()) _profiler->BeginSection(label, firstSplitLabel);
}

void DebugProfilerBase::EndSection(bool isDumpToConsole) {
    if (IsForwarding()) _profiler->EndSection(isDumpToConsole);
}

void DebugProfilerBase::SplitSection(std::string_view splitLabel) {
    if (IsForwarding()) _profiler->SplitSection(splitLabel);
}

void DebugProfilerBase::SetInt(std::string_view data, int32_t value) {
    if (IsForwarding()) _profiler->SetInt(data, value);
}

void DebugProfilerBase::Increment(std::string_view data) {
    if (IsForwarding()) _profiler->Increment(data);
}

// Unlike the section calls this ignores the active flag, so the last tree can be read while
// measuring is off.
std::string DebugProfilerBase::Dump() { return _profiler ? _profiler->Dump() : std::string(); }

}  // namespace BraskEngine
