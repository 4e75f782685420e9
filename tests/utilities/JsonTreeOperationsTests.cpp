/*
 * Exercises the operations on whole JSON trees: merging, deep copying, adding children by
 * reference, visiting, removing, searching and printing. Trees are mostly parsed from text with
 * LoadJson, changed or combined, and then compared as text or by node pointer. The pointer checks
 * matter because nodes are held through shared handles, so copying or sharing a child decides who
 * sees later changes. Null members are set by hand, because a parsed null becomes a text node
 * instead of a null pointer.
 */
#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonTreeOperations.h"
#include "utilities/json/JsonWriting.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BraskEngine::JsonMember;
using BraskEngine::JsonNode;
using BraskEngine::JsonNodePtr;
using BraskEngine::JsonNodeType;
using namespace BraskEngine::Extensions;

namespace {

// Comparing the compact text checks member order along with content. SafeToJson borrows the shared
// writing session, so it gives an empty text while a session is open.
std::string Json(const JsonNodePtr& node) { return SafeToJson(node); }

}  // namespace

TEST(JsonTreeOperationsTests, MergeOverlaysKeyByKeyAtEveryDepth) {
    const JsonNodePtr a = LoadJson(R"({"a":1,"b":{"x":1}})");
    const JsonNodePtr b = LoadJson(R"({"b":{"y":2},"c":3})");
    const JsonNodePtr merged = MergeJsonObjects(a, b);
    EXPECT_EQ(Json(merged), R"({"a":1,"b":{"x":1,"y":2},"c":3})");
    EXPECT_EQ(Json(a), R"({"a":1,"b":{"x":1}})");  // inputs unchanged
    // The merged "b" must be a node of its own: if it were shared with an input, the added "z"
    // would show up in that input's text.
    merged->Get("b")->Set("z", JsonNode::Make(9));
    EXPECT_EQ(Json(b), R"({"b":{"y":2},"c":3})");

    // Merging goes deeper only where both sides hold objects. Arrays are not joined, and a
    // differing kind is replaced whole by the second input's value.
    EXPECT_EQ(Json(MergeJsonObjects(LoadJson(R"({"k":[1,2],"o":{"p":1}})"), LoadJson(R"({"k":5,"o":[7]})"))),
              R"({"k":5,"o":[7]})");
    EXPECT_EQ(Json(MergeJsonObjects(LoadJson(R"({"k":1})"), LoadJson(R"({"k":{"p":1}})"))), R"({"k":{"p":1}})");

    // An input that is not an object counts as an empty one, so two such inputs still give a new,
    // usable object.
    const JsonNodePtr array = JsonNode::Make(JsonNodeType::Array);
    const JsonNodePtr object = LoadJson(R"({"q":1})");
    for (const JsonNodePtr& result : {MergeJsonObjects(nullptr, nullptr), MergeJsonObjects(array, array)}) {
        EXPECT_TRUE(result->IsObject());
        EXPECT_EQ(result->Count(), 0u);
    }
    const JsonNodePtr copy = MergeJsonObjects(array, object);
    EXPECT_EQ(Json(copy), R"({"q":1})");
    // Even with nothing to merge into it, the second input is copied and not handed back.
    EXPECT_NE(copy, object);
}

TEST(JsonTreeOperationsTests, MergeChildrenInPlace) {
    const JsonNodePtr target = LoadJson(R"({"a":{"x":1},"b":2})");
    const JsonNodePtr patch = JsonNode::Make(JsonNodeType::Object);
    patch->Set("a", LoadJson(R"({"y":2})"));
    // A member holding a null pointer is still a member, so the merge has to carry it over as key
    // "n" with no node.
    patch->Set("n", nullptr);
    patch->Set("b", JsonNode::Make("two"));
    EXPECT_TRUE(MergeJsonObjectChildren(target, patch));
    ASSERT_EQ(target->Count(), 3u);
    EXPECT_EQ(Json(target->Get("a")), R"({"x":1,"y":2})");
    EXPECT_EQ(target->Get("b")->StringValue(), "two");
    EXPECT_TRUE(target->Has("n"));
    EXPECT_EQ(target->Get("n"), nullptr);

    // Make() without arguments gives a None node. Some keyed reads turn such a node into an
    // object, so the kind is checked again after the refused merge.
    const JsonNodePtr none = JsonNode::Make();
    EXPECT_FALSE(MergeJsonObjectChildren(none, patch));
    EXPECT_EQ(none->Kind(), JsonNodeType::None);  // kind tests change nothing
    EXPECT_FALSE(MergeJsonObjectChildren(target, nullptr));
}

TEST(JsonTreeOperationsTests, DeepCopySharesNothing) {
    const JsonNodePtr source = LoadJson(R"({"e":{},"o":{"k":[1,"s",2.5,true,9000000000]}})");
    source->Get("o")->Set("held", nullptr);
    // The parsed {} under "e" is a None node, so a real empty object has to be made explicitly.
    // The copy must keep the two kinds apart.
    source->Set("emptyObject", JsonNode::Make(JsonNodeType::Object));
    const JsonNodePtr copy = DeepCopyJson(source);
    EXPECT_EQ(copy->Get("e")->Kind(), JsonNodeType::None);
    EXPECT_TRUE(copy->Get("emptyObject")->IsObject());
    EXPECT_EQ(copy->Get("o")->Get("held"), nullptr);
    EXPECT_NE(copy->Get("o"), source->Get("o"));
    // Scalars are duplicated as well, not just the containers around them.
    EXPECT_NE(copy->Get("o")->Get("k")->At(1), source->Get("o")->Get("k")->At(1));
    EXPECT_EQ(copy->Get("o")->Get("k")->At(4)->LongValue(), 9000000000);
    copy->Get("o")->Get("k")->Add(JsonNode::Make(1));
    EXPECT_EQ(source->Get("o")->Get("k")->Count(), 5u);
    EXPECT_EQ(DeepCopyJson(nullptr), nullptr);
}

TEST(JsonTreeOperationsTests, AddChildrenSharesTheChildNodes) {
    const JsonNodePtr data = LoadJson(R"({"a":1,"b":2})");
    const JsonNodePtr root = LoadJson(R"({"b":{"x":1},"c":3})");
    AddChildren(data, root);
    // An existing key keeps its position: "b" stays at index 1 while its value 2 is replaced by
    // root's node.
    EXPECT_EQ(data->Members()[1].key, "b");
    EXPECT_EQ(data->Get("b"), root->Get("b"));
    root->Get("b")->Set("y", JsonNode::Make(2));
    EXPECT_TRUE(data->Get("b")->Has("y"));

    // Unlike the in-place merge, adding children turns a None target into an object. Other kinds
    // and a null target throw.
    const JsonNodePtr none = JsonNode::Make();
    AddChildren(none, root);
    EXPECT_TRUE(none->IsObject());
    EXPECT_THROW(AddChildren(JsonNode::Make(JsonNodeType::Array), root), engine::InvalidOperationError);
    EXPECT_THROW(AddChildren(nullptr, root), engine::NullReferenceError);
}

TEST(JsonTreeOperationsTests, EnumerateVisitsMembersInOrder) {
    const JsonNodePtr data = LoadJson(R"({"z":1,"a":2})");
    std::vector<std::string> keys;
    Enumerate(data, [&keys](const std::string& key, const JsonNodePtr&) { keys.push_back(key); });
    // Members come in the order they were inserted, so "z" precedes "a"; nothing is sorted.
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a"}));
}

TEST(JsonTreeOperationsTests, TryRemoveByKeyAndByIdentity) {
    const JsonNodePtr object = LoadJson(R"({"a":1,"b":2,"c":3})");
    TryRemove(object, "b");
    TryRemove(object, "missing");
    EXPECT_EQ(Json(object), R"({"a":1,"c":3})");
    // Passing a node instead of a key removes the member holding that very node.
    TryRemove(object, object->Get("c"));
    EXPECT_EQ(Json(object), R"({"a":1})");

    const JsonNodePtr shared = JsonNode::Make(1);
    const JsonNodePtr array = JsonNode::Make(JsonNodeType::Array);
    array->Add(JsonNode::Make(1));
    array->Add(shared);
    array->Add(shared);
    TryRemove(array, JsonNode::Make(1));  // equal content, another node: kept
    EXPECT_EQ(array->Count(), 3u);
    TryRemove(array, shared);  // only the first occurrence
    ASSERT_EQ(array->Count(), 2u);
    // The array was [1, shared, shared], so removing the first occurrence leaves the second one at
    // index 1.
    EXPECT_EQ(array->At(1), shared);

    array->Add(nullptr);
    // The typed null pointer selects the overload taking a node, and it matches the null element
    // just added: three elements become two.
    TryRemove(array, JsonNodePtr());
    EXPECT_EQ(array->Count(), 2u);

    const JsonNodePtr none = JsonNode::Make();
    TryRemove(none, "x");
    TryRemove(none, shared);
    EXPECT_EQ(none->Kind(), JsonNodeType::None);
}

TEST(JsonTreeOperationsTests, FindElements) {
    const JsonNodePtr list = LoadJson(R"([{"id":"3","n":"text"},{"id":3.7,"n":"real"},{"id":3,"n":"int"},5])");
    ASSERT_NE(list, nullptr);
    list->Add(nullptr);

    // The predicate has to test the pointer first, because null elements are offered to it as
    // well.
    const JsonNodePtr five = FindArrayElement(list, [](const JsonNodePtr& e) { return e && e->IsInt(); });
    EXPECT_EQ(five->IntValue(), 5);
    size_t offered = 0;
    EXPECT_EQ(FindArrayElement(list, [&offered](const JsonNodePtr&) { return ++offered, false; }), nullptr);
    EXPECT_EQ(offered, 5u);  // the null element is offered too
    // An empty predicate finds nothing instead of being called.
    EXPECT_EQ(FindArrayElement(list, {}), nullptr);
    EXPECT_EQ(FindArrayElement(JsonNode::Make(JsonNodeType::Object), [](const JsonNodePtr&) { return true; }), nullptr);

    // A search by number also accepts text that reads as that number, so the first element, with
    // id "3", wins over the later ones.
    EXPECT_EQ(FindObjectArrayElement(list, "id", 3)->Get("n")->StringValue(), "text");
    EXPECT_EQ(FindObjectArrayElement(list, "id", "3")->Get("n")->StringValue(), "text");
    TryRemove(list, list->At(0));
    // With the text element gone, 3.7 is cut to 3 and matches before the real integer 3. It does
    // not round up, so the search for 4 below finds nothing, and passes over the bare 5 and the
    // null element on its way.
    EXPECT_EQ(FindObjectArrayElement(list, "id", 3)->Get("n")->StringValue(), "real");
    EXPECT_EQ(FindObjectArrayElement(list, "id", "3"), nullptr);  // no number matches the text
    EXPECT_EQ(FindObjectArrayElement(list, "id", 4), nullptr);
    const JsonNodePtr byPredicate =
        FindObjectArrayElement(list, "id", [](const JsonNodePtr& id) { return id->IsInt(); });
    EXPECT_EQ(byPredicate->Get("n")->StringValue(), "int");
    EXPECT_EQ(FindObjectArrayElement(list, "id", JsonNodePredicate()), nullptr);
}

TEST(JsonTreeOperationsTests, PrettyPrintAndDebugDump) {
    const JsonNodePtr tree = LoadJson(R"({"a":1,"l":["s",{}]})");
    tree->Set("n", nullptr);
    // A container at the top level starts on a new line, an empty object closes on a line of its
    // own, and a null pointer prints as null.
    EXPECT_EQ(PrettyPrint(tree), "\n{\n\t\"a\" : 1,\n\t\"l\" : [\n\t\t\"s\",\n\t\t{\n\t\t}\n\t],\n\t\"n\" : null\n}");

    const JsonNodePtr small = LoadJson(R"({"x":["s"]})");
    // Kind names are right-aligned to 14 columns: 8 spaces and "Object", 9 and "Array", 7 and
    // "Boolean". Keys and values are not shown.
    EXPECT_EQ(ToDebug(small, "T"), "T:\n        Object\n         Array\n        String\n");
    EXPECT_EQ(ToDebug(JsonNode::Make(true)), "       Boolean\n");
    EXPECT_THROW(PrettyPrint(nullptr), engine::NullReferenceError);
}
