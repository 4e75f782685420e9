#pragma once

#include "framework/pooling/IObjectInstantiator.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine {

// The object source that pools nothing: every instance is a new copy of one template (a scene object,
// or a component, whose copy's corresponding component is handed out), and a given-back instance is
// destroyed.
class BasicPrefabInstantiator final : public engine::Component, public IObjectInstantiator {
    ENGINE_TYPE(BasicPrefabInstantiator, engine::Component)
public:
    static void Describe(engine::TypeBuilder<BasicPrefabInstantiator>& type);

    // Editor value: what is copied.
    engine::Ref<engine::Object> _prefab;

    // A new copy at the root of the active scene; null without a template.
    engine::Object* CreateInstance() override;
    // Destroys the object (at the end of the frame); nothing for null.
    void DestroyInstance(engine::Object* inst) override;
    bool _pCanReuseInstances() const override { return false; }
};

}  // namespace BraskEngine
