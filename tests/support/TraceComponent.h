#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
template <class T>
class TypeBuilder;
}

#include <string>
#include <vector>

namespace testing_support {

// Records every engine step it receives as "<label>.<Step>" in a shared trace.
class TraceComponent : public engine::Component {
    ENGINE_TYPE(TraceComponent, engine::Component)
public:
    static std::vector<std::string>& Trace();
    static void ClearTrace() { Trace().clear(); }
    // The trace so far, cleared.
    static std::vector<std::string> TakeTrace();
    // A new trace component on `object` with that label (steps run inside the call carry the default label).
    static TraceComponent& AddTo(engine::GameObject& object, const std::string& label);

    std::string _label = "trace";
    int _count = 0;
    engine::Ref<engine::GameObject> _target;
    engine::Ref<TraceComponent> _peer;

    void Ping() { Record("Ping"); }
    static void Describe(engine::TypeBuilder<TraceComponent>& type);

protected:
    void OnCreate() override { Record("OnCreate"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnStart() override { Record("OnStart"); }
    void OnFrame() override { Record("OnFrame"); }
    void OnLateFrame() override { Record("OnLateFrame"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnRemove() override { Record("OnRemove"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Record(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    void Record(const std::string& step) { Trace().push_back(_label + "." + step); }
};

}  // namespace testing_support
