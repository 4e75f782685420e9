#pragma once

#include "engine/core/Component.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Delivery of a UI event to the components of an object that implement its handler interface.
class EventDispatch {
public:
    EventDispatch() = delete;

    // Calls `method` on every active and enabled component of `target` that implements Handler, each
    // inside the error boundary; answers whether there was one. A null target receives nothing.
    template <class Handler, class... Params, class... Args>
    static bool Execute(GameObject* target, void (Handler::*method)(Params...), const char* name, Args&&... args) {
        if (target == nullptr) return false;
        bool delivered = false;
        for (Handler* handler : target->GetComponents<Handler>()) {
            auto* component = dynamic_cast<Component*>(handler);
            if (component == nullptr || !component->IsActiveAndEnabled()) continue;
            delivered = true;
            CallGuarded([&] { (handler->*method)(std::forward<Args>(args)...); },
                        [component, name] { return component->ToString() + "." + name; });
        }
        return delivered;
    }

    // The nearest object at or above `start` with an active and enabled Handler, or null.
    template <class Handler>
    static GameObject* FindHandler(GameObject* start) {
        for (GameObject* object = start; object != nullptr; object = object->GetParent()) {
            if (HasHandler<Handler>(*object)) return object;
        }
        return nullptr;
    }

    // The first object of `chain` (an object and its ancestors, the deepest first, as they stood when
    // the chain was taken) with an active and enabled Handler, or null. Objects destroyed since are
    // passed over.
    template <class Handler>
    static GameObject* FindHandler(const std::vector<Ref<GameObject>>& chain) {
        for (const Ref<GameObject>& link : chain) {
            GameObject* object = link.Get();
            if (object != nullptr && HasHandler<Handler>(*object)) return object;
        }
        return nullptr;
    }

    // `object` and its ancestors as they stand now, the deepest first; empty for null.
    static std::vector<Ref<GameObject>> AncestorChain(GameObject* object) {
        std::vector<Ref<GameObject>> chain;
        for (; object != nullptr; object = object->GetParent()) chain.emplace_back(object);
        return chain;
    }

    // Delivers to the nearest object at or above `start` that handles the event; answers that object.
    template <class Handler, class... Params, class... Args>
    static GameObject* ExecuteHierarchy(GameObject* start, void (Handler::*method)(Params...), const char* name,
                                        Args&&... args) {
        GameObject* handler = FindHandler<Handler>(start);
        Execute(handler, method, name, std::forward<Args>(args)...);
        return handler;
    }

private:
    template <class Handler>
    static bool HasHandler(const GameObject& object) {
        for (Handler* handler : object.GetComponents<Handler>()) {
            const auto* component = dynamic_cast<const Component*>(handler);
            if (component != nullptr && component->IsActiveAndEnabled()) return true;
        }
        return false;
    }
};

}  // namespace engine
