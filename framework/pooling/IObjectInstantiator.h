#pragma once

namespace engine {
class Object;
}

namespace BraskEngine {

// A source of engine objects that users take and give back (an object template pool, or a plain
// copier of one template).
class IObjectInstantiator {
public:
    virtual ~IObjectInstantiator() = default;
    // An object, or null.
    virtual engine::Object* CreateInstance() = 0;
    virtual void DestroyInstance(engine::Object* inst) = 0;
    // True when CreateInstance may hand out an object that is still out, so that users must treat an
    // object they get as possibly reused.
    virtual bool _pCanReuseInstances() const = 0;
};

}  // namespace BraskEngine
