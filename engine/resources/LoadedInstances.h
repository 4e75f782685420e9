#pragma once

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace engine {

template <class T>
class TrackedInstance;

// Every live instance of an asset class that derives from TrackedInstance<T>, in the order they were
// made: what the engine has loaded in memory of that kind, whether a table, a component or nothing
// else holds it. Safe to use from any thread.
//   for (const engine::Texture* texture : engine::LoadedInstances<engine::Texture>::All()) ...
template <class T>
class LoadedInstances {
public:
    LoadedInstances() = delete;

    // The instances alive now; valid while they are (for the current call).
    static std::vector<const T*> All() {
        std::vector<const T*> all;
        if (_state == State::Dead) return all;
        Registry& registry = Get();
        const std::lock_guard lock(registry.mutex);
        all.reserve(registry.list.size());
        for (const TrackedInstance<T>* instance : registry.list) all.push_back(static_cast<const T*>(instance));
        return all;
    }

    static size_t Count() {
        if (_state == State::Dead) return 0;
        Registry& registry = Get();
        const std::lock_guard lock(registry.mutex);
        return registry.list.size();
    }

private:
    friend class TrackedInstance<T>;

    // Assets kept in other statics may outlive the list at the program's exit: from then on nothing is
    // listed or unlisted.
    enum class State { Unborn, Alive, Dead };
    struct Registry {
        Registry() { _state = State::Alive; }
        ~Registry() { _state = State::Dead; }
        Registry(const Registry&) = delete;
        Registry& operator=(const Registry&) = delete;

        std::mutex mutex;
        std::vector<const TrackedInstance<T>*> list;
    };

    static Registry& Get() {
        static Registry registry;
        return registry;
    }
    static void Add(const TrackedInstance<T>* instance) {
        if (_state == State::Dead) return;
        Registry& registry = Get();
        const std::lock_guard lock(registry.mutex);
        registry.list.push_back(instance);
    }
    static void Remove(const TrackedInstance<T>* instance) {
        if (_state != State::Alive) return;
        Registry& registry = Get();
        const std::lock_guard lock(registry.mutex);
        const auto found = std::find(registry.list.begin(), registry.list.end(), instance);
        if (found != registry.list.end()) registry.list.erase(found);
    }

    // Trivially destructible: still readable while other statics are destroyed.
    inline static constinit std::atomic<State> _state{State::Unborn};
};

// The base of an asset class T whose instances LoadedInstances<T> lists: every instance, copies
// included, is listed from its construction to its destruction.
template <class T>
class TrackedInstance {
protected:
    TrackedInstance() { LoadedInstances<T>::Add(this); }
    TrackedInstance(const TrackedInstance& /*other*/) : TrackedInstance() {}
    TrackedInstance& operator=(const TrackedInstance& /*other*/) { return *this; }
    ~TrackedInstance() { LoadedInstances<T>::Remove(this); }
};

}  // namespace engine
