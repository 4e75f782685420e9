#pragma once

#include "diagnostics/profiling/DebugProfiler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Rect.h"

#include <memory>
#include <string>
#include <string_view>

namespace BraskEngine {

// The scene component that owns one DebugProfiler: while its object is active it forwards the section
// calls and, at every repaint of the immediate-mode GUI, closes the frame's root section, draws the
// tree in a translucent box over `_outputRectNorm` (fractions of the screen) and opens the next frame's
// root. While its object is inactive nothing is measured or drawn.
class DebugProfilerBase : public engine::Component {
    ENGINE_TYPE(DebugProfilerBase, engine::Component)
public:
    static constexpr const char* LOG_TAG = "[DebugProfilerBase] ";
    static constexpr int MAX_SECTIONS_DEFAULT = 128;
    // A scene may not ask for more sections than this (refused, logged; the default is used).
    static constexpr int MAX_SECTIONS_LIMIT = 65536;

    DebugProfilerBase() = default;
    static void Describe(engine::TypeBuilder<DebugProfilerBase>& type);

    // Whether the component's object is active; setting it activates or deactivates the object.
    bool _pIsEnabled() const;
    void _pIsEnabled(bool enabled);
    // The profiler's flag: false, and writes ignored, without a profiler.
    bool _pIsShowAccumulated() const;
    void _pIsShowAccumulated(bool showAccumulated);

    // Forwarded to the profiler while enabled.
    void BeginSection(std::string_view label, std::string_view firstSplitLabel = {});
    void EndSection(bool isDumpToConsole = false);
    void SplitSection(std::string_view splitLabel);
    void SetInt(std::string_view data, int32_t value);
    void Increment(std::string_view data);
    // The profiler's dump, or the empty text without a profiler.
    std::string Dump();

    DebugProfiler* _pProfiler() const { return _profiler.get(); }
    const engine::Rect& _pOutputRectScreen() const { return _outputRectScreen; }

    // Makes `instance` when it is empty: a new object named after T's full name with a T component (its
    // creation step runs at once), then deactivated. An existing instance is left as it is.
    template <class T>
    static void EnsureInstance(engine::Ref<T>& instance) {
        if (instance) return;
        engine::GameObject& object = engine::GameObject::Create(T::FULL_TYPE_NAME);
        instance = object.AddComponent<T>();
        object.SetActive(false);
    }

protected:
    // The creation step builds the profiler; the start step resets it (opening "root").
    void OnCreate() override;
    void OnStart() override;
    void OnGui() override;

    int _maxSections = MAX_SECTIONS_DEFAULT;
    engine::Rect _outputRectNorm{0.0f, 0.0f, 1.0f, 1.0f};

private:
    bool IsForwarding() const { return _profiler && _pIsEnabled(); }

    std::unique_ptr<DebugProfiler> _profiler;
    engine::Rect _outputRectScreen;
};

}  // namespace BraskEngine
