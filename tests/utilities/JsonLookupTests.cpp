/*
 * Checks three ways into a parsed JSON tree: one key, a path of typed steps, and a string split at
 * dots and slashes. Absent members give null in all three. A node of the wrong kind makes the key
 * and string lookups throw, whereas the typed path logs an error and returns null. Results are the
 * tree's own nodes, so a lookup that changes a node's kind is seen by later lookups, and the order
 * of calls in a test matters.
 */
#include "utilities/json/JsonExtensions.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using BraskEngine::JsonNode;
using BraskEngine::JsonNodePtr;
using BraskEngine::JsonNodeType;
using namespace BraskEngine::Extensions;

namespace {

// A data path made of (element, index) steps.
class Path : public BraskEngine::IDataPathReadOnly {
public:
    // A step with an index addresses an array and one without addresses a member. Both lists get
    // one entry per step, so they stay parallel.
    Path(std::initializer_list<std::pair<std::string, std::optional<int32_t>>> steps) {
        for (const auto& [element, index] : steps) {
            _elements.push_back(element);
            _indices.push_back(index);
            // A dot goes before a named step unless it comes first, and never before an index:
            // list, 1, id gives "list[1].id".
            _fullPath += index ? "[" + std::to_string(*index) + "]" : (_fullPath.empty() ? "" : ".") + element;
        }
    }
    const std::vector<std::string>& _pElements() const override { return _elements; }
    const std::vector<std::optional<int32_t>>& _pIndices() const override { return _indices; }
    const std::string& _pFullPath() const override { return _fullPath; }

private:
    std::vector<std::string> _elements;
    std::vector<std::optional<int32_t>> _indices;
    std::string _fullPath;
};

JsonNodePtr Sample() {
    // Includes awkward members: a key "0" that looks like an index, empty keys nested in each
    // other, and an empty object.
    return LoadJson(R"({"a":{"b":{"c":7},"0":"zero","":{"":"empty"}},"list":[{"id":1},{"id":2}],"empty":{}})");
}

}  // namespace

TEST(JsonLookupTests, TryGetByKey) {
    const JsonNodePtr root = Sample();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(TryGet(nullptr, "a"), nullptr);
    EXPECT_EQ(TryGet(root, "missing"), nullptr);
    EXPECT_TRUE(TryGet(root, "a")->IsObject());
    // An array has no keys, so this throws, unlike a key that is merely absent.
    EXPECT_THROW(TryGet(TryGet(root, "list"), "x"), engine::InvalidOperationError);

    const JsonNodePtr withNull = JsonNode::Make(JsonNodeType::Object);
    withNull->Set("n", nullptr);
    // A stored null reference and a missing key give the same result, so callers cannot tell them
    // apart here.
    EXPECT_EQ(TryGet(withNull, "n"), nullptr);
}

TEST(JsonLookupTests, KindCheckedTryGetAndTheEmptyNestedObject) {
    const JsonNodePtr root = Sample();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(TryGet(root, "a", JsonNodeType::Array), nullptr);
    EXPECT_NE(TryGet(root, "list", JsonNodeType::Array), nullptr);

    // A parsed empty object is a None node: not an Object for the kind check, found by the plain
    // lookup, and an empty Object after a keyed read.
    EXPECT_EQ(TryGet(root, "empty", JsonNodeType::Object), nullptr);
    const JsonNodePtr empty = TryGet(root, "empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Kind(), JsonNodeType::None);
    // The lookup misses, yet it turns the shared node into an Object. That is why the kind check
    // that failed above succeeds at the end.
    EXPECT_EQ(TryGet(empty, "x"), nullptr);
    EXPECT_EQ(empty->Kind(), JsonNodeType::Object);
    EXPECT_NE(TryGet(root, "empty", JsonNodeType::Object), nullptr);
}

TEST(JsonLookupTests, TryGetByDataPath) {
    const JsonNodePtr root = Sample();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(TryGet(root, Path{{"a", {}}, {"b", {}}, {"c", {}}})->IntValue(), 7);
    EXPECT_EQ(TryGet(root, Path{{"list", {}}, {"1", 1}, {"id", {}}})->IntValue(), 2);
    EXPECT_EQ(TryGet(root, Path{{"a", {}}, {"missing", {}}, {"c", {}}}), nullptr);
    // A path without steps returns the starting node itself.
    EXPECT_EQ(TryGet(root, Path{}), root);
    EXPECT_EQ(TryGet(nullptr, Path{{"a", {}}}), nullptr);
    EXPECT_NE(TryGet(root, Path{{"a", {}}, {"b", {}}}, JsonNodeType::Object), nullptr);
    EXPECT_EQ(TryGet(root, Path{{"a", {}}, {"b", {}}}, JsonNodeType::Array), nullptr);
    // An index outside an existing array throws, although a missing member in the path gives null.
    EXPECT_THROW(TryGet(root, Path{{"list", {}}, {"5", 5}}), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(TryGet(root, Path{{"list", {}}, {"-1", -1}}), engine::ArgumentOutOfRangeError);
}

TEST(JsonLookupTests, DataPathWithTheWrongKindLogsInsteadOfThrowing) {
    const JsonNodePtr root = Sample();
    ASSERT_NE(root, nullptr);
    engine::LogCapture log;
    // The step carries an index, so the object is refused even though it has a member named "0".
    EXPECT_EQ(TryGet(root, Path{{"a", {}}, {"0", 0}}), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[JsonExtensions] TryGet: Current data is not array: Object"), 1u);
    EXPECT_EQ(TryGet(root, Path{{"list", {}}, {"id", {}}}), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[JsonExtensions] TryGet: Current data is not object: Array"), 1u);
    // A None node is not an Object for the path walk, and keeps its kind.
    EXPECT_EQ(TryGet(root, Path{{"empty", {}}, {"x", {}}}), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[JsonExtensions] TryGet: Current data is not object: None"), 1u);
    // This reads a key of the root and not of the empty node, so the check itself does not convert
    // it.
    EXPECT_EQ(TryGet(root, "empty")->Kind(), JsonNodeType::None);
}

TEST(JsonLookupTests, JsonAtPath) {
    const JsonNodePtr root = Sample();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(JsonAtPath(root, "a.b.c")->IntValue(), 7);
    // Comparing the pointers shows that both separators lead to the same node, not to equal
    // copies.
    EXPECT_EQ(JsonAtPath(root, "a/b/c"), JsonAtPath(root, "a.b.c"));
    EXPECT_EQ(JsonAtPath(root, "a.b/c"), JsonAtPath(root, "a.b.c"));
    EXPECT_EQ(JsonAtPath(root, "a.0")->StringValue(), "zero");   // a member named 0, never an index
    EXPECT_EQ(JsonAtPath(root, "a..")->StringValue(), "empty");  // empty parts are empty keys
    EXPECT_EQ(JsonAtPath(root, ".a"), nullptr);                  // a leading separator: the empty key first
    EXPECT_EQ(JsonAtPath(root, "a.missing.c"), nullptr);
    EXPECT_EQ(JsonAtPath(nullptr, "a"), nullptr);
    // The part "0" is used as a key here as well, and a keyed read of an array throws.
    EXPECT_THROW(JsonAtPath(root, "list.0"), engine::InvalidOperationError);

    const std::vector<std::string> parts = {"skipped", "a", "b", "c"};
    EXPECT_EQ(JsonAtPath(root, parts, 1)->IntValue(), 7);
    // A start equal to the number of parts leaves nothing to walk, so the root comes back.
    EXPECT_EQ(JsonAtPath(root, parts, 4), root);
}
