#pragma once

#include <algorithm>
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
        const std::lock_guard lock(Mutex());
        std::vector<const T*> all;
        all.reserve(List().size());
        for (const TrackedInstance<T>* instance : List()) all.push_back(static_cast<const T*>(instance));
        return all;
    }

    static size_t Count() {
        const std::lock_guard lock(Mutex());
        return List().size();
    }

private:
    friend class TrackedInstance<T>;

    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<const TrackedInstance<T>*>& List() {
        static std::vector<const TrackedInstance<T>*> list;
        return list;
    }
    static void Add(const TrackedInstance<T>* instance) {
        const std::lock_guard lock(Mutex());
        List().push_back(instance);
    }
    static void Remove(const TrackedInstance<T>* instance) {
        const std::lock_guard lock(Mutex());
        std::vector<const TrackedInstance<T>*>& list = List();
        const auto found = std::find(list.begin(), list.end(), instance);
        if (found != list.end()) list.erase(found);
    }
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
