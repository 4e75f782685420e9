/*
 * Checks the list helpers, the extension functions and the read-only wrapper against small lists
 * with known results. Edge cases share a pattern: reading from an empty list yields a default
 * value, an empty callback is skipped or lets everything through, and a negative size throws.
 * Tests that draw random numbers seed the engine's shared generator first, so their draws repeat
 * from run to run. Some tests carry one list through several steps, so a changed step alters what
 * later assertions see.
 */
#include "utilities/collections/CollectionExtensions.h"
#include "utilities/collections/ListExtensions.h"
#include "utilities/collections/ReadOnlyListWrapper.h"

#include "engine/core/Errors.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace CE = BraskEngine::CollectionExtensions;
namespace Ext = BraskEngine::Extensions;
using Strings = std::vector<std::string>;

TEST(CollectionExtensionsTests, FirstLastAndMembership) {
    const std::vector<int> empty;
    // No element means a default-constructed value, 0 or an empty string, so a caller cannot tell
    // an empty list from a stored default.
    EXPECT_EQ(CE::First(empty), 0);
    EXPECT_EQ(CE::Last(Strings{}), "");
    const Strings codes = {"EN", "DE", "EN_UK", "DE"};
    EXPECT_EQ(CE::First(codes), "EN");
    EXPECT_EQ(CE::Last(codes), "DE");
    // DE stands at 1 and 3; the first position is returned, and -1 when there is none.
    EXPECT_EQ(CE::IndexOf(codes, "DE"), 1);
    EXPECT_EQ(CE::IndexOf(codes, "FR"), -1);
    EXPECT_TRUE(CE::Contains(codes, "EN_UK"));
    EXPECT_FALSE(CE::Contains(codes, "en"));
    enum class eStep { A, B };
    EXPECT_TRUE(CE::Contains(std::vector<eStep>{eStep::B}, eStep::B));
}

TEST(CollectionExtensionsTests, NewArraysLeaveTheirInputsAlone) {
    const std::vector<int> a = {1, 2};
    EXPECT_EQ(CE::Push(a, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(CE::Concat(a, {4, 5}), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(CE::Add(a, {6}), (std::vector<int>{1, 2, 6}));
    EXPECT_EQ(a, (std::vector<int>{1, 2}));
}

TEST(CollectionExtensionsTests, RemoveClearForEachAndFindAll) {
    std::vector<int> list = {1, 2, 3, 2, 4};
    // Each listed value removes one occurrence: 2 takes the first 2, 9 finds nothing, 4 takes the
    // 4, so the second 2 stays.
    CE::Remove(list, {2, 9, 4});
    EXPECT_EQ(list, (std::vector<int>{1, 3, 2}));
    std::vector<int> seen;
    CE::ForEach(list, [&seen](const int& v) { seen.push_back(v); });
    CE::ForEach(list, {});
    EXPECT_EQ(seen, list);
    EXPECT_EQ(CE::FindAll(list, [](const int& v) { return v > 1; }), (std::vector<int>{3, 2}));
    EXPECT_EQ(CE::FindAll(list, {}), list);
    CE::SafeClear(list);
    EXPECT_TRUE(list.empty());
}

TEST(CollectionExtensionsTests, GetRandomForms) {
    engine::Random::InitState(5);
    const Strings empty;
    EXPECT_EQ(CE::GetRandom(empty), "");
    const Strings ab = {"A", "B"};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(CE::GetRandom(ab, std::string("A")), "B");
    // The sole element is excluded, so nothing can be drawn and the default comes back.
    EXPECT_EQ(CE::GetRandom(Strings{"A"}, std::string("A")), "");
    std::set<std::string> drawn;
    // Excluding an absent value excludes nothing; in 200 draws both elements are expected to turn
    // up.
    for (int i = 0; i < 200; ++i) drawn.insert(CE::GetRandom(ab, std::string("C")));
    EXPECT_EQ(drawn, (std::set<std::string>{"A", "B"}));
    // A second occurrence of the excluded value can be drawn.
    const Strings aba = {"A", "B", "A"};
    drawn.clear();
    for (int i = 0; i < 200; ++i) drawn.insert(CE::GetRandom(aba, std::string("A")));
    EXPECT_EQ(drawn, (std::set<std::string>{"A", "B"}));

    const std::vector<int> numbers = {1, 2, 3, 4};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(CE::GetRandom(numbers, [](const int& v) { return v % 2 == 0; }) % 2, 0);
    // No number passes the predicate, so the result is the default 0.
    EXPECT_EQ(CE::GetRandom(numbers, [](const int& v) { return v > 10; }), 0);

    std::vector<int> pile = {7, 8, 9};
    std::set<int> taken;
    // With true each draw takes its element out of the pile, so three draws give three different
    // numbers and empty it.
    for (int i = 0; i < 3; ++i) taken.insert(CE::GetRandom(pile, true));
    EXPECT_TRUE(pile.empty());
    EXPECT_EQ(taken, (std::set<int>{7, 8, 9}));
    pile = {7};
    EXPECT_EQ(CE::GetRandom(pile, false), 7);
    EXPECT_EQ(pile.size(), 1u);
}

TEST(CollectionExtensionsTests, CloneToAndSafeCopyTo) {
    std::vector<int> into = {9, 9, 9, 9, 9};
    // CloneTo replaces the target's length as well as its contents, shrinking five to two here and
    // growing two to five below.
    CE::CloneTo(std::vector<int>{1, 2}, into);
    EXPECT_EQ(into, (std::vector<int>{1, 2}));
    into = {9, 9};
    CE::CloneTo(std::vector<int>{1, 2, 3, 4, 5}, into);
    EXPECT_EQ(into, (std::vector<int>{1, 2, 3, 4, 5}));

    const std::vector<int> list = {10, 11, 12, 13, 14};
    std::array<int, 3> array = {0, 0, 0};
    // Ten are asked for, but the source has two left from index 3 and the array two slots from
    // index 1, so 13 and 14 are copied.
    CE::SafeCopyTo(list, 3, std::span<int>(array), 1, 10);
    EXPECT_EQ(array, (std::array<int, 3>{0, 13, 14}));
    // Triples of source start, target start and count: a negative start, a start at the end (5 of
    // 5, 3 of 3) or a zero count copies nothing.
    for (const auto& [from, to, count] :
         std::vector<std::array<int, 3>>{{-1, 0, 1}, {0, -1, 1}, {5, 0, 1}, {0, 3, 1}, {0, 0, 0}}) {
        std::array<int, 3> untouched = {0, 0, 0};
        CE::SafeCopyTo(list, from, std::span<int>(untouched), to, count);
        EXPECT_EQ(untouched, (std::array<int, 3>{0, 0, 0}));
    }
}

TEST(CollectionExtensionsTests, SetCountCallsItsCallbacksWithIndices) {
    std::vector<std::string> list = {"a"};
    std::vector<int> preAdd, added, preRemove, removed;
    const CE::DIndexAction onPreAdd = [&preAdd](int i) { preAdd.push_back(i); };
    const CE::DIndexAction onAdded = [&added](int i) { added.push_back(i); };
    const CE::DIndexAction onPreRemove = [&preRemove](int i) { preRemove.push_back(i); };
    const CE::DIndexAction onRemoved = [&removed](int i) { removed.push_back(i); };
    // Growing from one to three adds indices 1 and 2 in rising order.
    CE::SetCount(list, 3, std::string("x"), onPreAdd, onAdded, onPreRemove, onRemoved);
    EXPECT_EQ(list, (Strings{"a", "x", "x"}));
    EXPECT_EQ(preAdd, (std::vector<int>{1, 2}));
    EXPECT_EQ(added, (std::vector<int>{1, 2}));
    list.resize(2);
    // Shrinking works from the end, so the callbacks see index 1 before 0 and the indices still to
    // come stay valid.
    CE::SetCount(list, 0, std::string(), onPreAdd, onAdded, onPreRemove, onRemoved);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(preRemove, (std::vector<int>{1, 0}));
    EXPECT_EQ(removed, (std::vector<int>{1, 0}));

    // The list is empty here; the first call grows it to two, and a cap of five then changes
    // nothing.
    CE::SetCountAtLeast(list, 2);
    EXPECT_EQ(list.size(), 2u);
    CE::SetCountAtMost(list, 5);
    EXPECT_EQ(list.size(), 2u);
    try {
        CE::SetCountAtMost(list, -1);
        FAIL();
    } catch (const engine::ArgumentOutOfRangeError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("countAtMost"), std::string::npos);
        EXPECT_NE(message.find("expected non-negative value"), std::string::npos);
        EXPECT_NE(message.find("-1"), std::string::npos);
    }
    EXPECT_THROW(CE::SetCount(list, -2), engine::ArgumentOutOfRangeError);
}

TEST(CollectionExtensionsTests, SetLength) {
    std::vector<int> array = {1, 2};
    // The fill value goes into the new slots alone; 1 and 2 keep their places.
    CE::SetLength(array, 4, 7);
    EXPECT_EQ(array, (std::vector<int>{1, 2, 7, 7}));
    CE::SetLength(array, 1);
    EXPECT_EQ(array, (std::vector<int>{1}));
    EXPECT_THROW(CE::SetLength(array, -1), engine::ArgumentOutOfRangeError);
}

TEST(CollectionExtensionsTests, ShuffleIsOneCycleThroughAllPositions) {
    engine::Random::InitState(11);
    for (int i = 0; i < 30; ++i) {
        std::vector<int> two = {1, 2};
        Ext::Shuffle(two);
        // A single cycle leaves no element in place, so two elements always swap.
        EXPECT_EQ(two, (std::vector<int>{2, 1}));
        std::vector<int> three = {1, 2, 3};
        Ext::Shuffle(three);
        // Of the six orders of three elements these two move all three; the rest leave at least
        // one where it was.
        EXPECT_TRUE(three == (std::vector<int>{2, 3, 1}) || three == (std::vector<int>{3, 1, 2}));
    }
    std::vector<int> one = {5};
    Ext::Shuffle(one);
    EXPECT_EQ(one, (std::vector<int>{5}));
}

TEST(CollectionExtensionsTests, AddEnumerateAndJoin) {
    std::vector<int> list = {1};
    Ext::Add(list, 2, 3);
    EXPECT_EQ(Ext::StringJoin(list, ", "), "1, 2, 3");
    EXPECT_EQ(Ext::StringJoin(std::vector<int>{}, ", "), "");
    // Numbers and booleans come out in .NET spelling, as in 1E+20 and True.
    EXPECT_EQ(Ext::StringJoin(std::vector<double>{0.5, 1e20}, "|"), "0.5|1E+20");
    EXPECT_EQ(Ext::StringJoin(std::vector<bool>{true, false}, " "), "True False");
    EXPECT_EQ(Ext::StringJoin(Strings{"Zo\u00eb", "x"}, "/"), "Zo\u00eb/x");

    const std::map<std::string, int> dict = {{"b", 2}, {"a", 1}};
    std::string visited;
    Ext::EnumerateDictionary(dict,
                             [&visited](const std::string& key, int value) { visited += key + std::to_string(value); });
    // std::map walks its keys in order, so a comes before b although b was listed first.
    EXPECT_EQ(visited, "a1b2");
}

TEST(CollectionExtensionsTests, ReadOnlyListWrapperReadsThroughAndRefusesWrites) {
    std::vector<int> list = {4, 5, 6};
    const BraskEngine::ReadOnlyListWrapper<int> wrapper(list);
    EXPECT_EQ(wrapper.Count(), 3u);
    EXPECT_EQ(wrapper[1], 5);
    EXPECT_TRUE(wrapper.Contains(6));
    EXPECT_EQ(wrapper.IndexOf(6), 2);
    EXPECT_TRUE(wrapper.IsReadOnly());
    EXPECT_EQ(CE::FindAll(wrapper, [](const int& v) { return v != 5; }), (std::vector<int>{4, 6}));
    std::array<int, 4> copy = {0, 0, 0, 0};
    wrapper.CopyTo(std::span<int>(copy), 1);
    EXPECT_EQ(copy, (std::array<int, 4>{0, 4, 5, 6}));
    list.push_back(7);  // a view, not a copy
    EXPECT_EQ(wrapper.Count(), 4u);

    BraskEngine::ReadOnlyListWrapper<int> writable(list);
    const struct {
        std::function<void()> write;
        const char* message;
    } writes[] = {
        {[&] { writable.SetItem(0, 1); }, "Cannot set item in readonly list"},
        {[&] { writable.Add(1); }, "Cannot add item in readonly list"},
        {[&] { writable.Clear(); }, "Cannot clear items in readonly list"},
        {[&] { writable.Insert(0, 1); }, "Cannot insert item in readonly list"},
        {[&] { writable.Remove(1); }, "Cannot remove item in readonly list"},
        {[&] { writable.RemoveAt(0); }, "Cannot remove item in readonly list"},
    };
    for (const auto& write : writes) {
        try {
            write.write();
            FAIL() << write.message;
        } catch (const engine::NotImplementedError& error) {
            EXPECT_STREQ(error.what(), write.message);
        }
    }
    EXPECT_EQ(list.size(), 4u);

    const std::vector<int>* current = &list;
    // The callback is asked again at each use, so setting current to null reaches a wrapper that
    // already exists.
    const BraskEngine::ReadOnlyListWrapper<int> byCallback([&current] { return current; });
    EXPECT_EQ(byCallback.Count(), 4u);
    current = nullptr;
    EXPECT_EQ(byCallback._pWrappedList(), nullptr);
    EXPECT_THROW(byCallback.Count(), engine::NullReferenceError);
}
