#pragma once

#include "engine/core/Errors.h"

#include <cstddef>
#include <utility>

namespace BraskEngine {

template <class T>
class LinkedList;

// A node of a LinkedList: holds one value and belongs to at most one list at a time. Nodes are not
// owned by their list; a node that is destroyed while in a list leaves it first.
template <class T>
class LinkedListNode {
public:
    LinkedListNode() = default;
    explicit LinkedListNode(T value) : _value(std::move(value)) {}
    // NOLINTNEXTLINE(bugprone-exception-escape): a node is always in the list it names, so Remove cannot throw
    ~LinkedListNode() {
        if (_list != nullptr) _list->Remove(*this);
    }
    LinkedListNode(const LinkedListNode&) = delete;
    LinkedListNode& operator=(const LinkedListNode&) = delete;

    T& Value() { return _value; }
    const T& Value() const { return _value; }
    LinkedListNode* Next() const { return _next; }
    LinkedListNode* Previous() const { return _previous; }
    const LinkedList<T>* List() const { return _list; }

private:
    friend class LinkedList<T>;

    T _value{};
    LinkedListNode* _previous = nullptr;
    LinkedListNode* _next = nullptr;
    LinkedList<T>* _list = nullptr;
};

// A doubly linked list of nodes it does not own; moving a node between lists takes constant time and
// allocates nothing.
template <class T>
class LinkedList {
public:
    LinkedList() = default;
    // NOLINTNEXTLINE(bugprone-exception-escape): the nodes removed are this list's own, so Remove cannot throw
    ~LinkedList() {
        while (_first != nullptr) Remove(*_first);
    }
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;

    LinkedListNode<T>* First() const { return _first; }
    LinkedListNode<T>* Last() const { return _last; }
    size_t Count() const { return _count; }

    // The node must not be in a list.
    void AddLast(LinkedListNode<T>& node) {
        if (node._list != nullptr)
            throw engine::InvalidOperationError("[LinkedList] The node already belongs to a list");
        node._list = this;
        node._previous = _last;
        node._next = nullptr;
        (_last != nullptr ? _last->_next : _first) = &node;
        _last = &node;
        ++_count;
    }

    // The node must be in this list.
    void Remove(LinkedListNode<T>& node) {
        if (node._list != this)
            throw engine::InvalidOperationError("[LinkedList] The node does not belong to this list");
        (node._previous != nullptr ? node._previous->_next : _first) = node._next;
        (node._next != nullptr ? node._next->_previous : _last) = node._previous;
        node._previous = node._next = nullptr;
        node._list = nullptr;
        --_count;
    }

private:
    LinkedListNode<T>* _first = nullptr;
    LinkedListNode<T>* _last = nullptr;
    size_t _count = 0;
};

}  // namespace BraskEngine
