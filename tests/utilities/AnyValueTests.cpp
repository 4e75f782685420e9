/*
 * Pins down how an AnyValue tree node behaves as null, text, array or object. A node's kind
 * decides which questions it answers: in the cases tried, the TryGet calls return nullopt on a
 * node of another kind, while calls that need an absent list or dictionary throw. Nodes are shared
 * pointers, so one node may stand in several places, but it may not come to contain itself. Within
 * a test the order of calls matters, because the assertions follow one tree through its changes.
 */
#include "utilities/data/AnyValue.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BraskEngine::AnyValue;
using BraskEngine::EAnyValueType;
namespace AnyExt = BraskEngine::AnyValueExtensions;

TEST(AnyValueTests, ANewNodeIsNullAndAnswersNothing) {
    const AnyValue node;
    EXPECT_EQ(node._pType(), EAnyValueType::NULL_TYPE);
    EXPECT_EQ(engine::EnumName(node._pType()), "NULL");
    EXPECT_EQ(node.TryGetSimpleValue(), std::nullopt);
    EXPECT_EQ(node.TryGetArrayLength(), std::nullopt);
    EXPECT_EQ(node.TryGetObjectField("a"), std::nullopt);
    EXPECT_EQ(node.TryGetArrayElement(0), std::nullopt);
    // Count and Enumerate serve both arrays and objects, so on a node of neither kind they throw
    // instead of answering zero.
    EXPECT_THROW((void)node.Count(), engine::NotImplementedError);
    EXPECT_THROW((void)node.Enumerate(), engine::NotImplementedError);
    EXPECT_FALSE(node.IsReadOnly());
}

TEST(AnyValueTests, SimpleNodesHoldATextAndKeepTheirKind) {
    const AnyValue::Node five = AnyValue::NewSimple("5");
    EXPECT_EQ(five->_pType(), EAnyValueType::SIMPLE);
    EXPECT_EQ(five->TryGetSimpleValue(), "5");
    EXPECT_EQ(five->TryGetArrayLength(), std::nullopt);
    EXPECT_THROW((void)five->Count(), engine::NotImplementedError);

    const AnyValue::Node array = AnyValue::NewArray();
    // Writing a text does not turn the array into a simple node: the raw getter shows the text,
    // while TryGetSimpleValue goes by the kind.
    array->_pSimpleValue("text");
    EXPECT_EQ(array->_pType(), EAnyValueType::ARRAY);
    EXPECT_EQ(array->_pSimpleValue(), "text");
    EXPECT_EQ(array->TryGetSimpleValue(), std::nullopt);
}

TEST(AnyValueTests, ArraysAreListsOfTheirElements) {
    const AnyValue::Node array = AnyValue::NewArray();
    const AnyValue::Node first = AnyValue::NewSimple("a");
    const AnyValue::Node second = AnyValue::NewSimple("b");
    array->Add(first);
    array->Add(second);
    EXPECT_EQ(array->Count(), 2);
    EXPECT_EQ(array->TryGetArrayLength(), 2);
    EXPECT_EQ(array->TryGetArrayElement(1), second);
    EXPECT_EQ(array->TryGetArrayElement(2), std::nullopt);
    // Past the end is an empty answer, but a negative index is an error.
    EXPECT_THROW((void)array->TryGetArrayElement(-1), engine::ArgumentOutOfRangeError);

    array->Insert(0, second);  // one node in two places
    EXPECT_EQ(array->IndexOf(second), 0);
    EXPECT_EQ((*array)[2], second);
    // The list is b, a, b here; Remove drops the first match and leaves a, b.
    EXPECT_TRUE(array->Remove(second));
    EXPECT_EQ(array->Elements(), (std::vector<AnyValue::Node>{first, second}));
    (*array)[0] = second;
    EXPECT_FALSE(array->Contains(first));
    std::vector<AnyValue::Node> copy(3);
    array->CopyTo(copy, 1);
    EXPECT_EQ(copy, (std::vector<AnyValue::Node>{nullptr, second, second}));
    // Two elements from index 2 need four slots and the target has three.
    EXPECT_THROW(array->CopyTo(copy, 2), engine::ArgumentError);
    const std::vector<AnyValue::Entry> entries = array->Enumerate();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, std::nullopt);
    array->RemoveAt(0);
    EXPECT_THROW((*array)[1], engine::ArgumentOutOfRangeError);
    EXPECT_THROW(array->Insert(3, first), engine::ArgumentOutOfRangeError);
    array->Clear();
    EXPECT_EQ(array->Count(), 0);

    EXPECT_THROW((void)array->ContainsKey("a"), engine::NullReferenceError);  // an array has no fields
}

TEST(AnyValueTests, ObjectsAreDictionariesOfTheirFields) {
    const AnyValue::Node object = AnyValue::NewObject();
    const AnyValue::Node a = AnyValue::NewSimple("1");
    object->Add("a", a);
    object->Add({"b", AnyValue::NewSimple("2")});
    EXPECT_EQ(object->Count(), 2);
    EXPECT_EQ(object->TryGetObjectField("a"), a);
    EXPECT_EQ(object->TryGetObjectField("c"), std::nullopt);
    EXPECT_EQ(object->TryGetValue("c"), std::nullopt);
    EXPECT_EQ((*object)["a"], a);
    // Indexing demands the key, unlike the TryGet calls, and Add below refuses a key that exists;
    // SetField is the call that replaces.
    EXPECT_THROW((void)(*object)["c"], engine::ArgumentError);
    EXPECT_THROW(object->Add("a", a), engine::ArgumentError);
    EXPECT_EQ(object->Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(object->Contains(AnyValue::Field{"a", a}));
    EXPECT_FALSE(object->Contains(AnyValue::Field{"b", a}));

    object->SetField("b", a);
    EXPECT_EQ(object->Values(), (std::vector<AnyValue::Node>{a, a}));
    // Removal by field matches key and value; once it has succeeded, removing by key finds
    // nothing.
    EXPECT_TRUE(object->Remove(AnyValue::Field{"b", a}));
    EXPECT_FALSE(object->Remove(std::string_view("b")));
    object->SetField("n", nullptr);  // a field may hold no node
    // An optional holding a null node, which differs from the nullopt of an absent field.
    EXPECT_EQ(object->TryGetObjectField("n"), AnyValue::Node());
    std::vector<AnyValue::Field> fields(2);
    object->CopyTo(fields, 0);
    EXPECT_EQ(fields[0].first, "a");
    EXPECT_EQ(object->Enumerate().size(), 2u);
    EXPECT_EQ(object->Enumerate()[0].key, "a");

    // Clear works on the element list, so an object throws and keeps its fields.
    EXPECT_THROW(object->Clear(), engine::NullReferenceError);  // the element list is absent
    EXPECT_EQ(object->Count(), 2);
}

TEST(AnyValueTests, KindTests) {
    struct Case {
        EAnyValueType type;
        bool simple, array, object;
    };
    // A null node is none of the three kinds.
    const Case cases[] = {{EAnyValueType::NULL_TYPE, false, false, false},
                          {EAnyValueType::SIMPLE, true, false, false},
                          {EAnyValueType::ARRAY, false, true, false},
                          {EAnyValueType::OBJECT, false, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(AnyExt::IsSimple(c.type), c.simple);
        EXPECT_EQ(AnyExt::IsArray(c.type), c.array);
        EXPECT_EQ(AnyExt::IsObject(c.type), c.object);
    }
}

TEST(AnyValueTests, ADeepTreeIsFreedWithoutRecursion) {
    auto root = AnyValue::NewArray();
    // The raw pointer stays valid after the child is moved in, as the parent then owns it.
    AnyValue* innermost = root.get();
    for (int depth = 0; depth < 100000; ++depth) {
        auto child = AnyValue::NewArray();
        AnyValue* next = child.get();
        innermost->Add(std::move(child));
        innermost = next;
    }
    innermost->Add(AnyValue::NewSimple("leaf"));
    // A node held elsewhere outlives the tree it stood in, with its own children.
    auto shared = AnyValue::NewObject();
    shared->Add("kept", AnyValue::NewSimple("yes"));
    root->Add(shared);
    // Dropping the root frees 100001 nested arrays; one destructor call inside another per level
    // could exhaust the stack.
    root.reset();
    EXPECT_EQ((*shared)["kept"]->_pSimpleValue(), "yes");
}

TEST(AnyValueTests, ANodeIsRefusedInsideItself) {
    auto root = AnyValue::NewObject();
    auto list = AnyValue::NewArray();
    root->Add("list", list);
    EXPECT_THROW(list->Add(list), engine::ArgumentError);
    EXPECT_THROW(list->Insert(0, root), engine::ArgumentError) << "the root holds the list";
    EXPECT_THROW(root->SetField("self", root), engine::ArgumentError);
    EXPECT_THROW(root->Add("again", root), engine::ArgumentError);
    // A refused call leaves the container as it was: list is empty and root still holds its one
    // field.
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(root->Count(), 1);
    // The same node in two places is no cycle.
    auto leaf = AnyValue::NewSimple("x");
    list->Add(leaf);
    root->Add("leaf", leaf);
    list->Add(leaf);
    EXPECT_EQ(list->Count(), 2);
}
