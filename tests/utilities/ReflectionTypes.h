/*
 * Declares registered types that cover the member kinds the reflection code must handle: plain
 * fields, lists, arrays, packed flags, records by value, shared records, object handles and
 * properties. Describe registers a type's members under the names by which tests look them up.
 * Some registrations are awkward on purpose: one name used by both a base and a derived field, and
 * one shared by a field and a property of different types. LooseList adds a list without a
 * declared element type, served by a handwritten descriptor.
 */
#pragma once

// Registered test types for the reflection and data path tests.

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/ValueRef.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace reflection_testing {

// A record held by value.
struct ReflectPoint {
    int x = 0;
    int y = 0;

    // Both coordinates are registered, so a path can go on from a member holding a point to its x
    // or y.
    static void Describe(engine::RecordBuilder<ReflectPoint>& r) {
        ENGINE_FIELD(r, x);
        ENGINE_FIELD(r, y);
    }
};

// A record held by shared reference, holding a record by value.
struct ReflectNode {
    std::string name;
    ReflectPoint at;
    std::vector<int> values;

    static void Describe(engine::RecordBuilder<ReflectNode>& r) {
        ENGINE_FIELD(r, name);
        ENGINE_FIELD(r, at);
        ENGINE_FIELD(r, values);
    }
};

// Supplies a private field whose name the derived class uses again.
class ReflectBase : public engine::Component {
    ENGINE_TYPE_INLINE(ReflectBase, engine::Component, "ReflectBase")
public:
    // Accessors for tests: from outside, _count on a ReflectHolder means the derived field, and
    // this one is private.
    int BaseCount() const { return _count; }
    void SetBaseCount(int count) { _count = count; }

    // As a member of the class, Describe may name the private field; the access flag marks it as
    // private for lookups too.
    static void Describe(engine::TypeBuilder<ReflectBase>& t) { ENGINE_FIELD(t, _count, engine::FieldAccess::Private); }

private:
    // Starts at 1 and the derived field at 2, so the two can be told apart even before a test sets
    // them.
    int _count = 1;
};

class ReflectHolder : public ReflectBase {
    ENGINE_TYPE_INLINE(ReflectHolder, ReflectBase, "ReflectHolder")
public:
    int _count = 2;  // the base's private field of the same name comes first
    int _number = 0;
    std::string _text;
    std::vector<int> _list;
    std::array<int, 3> _triple{};
    std::array<std::string, 2> _names{};
    std::vector<bool> _flags;
    ReflectPoint _point;
    std::vector<ReflectPoint> _points;
    engine::Ref<ReflectHolder> _peer;
    int _sharedField = 0;  // registered as a field "shared"; a property "shared" is a float

    int _pDoubled() const { return _number * 2; }
    const std::string& _pLabel() const { return _label; }
    void _pLabel(std::string label) { _label = std::move(label); }
    // Returns a copy, so changes to the result reach the holder only through the setter.
    std::vector<int> _pItems() const { return _items; }
    void _pItems(std::vector<int> items) {
        _items = std::move(items);
        // Counts setter calls, so a test can tell one write of a whole list from several.
        ++_itemsSet;
    }
    ReflectPoint _pCorner() const { return _corner; }
    // Like the items, the corner is read by value: a changed x is lost unless the whole point is
    // set again.
    void _pCorner(ReflectPoint corner) { _corner = corner; }
    // There is no setter, but the returned pointer shares the node with the holder, so changes
    // made through it are seen there.
    std::shared_ptr<ReflectNode> _pNode() const { return _node; }
    float _pShared() const { return 0.5f; }

    // The fields from here on back the properties. They are public for direct checks but not
    // registered, so lookup by name does not find them.
    std::string _label;
    std::vector<int> _items;
    int _itemsSet = 0;
    ReflectPoint _corner;
    std::shared_ptr<ReflectNode> _node;

    static void Describe(engine::TypeBuilder<ReflectHolder>& t) {
        ENGINE_FIELD(t, _count);
        ENGINE_FIELD(t, _number);
        ENGINE_FIELD(t, _text);
        ENGINE_FIELD(t, _list);
        ENGINE_FIELD(t, _triple);
        ENGINE_FIELD(t, _names);
        ENGINE_FIELD(t, _flags);
        ENGINE_FIELD(t, _point);
        ENGINE_FIELD(t, _points);
        ENGINE_FIELD(t, _peer);
        // Registered by hand because the name differs from the member's. The property below takes
        // the same name with type float, so a lookup that wants a float must pass over this int.
        t.Field("shared", &ReflectHolder::_sharedField);
        t.Property("_pDoubled", &ReflectHolder::_pDoubled);
        // Getter and setter are overloads of one name, told apart by their signatures. They are
        // public in C++; it is this flag that makes the property private to reflection.
        t.Property("_pLabel", &ReflectHolder::_pLabel, &ReflectHolder::_pLabel, engine::FieldAccess::Private);
        t.Property("_pItems", &ReflectHolder::_pItems, &ReflectHolder::_pItems);
        t.Property("_pCorner", &ReflectHolder::_pCorner, &ReflectHolder::_pCorner);
        t.Property("_pNode", &ReflectHolder::_pNode);
        t.Property("shared", &ReflectHolder::_pShared);
    }
};

// A list whose elements have no declared type (the platform's non-generic list).
struct LooseList {
    std::vector<engine::ValueRef> items;
};

// Tells reflection how to handle a LooseList behind a void pointer. The casts are unchecked, so
// callers must pass the address of a LooseList.
class LooseListDescriptor final : public engine::TypeDescriptor {
public:
    LooseListDescriptor() : TypeDescriptor(Kind::List) {}
    std::string Name() const override { return "LooseList"; }
    int Count(const void* list) const override {
        return static_cast<int>(static_cast<const LooseList*>(list)->items.size());
    }
    engine::ValueRef ElementAt(void* list, int index) const override {
        // Checked while the index is still signed: -1 cast to size_t would become a huge position.
        CheckIndex(index, Count(list));
        return static_cast<LooseList*>(list)->items[static_cast<size_t>(index)];
    }
    void SetElementAt(void* list, int index, const engine::ValueRef& value) const override {
        CheckIndex(index, Count(list));
        // Replaces the stored reference as it is, without a type check, so one list may mix
        // element types.
        static_cast<LooseList*>(list)->items[static_cast<size_t>(index)] = value;
    }
    void Clear(void* list) const override { static_cast<LooseList*>(list)->items.clear(); }
    void Append(void* list, const engine::ValueRef& value) const override {
        static_cast<LooseList*>(list)->items.push_back(value);
    }
};

}  // namespace reflection_testing

// Ties LooseList to its descriptor. It stands outside reflection_testing because a specialization
// must be declared in a namespace enclosing the template, and it must come before the first use
// that would instantiate DescriptorFor for this type.
template <>
struct engine::DescriptorFor<reflection_testing::LooseList> {
    using type = reflection_testing::LooseListDescriptor;
};
