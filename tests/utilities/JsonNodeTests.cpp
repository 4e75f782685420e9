/*
 * Checks the JSON tree node: ordered members, kinds that settle on first use, refused operations,
 * and the two text outputs. A None node has no settled kind; keyed access makes it an Object, and
 * Add or ClearToArray makes it an Array, while Count and At refuse it. Once settled, a node
 * rejects operations meant for another kind. ToString gives a scalar's plain text, whereas ToJson
 * sends the whole tree to a writer.
 */
#include "utilities/json/JsonNode.h"
#include "utilities/json/JsonTextWriter.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BraskEngine::JsonMember;
using BraskEngine::JsonNode;
using BraskEngine::JsonNodePtr;
using BraskEngine::JsonNodeType;

namespace {

// Reading Members() turns a None node into an Object, so calling this is not a neutral look at the
// node.
std::vector<std::string> KeysOf(const JsonNodePtr& node) {
    std::vector<std::string> keys;
    for (const JsonMember& member : node->Members()) keys.push_back(member.key);
    return keys;
}

}  // namespace

TEST(JsonNodeTests, MembersKeepFirstInsertionOrderAcrossReplaceAndRemove) {
    const JsonNodePtr node = JsonNode::Make(JsonNodeType::Object);
    node->Set("b", JsonNode::Make(1));
    node->Set("a", JsonNode::Make(2));
    node->Set("c", JsonNode::Make(3));
    node->Set("b", JsonNode::Make(4));  // replaced in place
    EXPECT_EQ(KeysOf(node), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(node->Get("b")->IntValue(), 4);

    EXPECT_TRUE(node->Remove("a"));
    // Removing a key that is already gone reports false and does not throw.
    EXPECT_FALSE(node->Remove("a"));
    node->Set("a", JsonNode::Make(5));  // a removed key comes back at the end
    EXPECT_EQ(KeysOf(node), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(node->Count(), 3u);
    EXPECT_EQ(node->At(1)->IntValue(), 3);  // indexed access follows member order
}

TEST(JsonNodeTests, KeysAreExactAndCaseSensitive) {
    const JsonNodePtr node = JsonNode::Make(JsonNodeType::Object);
    node->Set("Key", JsonNode::Make(1));
    EXPECT_TRUE(node->Has("Key"));
    EXPECT_FALSE(node->Has("key"));
    EXPECT_FALSE(node->Has("Key "));
    // The empty string is an ordinary key, which the parser can also produce.
    node->Set("", JsonNode::Make(2));
    EXPECT_TRUE(node->Has(""));
}

TEST(JsonNodeTests, LargeObjectsFindReplaceAndRemoveLikeSmallOnes) {
    // Large enough to be indexed; every operation must agree with the member order.
    const JsonNodePtr node = JsonNode::Make(JsonNodeType::Object);
    for (int i = 0; i < 200; ++i) node->Set("key" + std::to_string(i), JsonNode::Make(i));
    // Replaces 67 values, those of keys 0, 3, 6 up to 198, without changing the count or the
    // order.
    for (int i = 0; i < 200; i += 3) node->Set("key" + std::to_string(i), JsonNode::Make(-i));
    // Removes the 100 odd keys, among them key3, which had just been replaced. Many positions
    // shift, so an index beside the member list has to follow.
    for (int i = 1; i < 200; i += 2) EXPECT_TRUE(node->Remove("key" + std::to_string(i)));
    node->Set("key1", JsonNode::Make(1000));

    // 200 - 100 + 1 = 101: key1 was removed with the odd keys and then added again, which puts it
    // last.
    ASSERT_EQ(node->Count(), 101u);
    EXPECT_EQ(node->Members().front().key, "key0");
    EXPECT_EQ(node->Members().back().key, "key1");
    EXPECT_EQ(node->Get("key6")->IntValue(), -6);
    EXPECT_EQ(node->Get("key8")->IntValue(), 8);
    EXPECT_EQ(node->Get("key1")->IntValue(), 1000);
    EXPECT_FALSE(node->Has("key3"));
    // Goes through the members in order and looks each one up by key, so the two views must agree
    // after the removals.
    for (size_t i = 0; i < node->Count(); ++i) EXPECT_TRUE(node->Has(node->Members()[i].key));
}

TEST(JsonNodeTests, NoneBecomesObjectAtKeyedAccessAndArrayAtFirstAppend) {
    // A fresh node is used for each operation because the first one settles the kind. Even a
    // lookup that finds nothing does so.
    JsonNode forKey;
    EXPECT_FALSE(forKey.Has("x"));
    EXPECT_EQ(forKey.Kind(), JsonNodeType::Object);

    JsonNode forMembers;
    EXPECT_TRUE(forMembers.Members().empty());
    EXPECT_EQ(forMembers.Kind(), JsonNodeType::Object);

    JsonNode forRemove;
    EXPECT_FALSE(forRemove.Remove("x"));
    EXPECT_EQ(forRemove.Kind(), JsonNodeType::Object);

    JsonNode forAppend;
    forAppend.Add(JsonNode::Make(1));
    EXPECT_EQ(forAppend.Kind(), JsonNodeType::Array);
    EXPECT_EQ(forAppend.Count(), 1u);
}

TEST(JsonNodeTests, WrongKindsAreRefusedWithInvalidOperation) {
    JsonNode array(JsonNodeType::Array);
    EXPECT_THROW(array.Has("x"), engine::InvalidOperationError);  // not a dictionary
    JsonNode scalar(5);
    EXPECT_THROW(scalar.Set("x", nullptr), engine::InvalidOperationError);
    EXPECT_THROW(scalar.Add(nullptr), engine::InvalidOperationError);  // not a list
    JsonNode object(JsonNodeType::Object);
    EXPECT_THROW(object.Add(nullptr), engine::InvalidOperationError);
    // Clearing is refused for an object, so its members are not silently dropped.
    EXPECT_THROW(object.ClearToArray(), engine::InvalidOperationError);
    JsonNode none;
    EXPECT_THROW(none.Count(), engine::InvalidOperationError);  // not a collection
    EXPECT_THROW(none.At(0), engine::InvalidOperationError);
    // The failed Count and At calls left the kind alone, unlike the keyed reads, which convert.
    EXPECT_EQ(none.Kind(), JsonNodeType::None);
    EXPECT_THROW(scalar.Count(), engine::InvalidOperationError);
    EXPECT_THROW(scalar.StringValue(), engine::InvalidOperationError);

    // EXPECT_THROW cannot look at the message, hence the explicit catch; FAIL() is reached if
    // nothing is thrown.
    try {
        array.Get("x");
        FAIL();
    } catch (const engine::InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("not a dictionary"), std::string::npos);
    }
}

TEST(JsonNodeTests, IndexOutsideTheCollectionAndAbsentKeysAreErrors) {
    JsonNode array(JsonNodeType::Array);
    array.Add(JsonNode::Make(1));
    // With one element, index 1 is the first one outside the range.
    EXPECT_THROW(array.At(1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(array.RemoveAt(1), engine::ArgumentOutOfRangeError);
    JsonNode object(JsonNodeType::Object);
    // Get treats an absent key as an error, so callers that are not sure of a key need Has first.
    EXPECT_THROW(object.Get("missing"), engine::ArgumentError);
}

TEST(JsonNodeTests, NullReferencesAreKeptWhenCodeStoresThem) {
    JsonNode object(JsonNodeType::Object);
    object.Set("a", nullptr);
    // A null reference counts as present: Has is true and Get returns null, where an absent key
    // would throw.
    EXPECT_TRUE(object.Has("a"));
    EXPECT_EQ(object.Get("a"), nullptr);
    JsonNode array(JsonNodeType::Array);
    array.Add(nullptr);
    EXPECT_EQ(array.Count(), 1u);
}

TEST(JsonNodeTests, ClearToArrayEmptiesAnArrayAndTurnsNoneIntoOne) {
    JsonNode array(JsonNodeType::Array);
    array.Add(JsonNode::Make(1));
    array.ClearToArray();
    EXPECT_EQ(array.Count(), 0u);
    JsonNode none;
    none.ClearToArray();
    EXPECT_TRUE(none.IsArray());
}

TEST(JsonNodeTests, TextForm) {
    struct Case {
        JsonNodePtr node;
        std::string text;
    };
    // The braces around the int64_t select the 64-bit form. Whole doubles lose their fraction, so
    // 3.0 gives 3. Small numbers change to exponent form between 0.0001 and 1e-5, with at least
    // two exponent digits. Rounding to 15 digits hides the binary error of 0.1 + 0.2.
    const Case cases[] = {
        {JsonNode::Make("t\u00e9xt"), "t\u00e9xt"},
        {JsonNode::Make(-12), "-12"},
        {JsonNode::Make(int64_t{-9000000000}), "-9000000000"},
        {JsonNode::Make(0.5), "0.5"},
        {JsonNode::Make(3.0), "3"},
        {JsonNode::Make(1e20), "1E+20"},
        {JsonNode::Make(1e-5), "1E-05"},
        {JsonNode::Make(0.0001), "0.0001"},
        {JsonNode::Make(0.1 + 0.2), "0.3"},  // 15 significant digits
        {JsonNode::Make(123456789012345678.0), "1.23456789012346E+17"},
        {JsonNode::Make(true), "True"},
        {JsonNode::Make(false), "False"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.node->ToString(), c.text);
    // Containers give a placeholder naming their kind, never JSON.
    EXPECT_EQ(JsonNode(JsonNodeType::Object).ToString().find('{'), std::string::npos);
    EXPECT_NE(JsonNode(JsonNodeType::Array).ToString().find("Array"), std::string::npos);
    EXPECT_NE(JsonNode().ToString().find("None"), std::string::npos);
}

TEST(JsonNodeTests, TreeWriterWritesNoneAsEmptyObjectAndNullReferencesAsNull) {
    const JsonNodePtr root = JsonNode::Make(JsonNodeType::Object);
    // Make without arguments gives a None node, the same kind the parser gives for an empty
    // object, so {} is written back as {}.
    root->Set("none", JsonNode::Make());
    root->Set("null", nullptr);
    const JsonNodePtr list = JsonNode::Make(JsonNodeType::Array);
    list->Add(nullptr);
    list->Add(JsonNode::Make("x"));
    root->Set("list", list);

    BraskEngine::JsonTextWriter writer;
    root->ToJson(writer);
    // The null element keeps its place, so "x" stays second. Reading this text with LoadJson would
    // not restore the tree exactly: null elements are dropped there, and a null member becomes the
    // string "Null".
    EXPECT_EQ(writer.Text(), R"({"none":{},"null":null,"list":[null,"x"]})");
    EXPECT_TRUE(writer.IsValidating());  // switched off only while the tree was written
}
