#pragma once

#include "utilities/collections/LinkedList.h"

#include "engine/core/Delegate.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace BraskEngine {

// A fixed number of reusable objects over a free list and an active list. Objects are made and
// destroyed only when Size changes, through the owner's two callbacks; Allocate and Free only move
// nodes between the lists. Allocate hands out the head of the free list (or T's default when none is
// free) and appends it to the active list, whose head is the object handed out longest ago; freed
// objects go to the end of the free list.
//
//   ObjectPool<std::shared_ptr<Line>> pool(3, [] { return std::make_shared<Line>(); }, nullptr);
//   std::shared_ptr<Line> line = pool.Allocate();
//   pool.Free(line);
template <class T>
class ObjectPool {
public:
    using DInternalAlloc = engine::Delegate<T()>;
    using DInternalFree = engine::Delegate<void(const T&)>;
    using DWantFree = engine::Delegate<bool(const T&)>;

    // The live walk over the active objects, oldest first: each step remembers the following node
    // before giving an object, so the object just given may be freed without breaking the walk.
    class ActiveObjectsRange {
    public:
        class Iterator {
        public:
            explicit Iterator(LinkedListNode<T>* node) : _current(node), _next(node ? node->Next() : nullptr) {}
            const T& operator*() const { return _current->Value(); }
            Iterator& operator++() {
                _current = _next;
                _next = _current != nullptr ? _current->Next() : nullptr;
                return *this;
            }
            bool operator==(const Iterator& other) const { return _current == other._current; }

        private:
            LinkedListNode<T>* _current;
            LinkedListNode<T>* _next;
        };

        explicit ActiveObjectsRange(const LinkedList<T>& list) : _list(list) {}
        Iterator begin() const { return Iterator(_list.First()); }
        Iterator end() const { return Iterator(nullptr); }

    private:
        const LinkedList<T>& _list;
    };

    // Either callback may be empty: a pool without an allocation callback holds T's default values.
    ObjectPool(int size, DInternalAlloc internalAllocFn, DInternalFree internalFreeFn)
        : ObjectPool(std::move(internalAllocFn), std::move(internalFreeFn)) {
        Size(size);
    }
    // NOLINTNEXTLINE(bugprone-exception-escape): DetachAll removes only nodes of the list it empties
    virtual ~ObjectPool() {
        DetachAll(_freeList);
        DetachAll(_activeList);
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    int Size() const { return FreeCount() + ActiveCount(); }
    // Growing makes objects at the end of the free list; shrinking destroys free objects from its tail,
    // then active ones from the tail of the active list (a negative size empties the pool).
    void Size(int newSize) {
        for (int size = Size(); size < newSize; ++size) {
            LinkedListNode<T>* node = InitListNode(_internalAlloc());
            _freeList.AddLast(*node);
        }
        for (int excess = Size() - std::max(newSize, 0); excess > 0; --excess) {
            LinkedList<T>& list = _freeList.Count() > 0 ? _freeList : _activeList;
            LinkedListNode<T>& node = *list.Last();
            _internalFree(node.Value());
            Detach(list, node);
        }
    }

    int FreeCount() const { return static_cast<int>(_freeList.Count()); }
    int ActiveCount() const { return static_cast<int>(_activeList.Count()); }
    const LinkedList<T>& ActiveList() const { return _activeList; }
    ActiveObjectsRange ActiveObjects() const { return ActiveObjectsRange(_activeList); }

    // The head of the free list, now active; T's default when nothing is free (the pool never grows).
    T Allocate() {
        LinkedListNode<T>* node = _freeList.First();
        if (node == nullptr) return T{};
        _freeList.Remove(*node);
        _activeList.AddLast(*node);
        return node->Value();
    }

    // Takes an active object back; null and objects that are not active are ignored.
    void Free(const T& obj) {
        if constexpr (requires { obj == nullptr; }) {
            if (obj == nullptr) return;
        }
        if (LinkedListNode<T>* node = GetActiveListNode(obj)) MoveToFree(*node);
    }

    // Takes back up to `count` of the objects handed out longest ago.
    void FreeOldest(int count = 1) {
        for (int freed = 0; freed < count && _activeList.First() != nullptr; ++freed) MoveToFree(*_activeList.First());
    }

    // Takes back every active object the predicate selects.
    void FreeSome(const DWantFree& wantFreePred) {
        if (!wantFreePred) return;
        for (LinkedListNode<T>* node = _activeList.First(); node != nullptr;) {
            LinkedListNode<T>* const next = node->Next();
            if (wantFreePred(node->Value())) MoveToFree(*node);
            node = next;
        }
    }

    // Takes back every active object; they reach the free list in the order they were handed out.
    void FreeAll() {
        while (_activeList.First() != nullptr) MoveToFree(*_activeList.First());
    }

protected:
    // For derived pools whose node hooks must already be in place when the pool fills: they call
    // Size(size) from their own constructor.
    ObjectPool(DInternalAlloc internalAllocFn, DInternalFree internalFreeFn)
        : _internalAlloc(internalAllocFn ? std::move(internalAllocFn) : DefaultAlloc()),
          _internalFree(internalFreeFn ? std::move(internalFreeFn) : DefaultFree()) {}

    // The node that will carry a new object: the base makes one that the pool owns.
    virtual LinkedListNode<T>* InitListNode(const T& obj) {
        _ownedNodes.push_back(std::make_unique<LinkedListNode<T>>(obj));
        return _ownedNodes.back().get();
    }

    // The node of an active object, found from the head by the object's own equality; null if none.
    virtual LinkedListNode<T>* GetActiveListNode(const T& obj) {
        for (LinkedListNode<T>* node = _activeList.First(); node != nullptr; node = node->Next()) {
            if (node->Value() == obj) return node;
        }
        return nullptr;
    }

private:
    static DInternalAlloc DefaultAlloc() {
        static const DInternalAlloc alloc = [] { return T{}; };
        return alloc;
    }
    static DInternalFree DefaultFree() {
        static const DInternalFree free = [](const T&) {};
        return free;
    }

    void MoveToFree(LinkedListNode<T>& node) {
        _activeList.Remove(node);
        _freeList.AddLast(node);
    }

    // Takes a node out of the pool for good: an owned node is deleted; a node the object carries itself
    // lets go of the object (which may hold that very node).
    void Detach(LinkedList<T>& list, LinkedListNode<T>& node) {
        list.Remove(node);
        const auto owned = std::find_if(_ownedNodes.begin(), _ownedNodes.end(),
                                        [&node](const auto& ownedNode) { return ownedNode.get() == &node; });
        if (owned != _ownedNodes.end()) {
            _ownedNodes.erase(owned);
            return;
        }
        [[maybe_unused]] const T released = std::exchange(node.Value(), T{});  // may end the object and node
    }

    void DetachAll(LinkedList<T>& list) {
        while (list.Last() != nullptr) Detach(list, *list.Last());
    }

    LinkedList<T> _freeList;
    LinkedList<T> _activeList;
    DInternalAlloc _internalAlloc;
    DInternalFree _internalFree;
    std::vector<std::unique_ptr<LinkedListNode<T>>> _ownedNodes;
};

}  // namespace BraskEngine
