#pragma once

#include "engine/core/Ref.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// The components a system steps, in the order they were added (their creation order, when they add
// themselves in their creation step). Destroyed components read as absent and are dropped.
template <class T>
class ComponentList {
public:
    void Add(T& component) { _items.emplace_back(&component); }

    void Remove(const T& component) {
        for (Ref<T>& item : _items) {
            if (item.Get() == &component) item.Reset();
        }
        if (_visiting == 0) Compact();
    }

    // Visits the components present when the visit began, skipping those removed meanwhile;
    // components added during the visit wait for the next one.
    template <class F>
    void ForEach(F&& visit) {
        const size_t count = _items.size();
        ++_visiting;
        for (size_t i = 0; i < count; ++i) {
            if (T* item = _items[i].Get()) visit(*item);
        }
        if (--_visiting == 0) Compact();
    }

    // The first component `accept` takes, or null.
    template <class P>
    T* FindFirst(P&& accept) const {
        for (const Ref<T>& item : _items) {
            if (T* component = item.Get(); component != nullptr && accept(*component)) return component;
        }
        return nullptr;
    }

private:
    void Compact() {
        _items.erase(std::remove_if(_items.begin(), _items.end(), [](const Ref<T>& item) { return !item; }),
                     _items.end());
    }

    std::vector<Ref<T>> _items;
    int _visiting = 0;
};

}  // namespace engine
