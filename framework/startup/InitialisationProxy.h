#pragma once

#include "engine/core/Ref.h"
#include "framework/startup/InitialisationObject.h"

namespace BraskEngine {

// A start-up step that drives another component through ITarget: the target holds its own state, which
// the proxy sets to WAITING_TO_START at its creation and to FINISHED at its destruction, starts in
// OnStartInitialising and reports it every frame from OnUpdateInitialising. A proxy without a target
// never starts. A proxy whose target script does not implement ITarget logs an error at its creation and
// stays out of the start-up graph (also when the facade registers its children), so it holds nothing up.
class InitialisationProxy final : public InitialisationObject {
    ENGINE_TYPE(InitialisationProxy, InitialisationObject)
public:
    class ITarget {
    public:
        virtual ~ITarget() = default;
        virtual InitialisationState _pInitialisationState() const = 0;
        virtual void _pInitialisationState(InitialisationState state) = 0;
        virtual void OnStartInitialising() = 0;
        virtual InitialisationState OnUpdateInitialising() = 0;
    };

    // Editor value: the component this step drives, which must implement ITarget. In data files the path
    // of its object (its first component after the transform) or {"object": path, "component": type}.
    engine::Ref<engine::Component> _targetScript;

    // Whether a proxy on the object of `script` drives it.
    static bool IsProxied(const engine::Component& script);

    static void Describe(engine::TypeBuilder<InitialisationProxy>& type);

    bool StaysOutOfGraph() const override { return _targetRefused; }

protected:
    void OnCreate() override;
    void OnRemove() override;
    void startInitialising() override;
    InitialisationState updateInitialisation() override;

private:
    // The target, fixed at creation.
    engine::Ref<ITarget> _target;
    // The target script does not implement ITarget: the proxy never becomes a job.
    bool _targetRefused = false;
};

}  // namespace BraskEngine
