#pragma once

#include "utilities/data/EAnyValueType.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BraskEngine {

// A node of the variant value tree: empty, a simple text, an array of nodes or an object of nodes by
// unique key. T is the concrete node type (class T : public AnyValueBase<T>, constructible without
// arguments), so that children have the concrete type. Children are shared: one node may stand in several
// places. A node's kind is fixed when it is made:
//   auto root = AnyValue::NewObject();
//   root->Add("name", AnyValue::NewSimple("five"));
//   auto list = AnyValue::NewArray();
//   list->Add(AnyValue::NewSimple("5"));
//   root->Add("items", list);
// A node is a list of its array elements and a dictionary of its object fields: the list members work on
// the element list (a node not made as an array has none: NullReferenceError), the dictionary and pair
// members on the field dictionary (likewise for a node not made as an object); only Count and Enumerate
// choose by kind. The TryGet members never fail for a node of the wrong kind.
template <class T>
class AnyValueBase {
public:
    using Node = std::shared_ptr<T>;
    using Field = std::pair<std::string, Node>;
    using Fields = std::map<std::string, Node, std::less<>>;
    // An entry of the sequence that chooses by kind: an object's (key, node) pair, or an array element
    // (no key).
    struct Entry {
        std::optional<std::string> key;
        Node node;
    };

    AnyValueBase(const AnyValueBase&) = delete;
    AnyValueBase& operator=(const AnyValueBase&) = delete;
    // The tree below is released without recursion, so that a deep one cannot exhaust the stack.
    virtual ~AnyValueBase() { ReleaseChildren(); }

    static Node NewSimple(std::string_view simpleValue) {
        Node node = std::make_shared<T>();
        Base(*node)._type = EAnyValueType::SIMPLE;
        Base(*node)._simpleValue = std::string(simpleValue);
        return node;
    }
    static Node NewArray() {
        Node node = std::make_shared<T>();
        Base(*node)._type = EAnyValueType::ARRAY;
        Base(*node)._arrayElements.emplace();
        return node;
    }
    static Node NewObject() {
        Node node = std::make_shared<T>();
        Base(*node)._type = EAnyValueType::OBJECT;
        Base(*node)._objectFields.emplace();
        return node;
    }

    EAnyValueType _pType() const { return _type; }
    // The stored text; setting it does not change the kind.
    const std::string& _pSimpleValue() const { return _simpleValue; }
    void _pSimpleValue(std::string value) { _simpleValue = std::move(value); }

    // A simple node's text; none for other kinds.
    std::optional<std::string> TryGetSimpleValue() const {
        if (_type != EAnyValueType::SIMPLE) return std::nullopt;
        return _simpleValue;
    }
    // An object's field of that key (which may be a null node); none when it has none or is no object.
    std::optional<Node> TryGetObjectField(std::string_view fieldKey) const {
        if (_type != EAnyValueType::OBJECT || !_objectFields) return std::nullopt;
        const auto found = _objectFields->find(fieldKey);
        if (found == _objectFields->end()) return std::nullopt;
        return found->second;
    }
    // An array's element count; none for other kinds.
    std::optional<int> TryGetArrayLength() const {
        if (_type != EAnyValueType::ARRAY || !_arrayElements) return std::nullopt;
        return static_cast<int>(_arrayElements->size());
    }
    // An array's element at the index; none at or past the count and for other kinds. A negative index
    // throws ArgumentOutOfRangeError.
    std::optional<Node> TryGetArrayElement(int index) const {
        if (_type != EAnyValueType::ARRAY || !_arrayElements) return std::nullopt;
        if (index < 0) throw engine::ArgumentOutOfRangeError("[AnyValue] Index was out of range: negative index");
        if (static_cast<size_t>(index) >= _arrayElements->size()) return std::nullopt;
        return (*_arrayElements)[static_cast<size_t>(index)];
    }

    // An object's field count, an array's element count; NotImplementedError for other kinds.
    virtual int Count() const {
        if (_type == EAnyValueType::OBJECT) return static_cast<int>(Dictionary().size());
        if (_type == EAnyValueType::ARRAY) return static_cast<int>(List().size());
        throw engine::NotImplementedError("[AnyValue] Count of a node that is neither an array nor an object");
    }
    virtual bool IsReadOnly() const { return false; }
    // An object's (key, node) pairs, an array's elements; NotImplementedError for other kinds.
    virtual std::vector<Entry> Enumerate() const {
        std::vector<Entry> entries;
        if (_type == EAnyValueType::OBJECT) {
            for (const auto& [key, node] : Dictionary()) entries.push_back({key, node});
        } else if (_type == EAnyValueType::ARRAY) {
            for (const Node& node : List()) entries.push_back({std::nullopt, node});
        } else {
            throw engine::NotImplementedError("[AnyValue] Enumerating a node that is neither an array nor an object");
        }
        return entries;
    }

    // The element list.
    virtual Node& operator[](int index) { return List().at(CheckedIndex(index, false)); }
    virtual const Node& operator[](int index) const { return List().at(CheckedIndex(index, false)); }
    virtual int IndexOf(const Node& item) const {
        const auto found = std::find(List().begin(), List().end(), item);
        return found == List().end() ? -1 : static_cast<int>(found - List().begin());
    }
    virtual void Insert(int index, Node item) {
        CheckNotInside(item);
        List().insert(List().begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index, true)), std::move(item));
    }
    virtual void RemoveAt(int index) {
        List().erase(List().begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index, false)));
    }
    virtual void Add(Node item) {
        CheckNotInside(item);
        List().push_back(std::move(item));
    }
    virtual bool Contains(const Node& item) const { return IndexOf(item) >= 0; }
    virtual void CopyTo(std::vector<Node>& array, int arrayIndex) const {
        CheckCopyTarget(array.size(), arrayIndex, List().size());
        std::copy(List().begin(), List().end(), array.begin() + arrayIndex);
    }
    virtual bool Remove(const Node& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    virtual const std::vector<Node>& Elements() const { return List(); }
    virtual void Clear() { List().clear(); }

    // The field dictionary. A key read of a missing key throws ArgumentError.
    virtual const Node& operator[](std::string_view key) const {
        const auto found = Dictionary().find(key);
        if (found == Dictionary().end()) {
            throw engine::ArgumentError("[AnyValue] The given key '" + std::string(key) +
                                        "' was not present in the dictionary");
        }
        return found->second;
    }
    // A key write: adds the field, or replaces the node of an existing one.
    virtual void SetField(std::string key, Node node) {
        CheckNotInside(node);
        Dictionary()[std::move(key)] = std::move(node);
    }
    virtual std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& entry : Dictionary()) keys.push_back(entry.first);
        return keys;
    }
    virtual std::vector<Node> Values() const {
        std::vector<Node> values;
        for (const auto& entry : Dictionary()) values.push_back(entry.second);
        return values;
    }
    virtual bool ContainsKey(std::string_view key) const { return Dictionary().find(key) != Dictionary().end(); }
    // Adds a field; ArgumentError when the key exists.
    virtual void Add(std::string key, Node node) {
        if (ContainsKey(key)) {
            throw engine::ArgumentError("[AnyValue] An item with the same key has already been added. Key: " + key);
        }
        CheckNotInside(node);
        Dictionary().emplace(std::move(key), std::move(node));
    }
    virtual bool Remove(std::string_view key) {
        const auto found = Dictionary().find(key);
        if (found == Dictionary().end()) return false;
        Dictionary().erase(found);
        return true;
    }
    virtual std::optional<Node> TryGetValue(std::string_view key) const {
        const auto found = Dictionary().find(key);
        if (found == Dictionary().end()) return std::nullopt;
        return found->second;
    }
    virtual void Add(const Field& field) { Add(field.first, field.second); }
    // True when the key holds that very node.
    virtual bool Contains(const Field& field) const {
        const auto found = Dictionary().find(field.first);
        return found != Dictionary().end() && found->second == field.second;
    }
    virtual void CopyTo(std::vector<Field>& array, int arrayIndex) const {
        CheckCopyTarget(array.size(), arrayIndex, Dictionary().size());
        std::copy(Dictionary().begin(), Dictionary().end(), array.begin() + arrayIndex);
    }
    virtual bool Remove(const Field& field) {
        if (!Contains(field)) return false;
        return Remove(std::string_view(field.first));
    }
    virtual const Fields& GetFields() const { return Dictionary(); }

protected:
    AnyValueBase() = default;

private:
    static AnyValueBase& Base(T& node) { return node; }

    std::vector<Node>& List() {
        if (!_arrayElements) throw engine::NullReferenceError("[AnyValue] The node has no element list");
        return *_arrayElements;
    }
    const std::vector<Node>& List() const { return const_cast<AnyValueBase*>(this)->List(); }
    Fields& Dictionary() {
        if (!_objectFields) throw engine::NullReferenceError("[AnyValue] The node has no field dictionary");
        return *_objectFields;
    }
    const Fields& Dictionary() const { return const_cast<AnyValueBase*>(this)->Dictionary(); }

    // A node placed in itself, or in a node below it, would make a cycle: ArgumentError. The nodes
    // below `item` are each visited once.
    void CheckNotInside(const Node& item) const {
        if (!item) return;
        std::vector<const AnyValueBase*> pending{item.get()};
        std::set<const AnyValueBase*> seen;
        while (!pending.empty()) {
            const AnyValueBase* node = pending.back();
            pending.pop_back();
            if (node == this) throw engine::ArgumentError("[AnyValue] A node cannot be placed inside itself");
            if (!seen.insert(node).second) continue;
            if (node->_arrayElements) {
                for (const Node& child : *node->_arrayElements) {
                    if (child) pending.push_back(child.get());
                }
            }
            if (node->_objectFields) {
                for (const auto& entry : *node->_objectFields) {
                    if (entry.second) pending.push_back(entry.second.get());
                }
            }
        }
    }

    // Takes the children of this node and, one by one, of every child no one else holds, before each is
    // freed: a freed node then has no children left to free in its turn.
    void ReleaseChildren() noexcept {
        std::vector<Node> pending;
        TakeChildren(*this, pending);
        while (!pending.empty()) {
            Node node = std::move(pending.back());
            pending.pop_back();
            if (node && node.use_count() == 1) TakeChildren(Base(*node), pending);
        }
    }
    static void TakeChildren(AnyValueBase& node, std::vector<Node>& into) {
        if (node._arrayElements) {
            for (Node& child : *node._arrayElements) into.push_back(std::move(child));
            node._arrayElements->clear();
        }
        if (node._objectFields) {
            for (auto& entry : *node._objectFields) into.push_back(std::move(entry.second));
            node._objectFields->clear();
        }
    }

    // The index as a position of the element list; `atEnd` also allows the position after the last.
    size_t CheckedIndex(int index, bool atEnd) const {
        const size_t count = List().size();
        if (index < 0 || static_cast<size_t>(index) > count || (!atEnd && static_cast<size_t>(index) == count)) {
            throw engine::ArgumentOutOfRangeError("[AnyValue] Index was out of range");
        }
        return static_cast<size_t>(index);
    }
    static void CheckCopyTarget(size_t size, int arrayIndex, size_t count) {
        if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) > size ||
            size - static_cast<size_t>(arrayIndex) < count) {
            throw engine::ArgumentError("[AnyValue] The destination array is too small");
        }
    }

    EAnyValueType _type = EAnyValueType::NULL_TYPE;
    std::string _simpleValue;
    std::optional<std::vector<Node>> _arrayElements;
    std::optional<Fields> _objectFields;
};

}  // namespace BraskEngine
