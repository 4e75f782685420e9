#pragma once

#include "framework/pooling/PrefabPool.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The pool callbacks and pool events of every instance, as "<probe label>.<call>" and "<event>", in
// one shared trace.
inline std::vector<std::string>& PoolTrace() {
    static std::vector<std::string> trace;
    return trace;
}

inline std::vector<std::string> TakePoolTrace() { return std::exchange(PoolTrace(), {}); }

// Records the pool callbacks it receives; copies keep the label.
class PoolProbe final : public engine::Component, public BraskEngine::PrefabPool::IPoolCallbacks {
    ENGINE_TYPE_INLINE(PoolProbe, engine::Component, "PoolProbe")
public:
    std::string _label = "probe";
    engine::Ref<BraskEngine::PrefabPool> _instantiatedBy;

    static void Describe(engine::TypeBuilder<PoolProbe>& type) { ENGINE_FIELD(type, _label); }

    void OnInstantiated(BraskEngine::PrefabPool& pool) override {
        _instantiatedBy = &pool;
        PoolTrace().push_back(_label + ".OnInstantiated");
    }
    void OnAllocatedFromPool() override { PoolTrace().push_back(_label + ".OnAllocatedFromPool"); }
    void OnReturnToPool() override { PoolTrace().push_back(_label + ".OnReturnToPool"); }
};

// An engine and templates made in code.
class PoolTests : public ::testing::Test {
protected:
    PoolTests() { PoolTrace().clear(); }

    // A template "Pool/<name>" whose root carries a probe of each label, in order.
    engine::GameObject& Template(const std::string& name, std::initializer_list<const char*> probes = {}) {
        std::vector<std::string> labels(probes.begin(), probes.end());
        const std::string path = "Pool/" + name;
        _engine->GetResources().RegisterTemplate(path, [labels](engine::GameObject& root) {
            for (const std::string& label : labels) root.AddComponent<PoolProbe>()->_label = label;
        });
        return *_engine->GetResources().LoadTemplate(path);
    }

    // A pool named "Pool" of the entries, set up by `configure` before its creation step.
    template <class Configure>
    BraskEngine::PrefabPool& MakePool(std::vector<BraskEngine::PrefabPool::PrefabInfo> prefabs, Configure&& configure) {
        engine::GameObject& object = engine::GameObject::Create("Pool");
        object.SetActive(false);
        BraskEngine::PrefabPool& pool = *object.AddComponent<BraskEngine::PrefabPool>();
        pool._prefabs = std::move(prefabs);
        configure(pool);
        object.SetActive(true);
        return pool;
    }

    // An initialised pool of `count` copies of one template, with that policy.
    BraskEngine::PrefabPool& MakePool(engine::GameObject& prefab, int count,
                                      BraskEngine::PrefabPool::EInstantiateFailedPolicy policy =
                                          BraskEngine::PrefabPool::EInstantiateFailedPolicy::FAIL) {
        BraskEngine::PrefabPool& pool = MakePool(
            {{&prefab, count}}, [policy](BraskEngine::PrefabPool& made) { made._onInstantiateFailed = policy; });
        pool.Initialize();
        return pool;
    }

    // Every pool event, recorded as "<event> <object name>".
    static void TraceEvents(BraskEngine::PrefabPool& pool) {
        pool.OnInstanceCreated().Subscribe(
            [](engine::GameObject& object) { PoolTrace().push_back("Created " + object.GetName()); });
        pool.OnSetInstanceStateAllocated().Subscribe(
            [](engine::GameObject& object) { PoolTrace().push_back("Allocated " + object.GetName()); });
        pool.OnSetInstanceStateFree().Subscribe(
            [](engine::GameObject& object) { PoolTrace().push_back("Free " + object.GetName()); });
    }

    engine::LogCapture _log;
    BootedEngine _engine;
};

}  // namespace testing_support
