#pragma once

#include <memory>
#include <string>

namespace engine {

class TypeInfo;

// Base of everything the engine owns and may destroy: scene objects and components.
// Each has a unique instance id and a liveness token that `Ref<T>` handles watch.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    int GetInstanceID() const { return _instanceId; }

    // The registered type of the object's most derived class.
    virtual const TypeInfo& GetType() const = 0;

    // Text form for log messages, e.g. "Canvas (Button)" for a component, "Canvas" for an object.
    virtual std::string ToString() const = 0;

    // The token a handle watches: it expires when the object is destroyed.
    std::weak_ptr<const void> LifeToken() const { return _life; }

protected:
    Object();

private:
    friend class World;
    // Makes every handle to the object read as absent (its memory may live a little longer).
    void Expire() { _life.reset(); }

    // The id last: a derived class's first small member takes the padding after it.
    std::shared_ptr<const void> _life;
    int _instanceId;
};

}  // namespace engine
