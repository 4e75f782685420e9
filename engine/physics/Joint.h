#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

template <class T>
class TypeBuilder;

// A joint between the rigid body of its own object and another body (none: the world), as data: the
// headless engine simulates nothing. In data: {"type": "Joint", "connectedBody": "Door/Frame"}.
class Joint : public Component {
    ENGINE_TYPE(Joint, Component)
public:
    Joint() = default;
    static void Describe(TypeBuilder<Joint>& type);

    Rigidbody* GetConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body) { _connectedBody = body; }

private:
    Ref<Rigidbody> _connectedBody;
};

}  // namespace engine
