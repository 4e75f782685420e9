/*
 * Checks data paths in two stages: first as text that is parsed into steps, cut and joined, then
 * as routes through reflected objects that yield types, read values or write them. The value tests
 * share a fixture whose root refers to a live component, so a write through a path can be
 * confirmed on the component's own fields. Reads of list elements give copies, while writes have
 * to reach the stored element. Paths that lead nowhere give null or false, whereas list indices
 * out of range throw.
 */
#include "utilities/data/DataPath.h"
#include "utilities/data/DataPathExtensions.h"

#include "tests/utilities/ReflectionTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using BraskEngine::DataPath;
using engine::DescriptorOf;
using engine::ValueRef;
using reflection_testing::ReflectHolder;
using reflection_testing::ReflectNode;
using reflection_testing::ReflectPoint;
namespace PathExt = BraskEngine::DataPathExtensions;

namespace {

// One parsed step in comparable form: the text it was made from, and the number if that text was
// read as an index.
struct Step {
    std::string element;
    std::optional<int32_t> index;
};

// Joins the path's two parallel lists. Entry i of both describes the same step, so the indices
// must be at least as many as the elements.
std::vector<Step> StepsOf(const BraskEngine::IDataPathReadOnly& path) {
    std::vector<Step> steps;
    for (size_t i = 0; i < path._pElements().size(); ++i) steps.push_back({path._pElements()[i], path._pIndices()[i]});
    return steps;
}

// std::vector finds this by argument-dependent lookup when it compares its elements, so it has to
// stay in the namespace of Step.
bool operator==(const Step& a, const Step& b) { return a.element == b.element && a.index == b.index; }

// Lets gtest print readable steps on a failure: an index step made from "2" prints as "2#2", a
// name prints as plain text.
std::ostream& operator<<(std::ostream& out, const Step& step) {
    return out << step.element << (step.index ? "#" + std::to_string(*step.index) : "");
}

}  // namespace

TEST(DataPathTests, TextsParseIntoStepsAndTheirCanonicalText) {
    struct Case {
        const char* text;
        const char* canonical;
        std::vector<Step> steps;
    };
    // The canonical text puts numbers in brackets and names after dots, whichever way they were
    // written: "a.2" becomes "a[2]" and "a[x]" becomes "a.x". Spaces are dropped, even inside a
    // name, and empty segments are skipped. A number is written from its parsed value, so "+5"
    // appears as 5 in the full path while its step still holds "+5".
    const std::vector<Case> cases = {
        {"a.b[2].c", "a.b[2].c", {{"a", {}}, {"b", {}}, {"2", 2}, {"c", {}}}},
        {" a . b [ 2 ] ", "a.b[2]", {{"a", {}}, {"b", {}}, {"2", 2}}},
        {"a.2", "a[2]", {{"a", {}}, {"2", 2}}},
        {"a[x]", "a.x", {{"a", {}}, {"x", {}}}},
        {"a..b", "a.b", {{"a", {}}, {"b", {}}}},
        {"[3]", "[3]", {{"3", 3}}},
        {"a[1][2]", "a[1][2]", {{"a", {}}, {"1", 1}, {"2", 2}}},
        {"a b.c", "ab.c", {{"ab", {}}, {"c", {}}}},
        {"a[-4]", "a[-4]", {{"a", {}}, {"-4", -4}}},
        {"a[+5]", "a[5]", {{"a", {}}, {"+5", 5}}},  // the step keeps the text it was made from
        {"a[99999999999]", "a.99999999999", {{"a", {}}, {"99999999999", {}}}},  // beyond 32 bits: a name
        {"", "", {}},
    };
    for (const Case& c : cases) {
        const DataPath path(c.text);
        EXPECT_EQ(path._pFullPath(), c.canonical) << c.text;
        EXPECT_EQ(path.ToString(), c.canonical) << c.text;
        EXPECT_EQ(StepsOf(path), c.steps) << c.text;
        EXPECT_EQ(path._pIsEmpty(), c.steps.empty()) << c.text;
    }
    // A path can be made from a bare integer; it has one step, whose text is the number in
    // decimal.
    EXPECT_EQ(DataPath(7)._pFullPath(), "[7]");
    EXPECT_EQ(StepsOf(DataPath(7)), (std::vector<Step>{{"7", 7}}));
    EXPECT_TRUE(DataPath()._pIsEmpty());
}

TEST(DataPathTests, ParentsSubpathsAndCombinations) {
    const DataPath path("a.b[2]");
    const DataPath parent = DataPath::GetParent(path);
    EXPECT_EQ(parent._pFullPath(), "a.b");
    EXPECT_EQ(StepsOf(parent), (std::vector<Step>{{"a", {}}, {"b", {}}}));
    EXPECT_EQ(path._pFullPath(), "a.b[2]");  // the input stays
    EXPECT_EQ(DataPath::GetParent(parent)._pFullPath(), "a");
    // Removing the last step of a one-step path leaves the empty path, and the parent of an empty
    // path is empty again, so climbing upwards never throws here.
    EXPECT_EQ(DataPath::GetParent(DataPath("a"))._pFullPath(), "");
    EXPECT_EQ(DataPath::GetParent(DataPath("[3]"))._pFullPath(), "");
    EXPECT_TRUE(DataPath::GetParent(DataPath())._pIsEmpty());
    EXPECT_EQ(DataPath::GetParent(DataPath("x.a]]"))._pFullPath(), "x");  // a name holding "]"

    // The appended text is parsed as a path of its own, so "[1].x" adds two steps and no dot comes
    // before the bracket.
    EXPECT_EQ(DataPath::Combine(DataPath("a"), "[1].x")._pFullPath(), "a[1].x");
    EXPECT_EQ(DataPath::Combine(DataPath("a"), 3)._pFullPath(), "a[3]");
    const DataPath other("c[4]");
    EXPECT_EQ(DataPath::Combine(path, &other)._pFullPath(), "a.b[2].c[4]");
    // Passing the same path as both arguments must double it, so the result can't be built by
    // changing an input while it is still being read.
    EXPECT_EQ(DataPath::Combine(path, &path)._pFullPath(), "a.b[2].a.b[2]");
    EXPECT_EQ(DataPath::Combine(path, nullptr)._pFullPath(), "a.b[2]");
    EXPECT_EQ(DataPath::Combine(DataPath(), "x")._pFullPath(), "x");

    struct Case {
        int start;
        int length;
        const char* expected;
    };
    // The path has three steps: a, b and 2. A length of -1 runs to the end, and a length that is
    // too large is cut there, so {1, 10} gives "b[2]". A start at or past the end gives an empty
    // path, and so does a length of zero, even with a negative start.
    const Case cases[] = {{1, -1, "b[2]"}, {0, 1, "a"}, {1, 10, "b[2]"}, {2, -1, "[2]"},
                          {3, -1, ""},     {9, 2, ""},  {-1, 0, ""},     {-5, 0, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(path.Subpath(c.start, c.length)._pFullPath(), c.expected) << c.start << "," << c.length;
    }
    // Unlike a start past the end, a negative start throws once the length is not zero, including
    // the default length.
    EXPECT_THROW((void)path.Subpath(-1, 2), engine::ArgumentOutOfRangeError);
    EXPECT_THROW((void)path.Subpath(-1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW((void)path.Subpath(-2, 1), engine::ArgumentOutOfRangeError);
}

TEST(DataPathTests, LastElementAndIndex) {
    // A last step that is a name has no index, which is an ordinary answer. An empty path has no
    // last step at all, so both functions throw for it.
    EXPECT_EQ(PathExt::GetLastIndex(DataPath("a.b")), std::nullopt);
    EXPECT_EQ(PathExt::GetLastIndex(DataPath("a[4]")), 4);
    EXPECT_EQ(PathExt::GetLastElement(DataPath("a[4]")), "4");
    EXPECT_EQ(PathExt::GetLastElement(DataPath("a.b")), "b");
    EXPECT_THROW(PathExt::GetLastElement(DataPath()), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(PathExt::GetLastIndex(DataPath()), engine::ArgumentOutOfRangeError);
}

namespace {

// Holds a component with known contents and a reference to it as the root of the paths. Two points
// and a list of three numbers give the tests both valid and invalid indices.
class DataPathValueTests : public ::testing::Test {
protected:
    DataPathValueTests()
        : _holder(*engine::GameObject::Create("Holder").AddComponent<ReflectHolder>()), _root(ValueRef::Of(_holder)) {
        _holder._points = {{1, 2}, {3, 4}};
        _holder._list = {5, 6, 7};
    }

    // Members are initialised in the order of declaration: the engine has to exist before the
    // holder's object is created, and the holder before the root that refers to it.
    engine::Engine _engine;
    ReflectHolder& _holder;
    // Refers to the holder itself and not to a copy, which is why writes through paths show up in
    // _holder.
    ValueRef _root;
};

}  // namespace

TEST_F(DataPathValueTests, TypesAlongAPath) {
    const engine::TypeDescriptor* root = &ReflectHolder::StaticType().Descriptor();
    struct Case {
        const char* path;
        const engine::TypeDescriptor* expected;
    };
    // Types are resolved from descriptors alone, with no instance. An index therefore needs no
    // existing element, and "_peer._peer._number" resolves although no peer has been assigned. A
    // step that its type can't follow, such as an index on an int, gives null.
    const Case cases[] = {
        {"", root},
        {"_points", &DescriptorOf<std::vector<ReflectPoint>>()},
        {"_points[0]", &DescriptorOf<ReflectPoint>()},
        {"_points[0].y", &DescriptorOf<int>()},
        {"_points.Count", &DescriptorOf<int>()},
        {"_triple.Length", &DescriptorOf<int>()},
        {"_peer._peer._number", &DescriptorOf<int>()},  // through references to the referred class
        {"_pNode.at.x", &DescriptorOf<int>()},
        {"_number[0]", nullptr},
        {"_points.x", nullptr},
        {"missing.x", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(PathExt::GetType(DataPath(c.path), root), c.expected) << c.path;
    EXPECT_EQ(PathExt::GetType(DataPath("a"), nullptr), nullptr);
}

TEST_F(DataPathValueTests, ValuesAreReadThroughObjectsListsAndArrays) {
    EXPECT_EQ(*PathExt::GetValue(DataPath("_points[1].x"), _root).As<int>(), 3);
    EXPECT_EQ(*PathExt::GetValue(DataPath("_list[2]"), _root).As<int>(), 7);
    EXPECT_EQ(*PathExt::GetValue(DataPath("_list.Count"), _root).As<int>(), 3);
    // With no steps to follow, the root comes back unchanged.
    EXPECT_EQ(PathExt::GetValue(DataPath(), _root), _root);
    EXPECT_TRUE(PathExt::GetValue(DataPath("_peer.x"), _root).IsNull());     // through a null reference
    EXPECT_TRUE(PathExt::GetValue(DataPath("missing.x"), _root).IsNull());   // no such member
    EXPECT_TRUE(PathExt::GetValue(DataPath("_number[0]"), _root).IsNull());  // an index on no collection
    // The list exists but holds three elements, so index 5 is an error and not a missing value;
    // the null results above are for steps that could not be followed.
    EXPECT_THROW(PathExt::GetValue(DataPath("_list[5]"), _root), engine::ArgumentOutOfRangeError);
}

TEST_F(DataPathValueTests, ListElementsReadThroughAPathOutliveTheListsStorage) {
    const ValueRef number = PathExt::GetValue(DataPath("_list[0]"), _root);
    const ValueRef x = PathExt::GetValue(DataPath("_points[1].x"), _root);
    _holder._list.reserve(1000);  // moves the elements
    // clear ends the lifetime of the points, and shrink_to_fit asks for their buffer to be
    // released. A reference into the vector would dangle from here on, so the value read earlier
    // must own its data.
    _holder._points.clear();
    _holder._points.shrink_to_fit();
    ASSERT_NE(number.As<int>(), nullptr);
    EXPECT_EQ(*number.As<int>(), 5);
    ASSERT_NE(x.As<int>(), nullptr);
    EXPECT_EQ(*x.As<int>(), 3);
    *number.As<int>() = 9;
    EXPECT_EQ(_holder._list[0], 5) << "the answer is a copy";
}

TEST_F(DataPathValueTests, ValuesAreWrittenThroughObjectsListsAndArrays) {
    // The point starts as {3, 4} and just its y becomes 40. The write reaches the element in the
    // vector, although a read through the same path would give a copy.
    EXPECT_TRUE(PathExt::SetValue(DataPath("_points[1].y"), _root, ValueRef::Copy(40)));
    EXPECT_EQ(_holder._points[1].y, 40);
    EXPECT_TRUE(PathExt::SetValue(DataPath("_list[0]"), _root, ValueRef::Copy(50)));
    EXPECT_EQ(_holder._list[0], 50);
    // The target is a std::array of three ints and the value a vector, so the write converts
    // between the two; here the lengths match.
    EXPECT_TRUE(PathExt::SetValue(DataPath("_triple"), _root, ValueRef::Copy(std::vector<int>{1, 2, 3})));
    EXPECT_EQ(_holder._triple, (std::array<int, 3>{1, 2, 3}));

    ReflectHolder& peer = *engine::GameObject::Create("Peer").AddComponent<ReflectHolder>();
    _holder._peer = &peer;
    // The path crosses into another component, and the field of that object is changed, not a
    // field of the holder.
    EXPECT_TRUE(PathExt::SetValue(DataPath("_peer._point.x"), _root, ValueRef::Copy(8)));
    EXPECT_EQ(peer._point.x, 8);

    // A shared object handed out by a property is the object itself.
    _holder._node = std::make_shared<ReflectNode>();
    EXPECT_TRUE(PathExt::SetValue(DataPath("_pNode.at.y"), _root, ValueRef::Copy(9)));
    EXPECT_EQ(_holder._node->at.y, 9);

    // A copy held by the caller is written.
    const ValueRef point = ValueRef::Copy(ReflectPoint{});
    // The const applies to the handle and not to the value it holds, so x can be set and is then
    // visible through the same handle.
    EXPECT_TRUE(PathExt::SetValue(DataPath("x"), point, ValueRef::Copy(6)));
    EXPECT_EQ(point.As<ReflectPoint>()->x, 6);
}

TEST_F(DataPathValueTests, PathsThatCannotBeFollowedWriteNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(PathExt::SetValue(DataPath("_peer._number"), _root, ValueRef::Copy(1)));  // a is null
    EXPECT_FALSE(PathExt::SetValue(DataPath("missing.x"), _root, ValueRef::Copy(1)));
    EXPECT_FALSE(PathExt::SetValue(DataPath("_number[0]"), _root, ValueRef::Copy(1)));
    EXPECT_FALSE(PathExt::SetValue(DataPath("_point.missing"), _root, ValueRef::Copy(1)));
    EXPECT_FALSE(PathExt::SetValue(DataPath("_number.x"), _root, ValueRef::Copy(1)));
    EXPECT_FALSE(PathExt::SetValue(DataPath("a"), ValueRef(), ValueRef::Copy(1)));
    // A null root is answered before the path is looked at: with a valid root the same empty path
    // throws, as it has no last step to assign.
    EXPECT_FALSE(PathExt::SetValue(DataPath(), ValueRef(), ValueRef::Copy(1)));
    // The seven refusals above are silent, so the returned false is the caller's sole sign that
    // nothing was written.
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_THROW(PathExt::SetValue(DataPath(), _root, ValueRef::Copy(1)), engine::ArgumentOutOfRangeError);
    // Index 3 is one past the end of the three elements. A write does not extend the list.
    EXPECT_THROW(PathExt::SetValue(DataPath("_list[3]"), _root, ValueRef::Copy(1)), engine::ArgumentOutOfRangeError);
}

TEST_F(DataPathValueTests, AWriteThroughACopyIsReportedAsNotApplied) {
    _holder._corner = {1, 1};
    _holder._items = {1, 2};
    engine::LogCapture log;
    // _pCorner and _pItems hand out values, so setting a part of one would change a temporary and
    // lose the result. The write is refused with false and a warning, and the fields keep {1, 1}
    // and {1, 2}.
    EXPECT_FALSE(PathExt::SetValue(DataPath("_pCorner.x"), _root, ValueRef::Copy(5)));
    EXPECT_FALSE(PathExt::SetValue(DataPath("_pItems[0]"), _root, ValueRef::Copy(5)));
    EXPECT_EQ(_holder._corner.x, 1);
    EXPECT_EQ(_holder._items, (std::vector<int>{1, 2}));
    EXPECT_EQ(
        log.Count(engine::LogType::Warning,
                  "[DataPathExtensions] \"_pCorner.x\" is not written: the path passes through a copy of a value"),
        1u);
    EXPECT_EQ(log.CountOfType(engine::LogType::Warning), 2u);

    // The property itself takes a whole value.
    EXPECT_TRUE(PathExt::SetValue(DataPath("_pCorner"), _root, ValueRef::Copy(ReflectPoint{5, 6})));
    EXPECT_EQ(_holder._corner.x, 5);
}
