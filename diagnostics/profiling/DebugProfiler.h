#pragma once

#include "utilities/collections/ObjectPool.h"

#include "engine/gui/GuiStyle.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Times nested, labelled sections of a frame, keeps named counters on them and prints the section tree.
// Sections come from a pool made at construction, so measuring allocates nothing; a section begun again
// under the same parent is the same section (its latest run replaces the last, its accumulated time grows).
//   profiler.Reset();                      // opens "root"
//   profiler.BeginSection("Cards", "deal");
//   profiler.SplitSection("evaluate");
//   profiler.Increment("hands");
//   profiler.EndSection();
//   profiler.FinalizeFrame();
//   engine::Log::Info(profiler.Dump());   // "root:16.67ms\n  Cards:2.10ms\n    deal:1.00ms\n ..."
class DebugProfiler {
public:
    // One timed section.
    struct Section {
        std::string _label;
        bool _isSplit = false;
        float _startTime = 0.0f;
        float _duration = 0.0f;
        float _durationAcc = 0.0f;
        // The counters of the latest run, in the order they were first set.
        std::vector<std::pair<std::string, int32_t>> _intData;
        Section* _parent = nullptr;
        Section* _firstChild = nullptr;
        Section* _nextSibling = nullptr;

        // The labels from the root down to this section, joined by "/".
        std::string _fullLabel() const;
    };

    static constexpr const char* LOG_TAG = "[DebugProfiler] ";
    static constexpr const char* ROOT_LABEL = "root";

    explicit DebugProfiler(int maxSections);
    DebugProfiler(const DebugProfiler&) = delete;
    DebugProfiler& operator=(const DebugProfiler&) = delete;

    // Opens `label` under the current section, and its first split when one is named.
    void BeginSection(std::string_view label, std::string_view firstSplitLabel = {});
    // While the current section is a split: closes it and opens the split `splitLabel` beside it.
    void SplitSection(std::string_view splitLabel);
    // Closes a split first, then the current section; optionally prints its subtree to the engine's
    // log, one message per line.
    void EndSection(bool isDumpToConsole = false);
    void SetInt(std::string_view data, int32_t value);
    void Increment(std::string_view data);
    // Closes the root when it is the open section; with another section still open logs
    // "[DebugProfiler] Finalize error" and changes nothing.
    void FinalizeFrame();
    // Returns every section to the pool and opens "root".
    void Reset();
    // The tree as text; empty without a root.
    std::string Dump();
    // The dump in a box over `rect` on a half-transparent black background, in `style` or the default
    // style (white text, 2 % of the screen height high).
    void RenderGui(const engine::Rect& rect, const engine::GuiStyle* style = nullptr);

    bool IsShowAccumulated() const { return _isShowAccumulated; }
    void IsShowAccumulated(bool showAccumulated) { _isShowAccumulated = showAccumulated; }

    const Section* _pRootSection() const { return _rootSection; }
    const Section* _pCurrentSection() const { return _currSection; }

    // Made on first use, at the screen height of that moment.
    static const engine::GuiStyle& _defaultGuiStyle();

private:
    void OpenSection(std::string_view label, bool isSplit);
    void CloseSection(bool isDumpToConsole);
    Section* FindSection(std::string_view label) const;
    Section* NewSection(std::string_view label, bool isSplit);
    void DumpSection(const Section& section, int depth, std::string& out) const;
    static void ResetStatics();

    bool _isShowAccumulated = true;
    Section* _rootSection = nullptr;
    Section* _currSection = nullptr;
    BraskEngine::ObjectPool<std::shared_ptr<Section>> _sectionPool;
    std::string _outputString;
    static const bool _resetRegistered;
};
