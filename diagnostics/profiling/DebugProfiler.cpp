/*
 * Builds a tree of timed sections for one frame and turns it into text for the log or the screen.
 * _currSection is the cursor: opening a section moves it down to a child, closing moves it back to
 * the parent, and the public calls are built from these two steps. Reset must come first, since it
 * opens the root that the other sections hang under. FinalizeFrame then closes the root but keeps
 * the tree, so Dump and RenderGui can still read it until the next Reset. The default GUI style is
 * shared by all profilers and dropped through RunStatics.
 */
#include "diagnostics/profiling/DebugProfiler.h"

#include "framework/startup/RunStatics.h"
#include "utilities/collections/Utils.h"
#include "utilities/math/MathHelper.h"

#include "engine/core/Log.h"
#include "engine/gui/Gui.h"
#include "engine/runtime/Time.h"
#include "engine/text/InvariantText.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A function-local static is built on first call, so it is ready even when it is reached during
// the static initialization of another source.
std::optional<engine::GuiStyle>& DefaultStyle() {
    static std::optional<engine::GuiStyle> style;
    return style;
}

float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

}  // namespace

const bool DebugProfiler::_resetRegistered = (BraskEngine::RunStatics::Register(&DebugProfiler::ResetStatics), true);

// The next use builds the style again, with the screen height of that time.
void DebugProfiler::ResetStatics() { DefaultStyle().reset(); }

const engine::GuiStyle& DebugProfiler::_defaultGuiStyle() {
    std::optional<engine::GuiStyle>& style = DefaultStyle();
    if (!style) {
        engine::GuiStyle made{"DebugProfiler"};
        made.normal.textColor = engine::Color::WHITE;
        // The texture is plain white so that the background colour set in RenderGui decides the
        // tint.
        made.normal.background = BraskEngine::Utils::GetSolidTexture(engine::Color::WHITE);
        made.richText = false;
        // Maps a height of 0 to 0 and 1000 to 20; the cast drops the fraction, so a height of 720
        // gives 14.4 and then 14.
        made.fontSize = static_cast<int>(
            BraskEngine::MathHelper::Lerp(0.0f, 0.0f, 1000.0f, 20.0f, static_cast<float>(engine::Screen::Height())));
        style = std::move(made);
    }
    return *style;
}

std::string DebugProfiler::Section::_fullLabel() const {
    std::vector<const Section*> chain;
    // Parents are reachable only upwards, so the chain is collected from leaf to root and read
    // backwards, giving for example root/Cards/deal.
    for (const Section* section = this; section != nullptr; section = section->_parent) chain.push_back(section);
    std::string label;
    for (auto section = chain.rbegin(); section != chain.rend(); ++section) {
        if (!label.empty()) label += '/';
        label += (*section)->_label;
    }
    return label;
}

DebugProfiler::DebugProfiler(int maxSections)
    : _sectionPool(std::max(maxSections, 0), [] { return std::make_shared<Section>(); }, {}) {}

void DebugProfiler::BeginSection(std::string_view label, std::string_view firstSplitLabel) {
    OpenSection(label, false);
    // OpenSection has moved the cursor to the new section, so the split becomes its child.
    if (!firstSplitLabel.empty()) OpenSection(firstSplitLabel, true);
}

void DebugProfiler::SplitSection(std::string_view splitLabel) {
    if (_currSection == nullptr || !_currSection->_isSplit) return;
    // Closing the split returns the cursor to its parent, which makes the next split a sibling:
    // after Cards/deal comes Cards/evaluate.
    CloseSection(false);
    OpenSection(splitLabel, true);
}

void DebugProfiler::EndSection(bool isDumpToConsole) {
    if (_currSection == nullptr) return;
    if (_currSection->_isSplit) CloseSection(false);
    // Checked again because closing the split moved the cursor to its parent, which may be null.
    // Only this outer section is printed, with its splits inside the subtree.
    if (_currSection != nullptr) CloseSection(isDumpToConsole);
}

void DebugProfiler::SetInt(std::string_view data, int32_t value) {
    if (_currSection == nullptr) return;
    auto& counters = _currSection->_intData;
    const auto found =
        std::find_if(counters.begin(), counters.end(), [data](const auto& c) { return c.first == data; });
    if (found != counters.end()) {
        found->second = value;
    } else {
        counters.emplace_back(std::string(data), value);
    }
}

// A counter that does not exist yet starts at 1. Counters belong to the current section and are
// cleared when it is opened again, so they count one run, not the frame.
void DebugProfiler::Increment(std::string_view data) {
    if (_currSection == nullptr) return;
    auto& counters = _currSection->_intData;
    const auto found =
        std::find_if(counters.begin(), counters.end(), [data](const auto& c) { return c.first == data; });
    if (found != counters.end()) {
        ++found->second;
    } else {
        counters.emplace_back(std::string(data), 1);
    }
}

void DebugProfiler::FinalizeFrame() {
    if (_currSection == nullptr) return;
    if (_currSection != _rootSection) {
        engine::Log::Warning(std::string(LOG_TAG) + "Finalize error");
        return;
    }
    // The root has no parent, so this leaves _currSection null and a second call returns at once.
    CloseSection(false);
}

// Both pointers must be null before OpenSection runs; otherwise the new root would be searched
// for, and linked, under a section already given back. Accumulated times start again from zero
// here.
void DebugProfiler::Reset() {
    _sectionPool.FreeAll();
    _rootSection = nullptr;
    _currSection = nullptr;
    OpenSection(ROOT_LABEL, false);
}

// Looks only at direct children of the current section, so the same label under two parents names
// two sections.
DebugProfiler::Section* DebugProfiler::FindSection(std::string_view label) const {
    if (_currSection == nullptr) return nullptr;
    for (Section* child = _currSection->_firstChild; child != nullptr; child = child->_nextSibling) {
        if (child->_label == label) return child;
    }
    return nullptr;
}

// Pool objects are reused, so every field is set again here; a leftover link or accumulated time
// would carry old data into the new tree. The links are raw pointers and own nothing.
DebugProfiler::Section* DebugProfiler::NewSection(std::string_view label, bool isSplit) {
    const std::shared_ptr<Section> taken = _sectionPool.Allocate();
    if (!taken) return nullptr;
    Section& section = *taken;
    section._label.assign(label);
    section._isSplit = isSplit;
    section._startTime = 0.0f;
    section._duration = 0.0f;
    section._durationAcc = 0.0f;
    section._intData.clear();
    section._parent = _currSection;
    section._firstChild = nullptr;
    section._nextSibling = nullptr;
    if (_currSection != nullptr) {
        // Walks the address of each link to the end of the list, so the first child needs no
        // special case and the dump keeps the order in which sections were first opened.
        Section** link = &_currSection->_firstChild;
        while (*link != nullptr) link = &(*link)->_nextSibling;
        *link = &section;
    }
    if (_rootSection == nullptr) _rootSection = &section;
    return &section;
}

// A section found again keeps its children, its split flag and _durationAcc; only the data of its
// latest run is cleared.
void DebugProfiler::OpenSection(std::string_view label, bool isSplit) {
    Section* section = FindSection(label);
    if (section == nullptr) section = NewSection(label, isSplit);
    if (section == nullptr) return;
    section->_startTime = Now();
    section->_duration = 0.0f;
    section->_intData.clear();
    _currSection = section;
}

// Needs an open section; the callers check for null. Runs of 2 ms and then 3 ms leave _duration at
// 3 ms and _durationAcc at 5 ms.
void DebugProfiler::CloseSection(bool isDumpToConsole) {
    Section& section = *_currSection;
    section._duration = Now() - section._startTime;
    section._durationAcc += section._duration;
    if (isDumpToConsole) {
        std::string text;
        DumpSection(section, 0, text);
        size_t start = 0;
        // DumpSection ends each line with a newline, so find succeeds on every round and start
        // finally equals the text size.
        while (start < text.size()) {
            const size_t end = text.find('\n', start);
            engine::Log::Info(text.substr(start, end - start));
            start = end + 1;
        }
    }
    _currSection = section._parent;
}

// Writes the section, its counters and then its children, depth first. Counters are indented like
// children, two spaces deeper than their section. A time of 0.0021 seconds prints as 2.10ms.
void DebugProfiler::DumpSection(const Section& section, int depth, std::string& out) const {
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    const float seconds = _isShowAccumulated ? section._durationAcc : section._duration;
    out += indent;
    out += section._label;
    out += ':';
    out += engine::text::FormatFixed(static_cast<double>(seconds) * 1000.0, 2);
    out += "ms\n";
    for (const auto& [name, value] : section._intData) {
        out += indent;
        out += "  ";
        out += name;
        out += ':';
        out += engine::text::FormatInt(value);
        out += '\n';
    }
    for (const Section* child = section._firstChild; child != nullptr; child = child->_nextSibling) {
        DumpSection(*child, depth + 1, out);
    }
}

// The time of a section is added on closing, so one that is still open shows only its earlier
// runs, or 0.00ms.
std::string DebugProfiler::Dump() {
    _outputString.clear();
    if (_rootSection != nullptr) DumpSection(*_rootSection, 0, _outputString);
    return _outputString;
}

void DebugProfiler::RenderGui(const engine::Rect& rect, const engine::GuiStyle* style) {
    const engine::Color background = engine::Gui::GetBackgroundColor();
    engine::Gui::SetBackgroundColor({0.0f, 0.0f, 0.0f, 0.5f});
    engine::Gui::Box(rect, Dump(), style != nullptr ? *style : _defaultGuiStyle());
    // The background colour is shared GUI state, so the caller's value is put back.
    engine::Gui::SetBackgroundColor(background);
}
