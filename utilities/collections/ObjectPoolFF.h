#pragma once

#include "utilities/collections/ObjectPool.h"

#include "engine/core/Errors.h"

namespace BraskEngine {

// An item that carries its own pool node, so that giving it back to an ObjectPoolFF takes no search.
// T is the pool's handle type of the item (for example std::shared_ptr<Line>); the pool stores the
// handle in the node while the item is in the pool.
template <class T>
class IObjectPoolFFItem {
public:
    virtual ~IObjectPoolFFItem() = default;
    virtual LinkedListNode<T>& _pObjectPoolListNode() = 0;
};

// ObjectPool for items that carry their own list node: no node is made and Free does no search. The
// allocation callback must give a real item, and Free takes only items that are active in this pool
// (anything else is refused with engine::InvalidOperationError).
template <class T>
class ObjectPoolFF : public ObjectPool<T> {
public:
    using typename ObjectPool<T>::DInternalAlloc;
    using typename ObjectPool<T>::DInternalFree;

    ObjectPoolFF(int size, DInternalAlloc internalAllocFn, DInternalFree internalFreeFn)
        : ObjectPool<T>(std::move(internalAllocFn), std::move(internalFreeFn)) {
        this->Size(size);
    }

protected:
    LinkedListNode<T>* InitListNode(const T& obj) override {
        if (!obj) throw engine::NullReferenceError("[ObjectPoolFF] The allocation callback gave no item");
        LinkedListNode<T>& node = obj->_pObjectPoolListNode();
        node.Value() = obj;
        return &node;
    }

    LinkedListNode<T>* GetActiveListNode(const T& obj) override { return &obj->_pObjectPoolListNode(); }
};

}  // namespace BraskEngine
